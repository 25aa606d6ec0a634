#pragma once
// Mouse dispatch: the child area a press at a gauge pixel hits, and when the area held
// until release fires again, by the mouse rules of host/conventions.h. It decides which
// click function is due, and where; the panel calls it, marking the gauge as the one
// being called. Its hit test is public, for what must know the area under a pointer
// without pressing (a cursor).
#include <optional>

#include "frame/abi.h"

namespace host {

class Gauge;

// A click function due: the area's, with the point, in its gauge.
struct Click {
    Gauge* gauge = nullptr;
    frame::MouseArea* area = nullptr;
    frame::Point point{};
};

class MouseDispatch {
public:
    // The first child area in list order whose box holds the point (gauge pixels); null
    // for none. In 64 bits, so that a point and a box far apart never wrap into each other.
    static frame::MouseArea* area_at(const Gauge& gauge, frame::Point point);

    // A press lets go of what was held; the area hit is then held and fires. None when no
    // area holds the point.
    std::optional<Click> press(Gauge& gauge, frame::Point point);
    // The pointer moved with the button down: a held drag area fires at the new point.
    std::optional<Click> move(frame::Point point);
    // A panel cycle has run: a held repeating area fires once held long enough.
    std::optional<Click> cycled();
    void release();

private:
    Click held_;
    int cycles_ = 0;  // cycles run while held
};

}  // namespace host

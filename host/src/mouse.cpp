/*
 * Turns pointer input into clicks: a press finds the area and holds it, and moves and cycles then
 * report that area until a release or the next press.
 */
#include "host/mouse.h"

#include <cstdint>

#include "host/conventions.h"
#include "host/gauge.h"

namespace host {
namespace {

// Right and bottom edges are outside: x 10 with width 5 takes 10 to 14. Subtracting in 64 bits
// avoids overflow.
bool contains(const frame::Rect& box, frame::Point p) {
    return p.x >= box.x && p.y >= box.y && std::int64_t{p.x} - box.x < box.width &&
           std::int64_t{p.y} - box.y < box.height;
}

}  // namespace

frame::MouseArea* MouseDispatch::area_at(const Gauge& gauge, frame::Point point) {
    for (frame::MouseArea* area : gauge.areas())
        if (contains(area->box, point)) return area;
    return nullptr;
}

std::optional<Click> MouseDispatch::press(Gauge& gauge, frame::Point point) {
    // Done first, so a press that misses leaves nothing held.
    release();
    frame::MouseArea* area = area_at(gauge, point);
    if (!area) return std::nullopt;
    held_ = {&gauge, area, point};
    return held_;
}

std::optional<Click> MouseDispatch::move(frame::Point point) {
    if (!held_.area || !(held_.area->trigger_flags & frame::TRIGGER_LEFT_DRAG)) return std::nullopt;
    held_.point = point;
    return held_;
}

// From call number REPEAT_DELAY_CYCLES of a hold on, each call repeats the click.
std::optional<Click> MouseDispatch::cycled() {
    if (held_.area && (held_.area->trigger_flags & frame::TRIGGER_REPEAT_BIT) && ++cycles_ >= REPEAT_DELAY_CYCLES)
        return held_;
    return std::nullopt;
}

void MouseDispatch::release() {
    held_ = {};
    cycles_ = 0;
}

}  // namespace host

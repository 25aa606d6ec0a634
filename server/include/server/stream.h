#pragma once
// One distinct view of the panel, shared by every browser that shows it: its picture,
// redrawn where the panel changed (host::PanelPicture) once a cycle, and the frames that
// bring a browser's canvas up to it, each encoded once for all the browsers that need it.
//
// A drawing that changed pixels makes a new generation of the picture, and a frame is
// numbered by the generation it brings the canvas to. A canvas one generation behind
// gets that drawing's rectangles; one further behind gets the union of what it missed
// (within HISTORY generations); a new canvas, or one further behind still, a whole frame.
#include <cairo.h>

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "host/picture.h"
#include "server/png.h"
#include "server/protocol.h"
#include "server/view.h"

namespace server {

inline constexpr std::uint32_t HISTORY = 36;

class ViewStream {
public:
    ViewStream(const host::PanelView& panel, const View& view, std::ostream& log);

    const View& view() const { return view_; }
    // Redraws what changed since the last drawing.
    void draw();
    // The current generation; 0 before the first drawing.
    std::uint32_t generation() const { return generation_; }
    // The frame that brings a canvas showing generation `from` (0: nothing) to the
    // current one; null when there is nothing to bring.
    std::shared_ptr<const std::string> frame(std::uint32_t from);
    // The picture as the canvas shows it once current (it may be a pixel larger).
    cairo_surface_t* picture() const { return picture_.surface(); }

    int browsers = 0;

private:
    std::shared_ptr<const std::string> encode(const std::vector<FrameRect>& rects);

    View view_;
    std::ostream& log_;
    host::PanelPicture picture_;
    std::uint32_t generation_ = 0;
    std::deque<std::vector<FrameRect>> history_;  // the last generations' rectangles, oldest first
    // Frames made for the current generation, by the generation they start from.
    std::vector<std::pair<std::uint32_t, std::shared_ptr<const std::string>>> made_;
    PngEncoder png_;
};

}  // namespace server

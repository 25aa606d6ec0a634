#pragma once
// One distinct view of the panel, shared by every browser that shows it: its picture,
// redrawn where the panel changed (host::PanelPicture) once a cycle, and the frames that
// bring a browser's canvas up to it, each encoded once for all the browsers that need it.
//
// Of what the host redrew, only the pixels that differ from the last generation go
// out: tight rectangles around them, found against a copy of what the canvases show,
// and to a canvas one generation behind as their difference against it.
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
#include "server/pixels.h"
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
    // current one; null when there is nothing to bring, or when it is not made yet and
    // `make` is false.
    std::shared_ptr<const std::string> frame(std::uint32_t from, bool make = true);
    // Whether a frame to the current generation has been made.
    bool made() const { return !made_.empty(); }
    // The picture as the canvas shows it once current (it may be a pixel larger).
    cairo_surface_t* picture() const { return picture_.surface(); }
    // The rectangles of pixels the last new generation changed.
    const std::vector<FrameRect>& changed() const { return history_.back(); }

    int browsers = 0;

private:
    std::shared_ptr<const std::string> encode(const std::vector<FrameRect>& rects, bool difference);
    // The tight rectangles of the pixels in `area` that differ from what the canvases
    // show, appended to `out`; the copy takes them.
    void differences(const FrameRect& area, std::vector<FrameRect>& out);

    View view_;
    std::ostream& log_;
    host::PanelPicture picture_;
    int width_, height_;                                                        // the canvas
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> shown_;  // the current generation
    std::vector<unsigned char> columns_;
    std::vector<unsigned char> difference_;  // the last generation against the one before
    std::uint32_t generation_ = 0;
    std::deque<std::vector<FrameRect>> history_;  // the last generations' rectangles, oldest first
    // Frames made for the current generation, by the generation they start from.
    std::vector<std::pair<std::uint32_t, std::shared_ptr<const std::string>>> made_;
    PixelEncoder pixels_;
};

}  // namespace server

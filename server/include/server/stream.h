#pragma once
// One distinct view of the panel, shared by every browser that shows it: its picture,
// redrawn where the panel changed (host::PanelPicture) once a cycle, and the frames that
// bring a browser's canvas up to it, each encoded once for all the browsers that need it.
//
// Of what the host redrew, only the pixels that differ from the last generation go
// out: tight rectangles around them, found against a copy of what the canvases show,
// and to a canvas one generation behind as their difference against it.
// A drawing that changed pixels makes a new generation of the picture and its frame of
// differences, made at once, numbered by the generation it brings the canvas to and
// kept for HISTORY generations. A canvas behind gets the frames it missed, in order; a
// new canvas, or one further behind, a whole frame of the pixels themselves.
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
    using Message = std::shared_ptr<const std::string>;
    // Appends the frames that bring a canvas showing generation `from` (0: nothing) to
    // the current one: none when it is current, or when it needs a whole frame that is
    // not made yet and `make_whole` is false.
    void frames(std::uint32_t from, bool make_whole, std::vector<Message>& out);
    // Whether the whole frame of the current generation has been made.
    bool whole_made() const { return whole_ != nullptr; }
    // The picture as the canvas shows it once current (it may be a pixel larger).
    cairo_surface_t* picture() const { return picture_.surface(); }
    // The rectangles of pixels the last new generation changed.
    const std::vector<FrameRect>& changed() const { return changed_; }

    int browsers = 0;

private:
    Message encode(const std::vector<FrameRect>& rects, bool difference);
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
    std::vector<FrameRect> changed_;
    std::deque<Message> differences_;  // the last generations' frames, oldest first
    Message whole_;                    // of the current generation, once made
    PixelEncoder pixels_;
};

}  // namespace server

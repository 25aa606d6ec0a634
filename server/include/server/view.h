#pragma once
// One browser's view of the panel: a part of the layout (a region or all of it) fitted
// to the window and drawn at the window's device pixels, so that it is crisp at any size.
#include <cairo.h>

#include <optional>
#include <string>

#include "host/layout.h"
#include "host/renderer.h"
#include "server/protocol.h"

namespace server {

class View {
public:
    View() = default;
    // The region (empty: the whole panel) fitted to a window of css_width x css_height
    // CSS pixels at `ratio` device pixels each. Unknown regions show the whole panel.
    View(const host::Layout& layout, const std::string& region, double css_width, double css_height, double ratio);

    const std::string& region() const { return region_; }
    int width() const { return width_; }  // canvas pixels
    int height() const { return height_; }
    double scale() const { return scale_; }  // canvas pixels per panel pixel
    bool night = false;

    // The canvas rectangle covering a gauge placed in the layout, empty when it lies
    // outside the view.
    std::optional<FrameRect> rect_of(const host::Placement& placement, int gauge_width, int gauge_height) const;
    FrameRect whole() const { return {0, 0, static_cast<std::uint16_t>(width_), static_cast<std::uint16_t>(height_)}; }
    // Prepares a context whose target is the canvas rectangle `rect` to draw in panel pixels.
    void transform(cairo_t* cr, const FrameRect& rect) const;

    // The part of the layout the canvas shows, panel pixels.
    host::Box part() const { return {origin_x_, origin_y_, origin_x_ + region_width_, origin_y_ + region_height_}; }

    // A canvas point in panel pixels.
    double panel_x(double canvas_x) const { return origin_x_ + canvas_x / scale_; }
    double panel_y(double canvas_y) const { return origin_y_ + canvas_y / scale_; }

    // Views that draw the same pixels share their pictures.
    bool same_pictures(const View& other) const {
        return scale_ == other.scale_ && origin_x_ == other.origin_x_ && origin_y_ == other.origin_y_ &&
               width_ == other.width_ && height_ == other.height_ && night == other.night;
    }

private:
    std::string region_;
    double origin_x_ = 0, origin_y_ = 0;
    double region_width_ = 1, region_height_ = 1;
    int width_ = 1, height_ = 1;
    double scale_ = 1;
};

}  // namespace server

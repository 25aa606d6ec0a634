/*
 * Fits a layout, or one region of it, into a page area measured in device pixels, keeping its
 * proportions. The constructor fixes one scale and origin, which rect_of() and transform() share
 * so that a gauge's pixel rectangle and its drawing line up.
 */
#include "server/view.h"

#include <algorithm>
#include <cmath>

namespace server {

// An unknown region name leaves the whole layout in view.
View::View(const host::Layout& layout, const std::string& region, double css_width, double css_height, double ratio) {
    region_width_ = layout.width;
    region_height_ = layout.height;
    if (const host::Region* r = layout.region(region)) {
        region_ = r->name;
        origin_x_ = r->x;
        origin_y_ = r->y;
        region_width_ = r->width;
        region_height_ = r->height;
    }
    const double device_width = std::clamp(css_width * ratio, 1.0, MAX_VIEW_SIDE);
    const double device_height = std::clamp(css_height * ratio, 1.0, MAX_VIEW_SIDE);
    // The tighter side decides: a 1600x900 region in 800x600 pixels gets scale 0.5 and becomes
    // 800x450.
    scale_ = std::min(device_width / region_width_, device_height / region_height_);
    width_ = std::clamp(static_cast<int>(std::floor(region_width_ * scale_)), 1, static_cast<int>(MAX_VIEW_SIDE));
    height_ = std::clamp(static_cast<int>(std::floor(region_height_ * scale_)), 1, static_cast<int>(MAX_VIEW_SIDE));
}

// Rounds outward so partly covered pixels count: at scale 0.5 and origin 0, a gauge from 101 to
// 152 covers pixels 50 to 76. Nothing is returned when it falls outside the view.
std::optional<FrameRect> View::rect_of(const host::Placement& p, int gauge_width, int gauge_height) const {
    const double x0 = std::floor((p.x - origin_x_) * scale_), y0 = std::floor((p.y - origin_y_) * scale_);
    const double x1 = std::ceil((p.x + gauge_width * p.scale - origin_x_) * scale_);
    const double y1 = std::ceil((p.y + gauge_height * p.scale - origin_y_) * scale_);
    const int left = static_cast<int>(std::max(x0, 0.0)), top = static_cast<int>(std::max(y0, 0.0));
    const int right = static_cast<int>(std::min(x1, static_cast<double>(width_)));
    const int bottom = static_cast<int>(std::min(y1, static_cast<double>(height_)));
    if (right <= left || bottom <= top) return std::nullopt;
    return FrameRect{static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top),
                     static_cast<std::uint16_t>(right - left), static_cast<std::uint16_t>(bottom - top)};
}

// Cairo applies the last transformation first: subtract the origin, scale, then shift to the
// rectangle's corner. The clip is therefore in layout units.
void View::transform(cairo_t* cr, const FrameRect& rect) const {
    cairo_translate(cr, -rect.x, -rect.y);
    cairo_scale(cr, scale_, scale_);
    cairo_translate(cr, -origin_x_, -origin_y_);
    cairo_rectangle(cr, origin_x_, origin_y_, region_width_, region_height_);
    cairo_clip(cr);
}

}  // namespace server

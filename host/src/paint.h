#pragma once
// The renderer's painting, which the kinds' drawing (host/kinds.h) is made of: images
// at the artwork that suits the drawing scale, copied or resampled, and text in the
// Liberation faces; and the limits of what can be drawn. Implemented in renderer.cpp.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "host/images.h"
#include "host/renderer.h"

namespace host {

constexpr double radians(double degrees) { return degrees * M_PI / 180.0; }

inline bool finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Finite and no farther than MAX_DRAW_OFFSET from the origin: a place that can be drawn.
inline bool drawable(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::fabs(v) <= MAX_DRAW_OFFSET; });
}
inline bool drawable(frame::Point p) { return drawable({static_cast<double>(p.x), static_cast<double>(p.y)}); }

// An angle in degrees, brought into [-180, 180] so that Cairo's trigonometry stays
// exact; none when it is not finite.
inline std::optional<double> turn(double degrees) {
    if (!std::isfinite(degrees)) return std::nullopt;
    return std::remainder(degrees, 360.0);
}

// A window copied pixel for pixel over a moving part right after it, its top left at
// (x, y) in device pixels.
struct WindowOver {
    Artwork art;
    double x, y;
};

// Paints on one element's context, in gauge pixels, at `scale` device pixels per gauge
// pixel.
class Painter {
public:
    Painter(cairo_t* cr, double scale, const Renderer::Fonts& fonts) : cr_(cr), scale_(scale), fonts_(fonts) {}

    cairo_t* context() const { return cr_; }

    // The image with its top left at (x, y) in the context's user space. Artwork at the
    // drawing scale and on whole device pixels is copied pixel for pixel (replacing what
    // lies below where it is opaque); otherwise it is resampled: bilinear by our
    // resampler, or Cairo's good filter where that will not do (a box filter where it
    // shrinks by more than a quarter). With `window`, what the window's opaque pixels
    // will hide is left out.
    void image(const Image& image, double x, double y, const WindowOver* window = nullptr) const;
    // The window of a moving part when it will be copied pixel for pixel over it from (x, y).
    std::optional<WindowOver> window_over(const Image& window, double x, double y) const;
    // A string element's text in its box.
    void text(const frame::String& string, std::string_view text) const;

private:
    cairo_t* cr_;
    double scale_;
    const Renderer::Fonts& fonts_;
};

}  // namespace host

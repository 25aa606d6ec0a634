#pragma once
// Painting on Cairo, which the kinds' drawing (host/kinds.h) is made of: images at the
// artwork that suits the drawing scale, copied or resampled, and text in the Liberation
// faces.
#include <cairo.h>

#include <optional>
#include <string>
#include <string_view>

#include "frame/abi.h"
#include "host/images.h"

namespace host {

// The Liberation faces, loaded once per process: Cairo keeps font faces in caches of
// its own beyond any one renderer.
struct Fonts {
    cairo_font_face_t* sans = nullptr;
    cairo_font_face_t* sans_bold = nullptr;
    cairo_font_face_t* narrow = nullptr;
    cairo_font_face_t* narrow_bold = nullptr;
    cairo_font_options_t* options = nullptr;
    // What stands for bytes that are not UTF-8: U+FFFD where the faces have it.
    std::string replacement;

    cairo_font_face_t* face(const char* name, int weight) const {
        const bool bold = weight >= 600;
        if (name && std::string_view(name) == "Arial Narrow") return bold ? narrow_bold : narrow;
        return bold ? sans_bold : sans;
    }
};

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
    Painter(cairo_t* cr, double scale, const Fonts& fonts) : cr_(cr), scale_(scale), fonts_(fonts) {}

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
    // At `size` gauge pixels, the size the host's text rule chose for it.
    void text(const frame::String& string, std::string_view text, double size) const;

private:
    cairo_t* cr_;
    double scale_;
    const Fonts& fonts_;
};

}  // namespace host

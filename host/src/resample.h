#pragma once
// Painting an image turned, shifted or scaled onto premultiplied 32-bit ARGB pixels:
// bilinear, over what lies there, transparent beyond the image's edges (what Cairo's
// bilinear filter does). Cairo's general path for a turned image costs some 25 ns a
// pixel; this one a few. Each pixel's value depends on its own position and the
// transformation only, never on the box drawn, so an image drawn in parts is the same
// as one drawn whole.
#include <cairo.h>

#include <cstdint>

namespace host {

// Whole pixels x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Rows of premultiplied ARGB32 pixels; `stride` counts pixels.
struct PixelRows {
    std::uint32_t* data;
    int width, height, stride;
};

// An image that is copied over the result right after, its top left at (x, y) of the
// target: where its pixels are opaque, nothing below them shows.
struct Cover {
    PixelRows pixels;
    int x, y;
};

// Composites `source` over `target` within `box`, each target pixel's centre mapped
// to source pixel coordinates by `to_source`. `ink` is the box of the source's pixels
// that are not transparent: nothing outside it is read. Target pixels under the opaque
// pixels of `cover` are left as they are.
void resample_over(const PixelRows& target, PixelBox box, const PixelRows& source, PixelBox ink,
                   const cairo_matrix_t& to_source, const Cover* cover = nullptr);

}  // namespace host

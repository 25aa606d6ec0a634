#include "paint.h"

#include <algorithm>
#include <cmath>

#include "host/conventions.h"
#include "host/utf8.h"
#include "resample.h"

namespace host {
namespace {

// Maps the source, artwork drawn at its scale, onto gauge pixels from (x, y).
void set_artwork_matrix(cairo_t* cr, const Artwork& art, double x, double y) {
    if (art.scale == 1) return;
    cairo_matrix_t to_artwork;
    cairo_matrix_init(&to_artwork, art.scale, 0, 0, art.scale, -x * art.scale, -y * art.scale);
    cairo_pattern_set_matrix(cairo_get_source(cr), &to_artwork);
}

// Artwork pixels to device pixels, for artwork with its top left at (x, y) in user space.
cairo_matrix_t artwork_to_device(cairo_t* cr, const Artwork& art, double x, double y) {
    cairo_matrix_t to_user, to_device;
    cairo_matrix_init(&to_user, 1.0 / art.scale, 0, 0, 1.0 / art.scale, x, y);
    cairo_get_matrix(cr, &to_device);
    cairo_matrix_multiply(&to_user, &to_user, &to_device);
    return to_user;
}

// Whether the mapping lands each artwork pixel on one device pixel.
bool copies_pixels(const cairo_matrix_t& m) {
    return m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == std::floor(m.x0) && m.y0 == std::floor(m.y0);
}

// Whether our own resampler draws what the mapping needs: a turned image (Cairo's own
// path for those is several times slower; for upright ones it has a fast one), and
// bilinear, as Cairo's good filter is wherever the image shrinks by no more than a quarter.
bool resamples_bilinear(const cairo_matrix_t& m) {
    constexpr double least = 0.75 + 1e-9;
    return (m.xy != 0 || m.yx != 0) && std::hypot(m.xx, m.yx) > least && std::hypot(m.xy, m.yy) > least &&
           std::isfinite(m.x0) && std::isfinite(m.y0);
}

PixelRows rows(const Artwork& art) {
    return {reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(art.surface)),
            cairo_image_surface_get_width(art.surface), cairo_image_surface_get_height(art.surface),
            cairo_image_surface_get_stride(art.surface) / 4};
}

// Paints artwork through `m` with the resampler, straight onto the target's pixels
// within the clip, leaving out what the window's opaque pixels will hide. False, having
// drawn nothing, when the target is not a 32-bit image or the clip is not made of whole
// device pixels: Cairo draws those.
bool resample(cairo_t* cr, const Artwork& art, const cairo_matrix_t& m, const WindowOver* window) {
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) return true;  // Cairo would draw nothing
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
        return false;
    double sx, sy, ox, oy;
    cairo_surface_get_device_scale(target, &sx, &sy);
    cairo_surface_get_device_offset(target, &ox, &oy);
    if (sx != 1 || sy != 1 || ox != std::floor(ox) || oy != std::floor(oy)) return false;
    cairo_matrix_t user;
    cairo_get_matrix(cr, &user);
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    cairo_set_matrix(cr, &user);
    if (clip->status != CAIRO_STATUS_SUCCESS) {
        cairo_rectangle_list_destroy(clip);
        return false;
    }
    // Device pixels of the target from its own: less the device offset.
    cairo_matrix_t to_source = m;
    if (cairo_matrix_invert(&to_source) != CAIRO_STATUS_SUCCESS) {
        cairo_rectangle_list_destroy(clip);
        return true;  // flat: covers no pixel
    }
    cairo_matrix_t from_pixels;
    cairo_matrix_init_translate(&from_pixels, -ox, -oy);
    cairo_matrix_multiply(&to_source, &from_pixels, &to_source);
    // The device box of the ink, a pixel beyond for the blending.
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const int ix : {art.ink_x0, art.ink_x1})
        for (const int iy : {art.ink_y0, art.ink_y1}) {
            double dx = ix, dy = iy;
            cairo_matrix_transform_point(&m, &dx, &dy);
            x0 = std::min(x0, dx), y0 = std::min(y0, dy), x1 = std::max(x1, dx), y1 = std::max(y1, dy);
        }
    cairo_surface_flush(target);
    const PixelRows pixels{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target)),
                           cairo_image_surface_get_width(target), cairo_image_surface_get_height(target),
                           cairo_image_surface_get_stride(target) / 4};
    const PixelRows source = rows(art);
    const PixelBox ink{art.ink_x0, art.ink_y0, art.ink_x1, art.ink_y1};
    std::optional<Cover> cover;
    if (window) cover = Cover{rows(window->art), static_cast<int>(window->x + ox), static_cast<int>(window->y + oy)};
    for (int i = 0; i < clip->num_rectangles; ++i) {
        const cairo_rectangle_t& r = clip->rectangles[i];
        const double left = std::max(r.x, std::floor(x0) - 1), top = std::max(r.y, std::floor(y0) - 1);
        const double right = std::min(r.x + r.width, std::ceil(x1) + 1);
        const double bottom = std::min(r.y + r.height, std::ceil(y1) + 1);
        if (right <= left || bottom <= top) continue;
        resample_over(pixels,
                      {static_cast<int>(left + ox), static_cast<int>(top + oy), static_cast<int>(right + ox),
                       static_cast<int>(bottom + oy)},
                      source, ink, to_source, cover ? &*cover : nullptr);
        cairo_surface_mark_dirty_rectangle(target, static_cast<int>(left), static_cast<int>(top),
                                           static_cast<int>(right - left), static_cast<int>(bottom - top));
    }
    cairo_rectangle_list_destroy(clip);
    return true;
}

// Paints the image's artwork that suits `scale` device pixels per gauge pixel with its
// top left at (x, y) in gauge pixels. Artwork at the drawing scale and on whole device
// pixels is copied pixel for pixel (replacing what lies below where it is opaque);
// otherwise it is resampled: bilinear by our resampler, or Cairo's good filter where
// that will not do (a box filter where it shrinks by more than a quarter).
void paint_image(cairo_t* cr, const Image& image, double x, double y, double scale,
                 const WindowOver* window = nullptr) {
    const Artwork art = image.fit(scale);
    if (!art.surface || art.ink_x1 <= art.ink_x0) return;  // will not decode, or all clear
    const cairo_matrix_t to_device = artwork_to_device(cr, art, x, y);
    const bool copied = copies_pixels(to_device);
    if (!copied && resamples_bilinear(to_device) && resample(cr, art, to_device, window)) return;
    const int art_width = cairo_image_surface_get_width(art.surface);
    const int art_height = cairo_image_surface_get_height(art.surface);
    if (art.ink_x0 > 0 || art.ink_y0 > 0 || art.ink_x1 < art_width || art.ink_y1 < art_height) {
        // Clipped to the device box round the visible pixels, a pixel of the filter's
        // reach beyond: resampling there reads clear pixels only, so nothing else changes.
        const double k = art.scale;
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (const int ix : {art.ink_x0 - 1, art.ink_x1 + 1})
            for (const int iy : {art.ink_y0 - 1, art.ink_y1 + 1}) {
                double dx = x + ix / k, dy = y + iy / k;
                cairo_user_to_device(cr, &dx, &dy);
                x0 = std::min(x0, dx), y0 = std::min(y0, dy), x1 = std::max(x1, dx), y1 = std::max(y1, dy);
            }
        cairo_matrix_t user;
        cairo_get_matrix(cr, &user);
        cairo_identity_matrix(cr);
        x0 = std::floor(x0), y0 = std::floor(y0);
        cairo_rectangle(cr, x0, y0, std::ceil(x1) - x0, std::ceil(y1) - y0);
        cairo_set_matrix(cr, &user);
        cairo_save(cr);
        cairo_clip(cr);
        cairo_set_source_surface(cr, art.surface, x, y);
        set_artwork_matrix(cr, art, x, y);
        cairo_paint(cr);
        cairo_restore(cr);
        return;
    }
    cairo_set_source_surface(cr, art.surface, x, y);
    set_artwork_matrix(cr, art, x, y);
    if (copied && art.opaque) {
        // An opaque copy replaces what lies below, within its own box: Cairo copies
        // rows without blending.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_rectangle(cr, x, y, static_cast<double>(art_width) / art.scale,
                        static_cast<double>(art_height) / art.scale);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    cairo_paint(cr);
}

// The window of a moving part when it will be copied pixel for pixel over it from (x, y).
std::optional<WindowOver> window_over(cairo_t* cr, const Image& window, double x, double y, double scale) {
    const Artwork art = window.fit(scale);
    if (!art.surface) return std::nullopt;
    const cairo_matrix_t m = artwork_to_device(cr, art, x, y);
    if (!copies_pixels(m)) return std::nullopt;
    return WindowOver{art, m.x0, m.y0};
}

// 0x00BBGGRR
void set_colour(cairo_t* cr, std::uint32_t colour) {
    cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0);
}

}  // namespace

void Painter::image(const Image& image, double x, double y, const WindowOver* window) const {
    paint_image(cr_, image, x, y, scale_, window);
}

std::optional<WindowOver> Painter::window_over(const Image& window, double x, double y) const {
    return host::window_over(cr_, window, x, y, scale_);
}

void Painter::text(const frame::String& s, std::string_view chars, double size) const {
    const std::string text = to_utf8(chars, fonts_.replacement);
    if (text.empty() || s.width <= 0 || s.height <= 0) return;
    if (s.width > static_cast<std::int32_t>(MAX_IMAGE_SIDE) || s.height > static_cast<std::int32_t>(MAX_IMAGE_SIDE) ||
        s.size > static_cast<std::int32_t>(MAX_IMAGE_SIDE))
        return;
    cairo_t* cr = cr_;
    const double x = s.header.position.x, y = s.header.position.y;
    cairo_rectangle(cr, x, y, s.width, s.height);
    cairo_clip(cr);
    cairo_set_font_face(cr, fonts_.face(s.font, s.weight));
    cairo_set_font_options(cr, fonts_.options);
    cairo_set_font_size(cr, 1.0);
    cairo_font_extents_t unit;
    cairo_font_extents(cr, &unit);
    cairo_set_font_size(cr, size);
    set_colour(cr, s.text_colour);
    cairo_move_to(cr, x, y + unit.ascent * size);
    cairo_show_text(cr, text.c_str());
}

}  // namespace host

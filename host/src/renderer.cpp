#include "host/renderer.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "frame/mapping.h"
#include "host/conventions.h"
#include "host/utf8.h"
#include "resample.h"

namespace host {
namespace {

constexpr double radians(double degrees) { return degrees * M_PI / 180.0; }

bool finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Finite and no farther than MAX_DRAW_OFFSET from the origin: a place that can be drawn.
bool drawable(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::fabs(v) <= MAX_DRAW_OFFSET; });
}
bool drawable(frame::Point p) { return drawable({static_cast<double>(p.x), static_cast<double>(p.y)}); }

// An angle in degrees, brought into [-180, 180] so that Cairo's trigonometry stays
// exact; none when it is not finite.
std::optional<double> turn(double degrees) {
    if (!std::isfinite(degrees)) return std::nullopt;
    return std::remainder(degrees, 360.0);
}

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
    return (m.xy != 0 || m.yx != 0) && std::hypot(m.xx, m.yx) > least && std::hypot(m.xy, m.yy) > least && std::isfinite(m.x0) &&
           std::isfinite(m.y0);
}

// A window copied pixel for pixel over a moving part right after it, its top left at
// (x, y) in device pixels.
struct WindowOver {
    Artwork art;
    double x, y;
};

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
        cairo_rectangle(cr, x, y, static_cast<double>(art_width) / art.scale, static_cast<double>(art_height) / art.scale);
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

// Device pixels per user unit of the context: its matrix's linear scale.
double device_scale(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
}

// 0x00BBGGRR
void set_colour(cairo_t* cr, std::uint32_t colour) {
    cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                         ((colour >> 16) & 0xFF) / 255.0);
}

}  // namespace

// The Liberation faces, loaded once per process: Cairo keeps font faces in caches of
// its own beyond any one renderer.
struct Renderer::Fonts {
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

namespace {

cairo_font_face_t* load_face(FT_Library library, const std::filesystem::path& file, bool& has_replacement) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0)
        throw std::runtime_error(file.string() + ": font file missing or unreadable (Debian package fonts-liberation)");
    has_replacement = FT_Get_Char_Index(face, 0xFFFD) != 0;
    cairo_font_face_t* cairo_face = cairo_ft_font_face_create_for_ft_face(face, 0);
    static const cairo_user_data_key_t key{};
    if (cairo_font_face_set_user_data(cairo_face, &key, face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); }) !=
        CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cairo_face);
        FT_Done_Face(face);
        throw std::runtime_error(file.string() + ": cannot use the font");
    }
    return cairo_face;
}

Renderer::Fonts* load_fonts(const std::filesystem::path& dir) {
    static std::mutex mutex;
    // Fonts live as long as the process. The table is never destroyed, so that they stay
    // reachable after static destruction (where a leak checker looks for them).
    static auto& loaded = *new std::map<std::filesystem::path, Renderer::Fonts*>;
    std::lock_guard lock(mutex);
    if (auto it = loaded.find(dir); it != loaded.end()) return it->second;
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) throw std::runtime_error("FreeType will not start");
        return l;
    }();
    // All four or none: a folder with only some of them leaves nothing behind.
    cairo_font_face_t* faces[4] = {};
    const char* const files[4] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                  "LiberationSansNarrow-Regular.ttf", "LiberationSansNarrow-Bold.ttf"};
    bool all_replace = true;
    try {
        for (int i = 0; i < 4; ++i) {
            bool has_replacement = false;
            faces[i] = load_face(library, dir / files[i], has_replacement);
            all_replace &= has_replacement;
        }
    } catch (...) {
        for (cairo_font_face_t* face : faces)
            if (face) cairo_font_face_destroy(face);
        throw;
    }
    auto* fonts = new Renderer::Fonts{faces[0], faces[1], faces[2], faces[3], cairo_font_options_create(),
                                      all_replace ? std::string(REPLACEMENT_CHARACTER) : "?"};
    // The same pictures on every machine: no hinting, grey antialiasing.
    cairo_font_options_set_hint_style(fonts->options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fonts->options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(fonts->options, CAIRO_ANTIALIAS_GRAY);
    loaded[dir] = fonts;
    return fonts;
}

}  // namespace

Renderer::Renderer(const std::filesystem::path& font_dir) : fonts_(load_fonts(font_dir)) {}

Renderer::~Renderer() = default;

double Renderer::needle_angle(const frame::Needle& needle, double value) {
    if (!needle.points) return 0.0;
    return frame::needle_angle(needle.header.position, {needle.points, needle.point_count}, value);
}

Box Renderer::bounds(const Gauge& gauge, std::size_t index) {
    const frame::ElementHeader& e = *gauge.elements()[index];
    if (e.image_flags & frame::IMAGE_FLAG_HIDDEN) return {};
    const ElementState& state = gauge.states()[index];
    const auto& v = state.values;
    const Image* image = state.image >= 0 ? gauge.images().find(static_cast<std::uint32_t>(state.image)) : nullptr;
    const double x = e.position.x, y = e.position.y;
    Box box;
    auto at = [&](double left, double top, double w, double h) { box = {left, top, left + w, top + h}; };
    switch (e.kind) {
        case frame::KIND_STATIC_IMAGE:
        case frame::KIND_ICON:
            if (image) at(x, y, image->width(), image->height());
            break;
        case frame::KIND_STRING: {
            const auto& s = reinterpret_cast<const frame::String&>(e);
            at(x, y, s.width, s.height);
            break;
        }
        case frame::KIND_NEEDLE: {
            if (!image) break;
            // The image's corners turned about the pivot.
            const double a = radians(needle_angle(reinterpret_cast<const frame::Needle&>(e), v[0]));
            const double c = std::cos(a), s = std::sin(a);
            box = {INFINITY, INFINITY, -INFINITY, -INFINITY};
            for (const double cx : {-e.image_offset.x * 1.0, image->width() - e.image_offset.x * 1.0})
                for (const double cy : {-e.image_offset.y * 1.0, image->height() - e.image_offset.y * 1.0}) {
                    const double px = x + cx * c - cy * s, py = y + cx * s + cy * c;
                    box = {std::min(box.x0, px), std::min(box.y0, py), std::max(box.x1, px), std::max(box.y1, py)};
                }
            break;
        }
        case frame::KIND_SLIDER: {
            const auto& slider = reinterpret_cast<const frame::Slider&>(e);
            if (image)
                at(x + frame::slider_offset(v[0], slider.x_scale), y + frame::slider_offset(v[1], slider.y_scale),
                   image->width(), image->height());
            break;
        }
        case frame::KIND_MOVING_IMAGE:
        case frame::KIND_SPRITE:
            // Both parts stay within the window.
            if (const Image* window = gauge.images().find(e.resource_id + 1); image && window)
                at(x, y, window->width(), window->height());
            break;
        default: break;
    }
    if (!std::isfinite(box.x0) || !std::isfinite(box.y0) || !std::isfinite(box.x1) || !std::isfinite(box.y1))
        return {};  // drawn nowhere
    // Antialiased edges and filtered pixels reach a little beyond.
    return {std::floor(box.x0) - 1, std::floor(box.y0) - 1, std::ceil(box.x1) + 1, std::ceil(box.y1) + 1};
}

Box Renderer::opaque_cover(const Gauge& gauge, const cairo_matrix_t& to_device) {
    if (gauge.elements().empty()) return {};
    const frame::ElementHeader& e = *gauge.elements()[0];
    const ElementState& state = gauge.states()[0];
    if (e.kind != frame::KIND_STATIC_IMAGE || (e.image_flags & frame::IMAGE_FLAG_HIDDEN) || state.image < 0 ||
        !drawable(e.position))
        return {};
    const Image* image = gauge.images().find(static_cast<std::uint32_t>(state.image));
    const double scale = to_device.xx;
    if (!image || to_device.xy != 0 || to_device.yx != 0 || to_device.yy != scale) return {};
    const Artwork art = image->fit(scale);
    if (!art.surface || !art.opaque || art.scale != scale) return {};
    const double x = to_device.x0 + scale * e.position.x, y = to_device.y0 + scale * e.position.y;
    if (x != std::floor(x) || y != std::floor(y)) return {};
    // Drawn within the gauge's box only.
    const double x1 = std::min(x + scale * image->width(), to_device.x0 + scale * gauge.width());
    const double y1 = std::min(y + scale * image->height(), to_device.y0 + scale * gauge.height());
    return {std::max(x, to_device.x0), std::max(y, to_device.y0), std::floor(x1), std::floor(y1)};
}

std::vector<DrawFault> Renderer::draw(cairo_t* cr, const Gauge& gauge, DrawOptions options, const Box* within) const {
    const double scale = device_scale(cr);
    // Each element gets a context of its own on the same target, set up like `cr`: a
    // Cairo error sticks to its context, and so stays with the element that caused it.
    cairo_surface_t* target = cairo_get_group_target(cr);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    std::vector<DrawFault> faults;
    for (std::size_t i = 0; i < gauge.elements().size(); ++i) {
        const frame::ElementHeader& e = *gauge.elements()[i];
        if (e.image_flags & frame::IMAGE_FLAG_HIDDEN) continue;
        if (within && !bounds(gauge, i).meets(*within)) continue;
        const bool dim = options.night && !(e.image_flags & frame::IMAGE_FLAG_BRIGHT);
        cairo_t* element_cr = cairo_create(target);
        cairo_set_matrix(element_cr, &matrix);
        cairo_rectangle(element_cr, x1, y1, x2 - x1, y2 - y1);
        cairo_clip(element_cr);
        if (dim) cairo_push_group(element_cr);
        draw_element(element_cr, gauge, i, scale);
        if (dim) {
            cairo_pattern_t* element = cairo_pop_group(element_cr);
            cairo_set_source(element_cr, element);
            cairo_paint(element_cr);
            cairo_set_source_rgba(element_cr, 0, 0, 0, options.dimming());
            cairo_mask(element_cr, element);
            cairo_pattern_destroy(element);
        }
        if (const cairo_status_t status = cairo_status(element_cr); status != CAIRO_STATUS_SUCCESS)
            faults.push_back({i, cairo_status_to_string(status)});
        cairo_destroy(element_cr);
    }
    return faults;
}

void Renderer::draw_element(cairo_t* cr, const Gauge& gauge, std::size_t index, double scale) const {
    frame::ElementHeader& e = *gauge.elements()[index];
    const ElementState& state = gauge.states()[index];
    const auto& v = state.values;
    const Image* image = state.image >= 0 ? gauge.images().find(static_cast<std::uint32_t>(state.image)) : nullptr;
    const Image* window = gauge.images().find(e.resource_id + 1);
    const double x = e.position.x, y = e.position.y;
    if (!drawable(e.position) || !drawable(e.image_offset)) return;

    switch (e.kind) {
        case frame::KIND_STATIC_IMAGE:
        case frame::KIND_ICON:
            if (image) paint_image(cr, *image, x, y, scale);
            break;
        case frame::KIND_STRING:
            draw_text(cr, gauge, index);
            break;
        case frame::KIND_NEEDLE: {
            if (!image || !finite({v[0]})) break;
            const auto& needle = reinterpret_cast<const frame::Needle&>(e);
            // Table points far out would overflow the direction arithmetic.
            for (std::uint32_t i = 0; needle.points && i < needle.point_count; ++i)
                if (!drawable(frame::Point{needle.points[i].x, needle.points[i].y})) return;
            const std::optional<double> angle = turn(needle_angle(needle, v[0]));
            if (!angle) break;
            cairo_translate(cr, x, y);
            cairo_rotate(cr, radians(*angle));
            paint_image(cr, *image, -e.image_offset.x, -e.image_offset.y, scale);
            break;
        }
        case frame::KIND_SLIDER: {
            const auto& slider = reinterpret_cast<const frame::Slider&>(e);
            const double dx = frame::slider_offset(v[0], slider.x_scale);
            const double dy = frame::slider_offset(v[1], slider.y_scale);
            if (image && drawable({dx, dy})) paint_image(cr, *image, x + dx, y + dy, scale);
            break;
        }
        case frame::KIND_MOVING_IMAGE: {
            const auto& m = reinterpret_cast<const frame::MovingImage&>(e);
            if (!image || !window || !finite({v[0], v[1]})) break;
            const double dx = frame::travel_offset(v[0], m.x_min, m.x_max, window->width(), image->width());
            const double dy = frame::travel_offset(v[1], m.y_min, m.y_max, window->height(), image->height());
            if (!drawable({dx, dy})) break;  // a range too wide for arithmetic
            cairo_save(cr);
            cairo_rectangle(cr, x, y, window->width(), window->height());
            cairo_clip(cr);
            paint_image(cr, *image, x + dx, y + dy, scale);
            cairo_restore(cr);
            paint_image(cr, *window, x, y, scale);
            break;
        }
        case frame::KIND_SPRITE: {
            const auto& s = reinterpret_cast<const frame::Sprite&>(e);
            const double sx = v[0] * s.x_scale, sy = v[1] * s.y_scale;
            const std::optional<double> angle = turn(v[2] * s.rotation_scale);
            if (!image || !window || !drawable({sx, sy}) || !angle) break;
            const std::optional<WindowOver> over = window_over(cr, *window, x, y, scale);
            cairo_save(cr);
            cairo_rectangle(cr, x, y, window->width(), window->height());
            cairo_clip(cr);
            cairo_translate(cr, e.image_offset.x, e.image_offset.y);
            cairo_rotate(cr, -radians(*angle));  // counter-clockwise on a y-down screen
            cairo_translate(cr, -sx, -sy);
            paint_image(cr, *image, -image->width() / 2.0, -image->height() / 2.0, scale, over ? &*over : nullptr);
            cairo_restore(cr);
            paint_image(cr, *window, x, y, scale);
            break;
        }
        default: break;
    }
}

void Renderer::draw_text(cairo_t* cr, const Gauge& gauge, std::size_t index) const {
    const auto& s = *reinterpret_cast<const frame::String*>(gauge.elements()[index]);
    const std::string text = to_utf8(gauge.text(index), fonts_->replacement);
    if (text.empty() || s.width <= 0 || s.height <= 0) return;
    if (s.width > static_cast<std::int32_t>(MAX_IMAGE_SIDE) || s.height > static_cast<std::int32_t>(MAX_IMAGE_SIDE) ||
        s.size > static_cast<std::int32_t>(MAX_IMAGE_SIDE))
        return;
    const double x = s.header.position.x, y = s.header.position.y;
    cairo_rectangle(cr, x, y, s.width, s.height);
    cairo_clip(cr);
    cairo_set_font_face(cr, fonts_->face(s.font, s.weight));
    cairo_set_font_options(cr, fonts_->options);
    cairo_set_font_size(cr, 1.0);
    cairo_font_extents_t unit;
    cairo_font_extents(cr, &unit);
    const double size = s.size > 0 ? s.size : s.height / (unit.ascent + unit.descent);
    cairo_set_font_size(cr, size);
    set_colour(cr, s.text_colour);
    cairo_move_to(cr, x, y + unit.ascent * size);
    cairo_show_text(cr, text.c_str());
}

void save_png(cairo_surface_t* surface, const std::filesystem::path& file) {
    if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(file.string() + ": cannot write the picture");
}

std::vector<DrawFault> write_png(const Renderer& renderer, const Gauge& gauge, const std::filesystem::path& file,
                                 double scale, DrawOptions options) {
    const int w = static_cast<int>(std::lround(gauge.width() * scale));
    const int h = static_cast<int>(std::lround(gauge.height() * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    std::vector<DrawFault> faults = renderer.draw(cr, gauge, options);
    cairo_destroy(cr);
    try {
        save_png(surface, file);
    } catch (...) {
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_surface_destroy(surface);
    return faults;
}

}  // namespace host

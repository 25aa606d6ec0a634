/*
 * Draws a gauge's elements in order on a Cairo context, and works out the boxes that partial
 * redraws rely on: where an element may leave pixels, and which area a gauge surely fills. What
 * differs between element kinds is left to the kind classes, reached through visit_kind. Fonts are
 * loaded once for each folder and shared by the renderers that use it. Each element is drawn in a
 * context of its own, and its failure is returned as a fault while the others are still drawn.
 */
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
#include "host/kinds.h"
#include "host/text_fit.h"
#include "host/utf8.h"
#include "paint.h"

namespace host {
namespace {

// Device pixels per user unit of the context: its matrix's linear scale.
double device_scale(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The root of the determinant is not changed by turning: a scale of 2 turned by 30 degrees
    // still gives 2. Uneven scales give their geometric mean, 2 and 8 giving 4.
    return std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
}

}  // namespace

namespace {

cairo_font_face_t* load_face(FT_Library library, const std::filesystem::path& file, bool& has_replacement) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0)
        throw std::runtime_error(file.string() + ": font file missing or unreadable (Debian package fonts-liberation)");
    // FreeType returns glyph index 0 for a character the face does not have.
    has_replacement = FT_Get_Char_Index(face, 0xFFFD) != 0;
    cairo_font_face_t* cairo_face = cairo_ft_font_face_create_for_ft_face(face, 0);
    static const cairo_user_data_key_t key{};
    // Cairo does not own the FreeType face and may hold its own face longer than we do, so the
    // FreeType face is tied to it and freed when Cairo lets go of the last reference.
    if (cairo_font_face_set_user_data(cairo_face, &key, face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); }) !=
        CAIRO_STATUS_SUCCESS) {
        // The callback was not attached, so both have to be freed by hand, Cairo's face first
        // because it uses the other.
        cairo_font_face_destroy(cairo_face);
        FT_Done_Face(face);
        throw std::runtime_error(file.string() + ": cannot use the font");
    }
    return cairo_face;
}

Fonts* load_fonts(const std::filesystem::path& dir) {
    static std::mutex mutex;
    // Fonts live as long as the process. The table is never destroyed, so that they stay
    // reachable after static destruction (where a leak checker looks for them).
    static auto& loaded = *new std::map<std::filesystem::path, Fonts*>;
    // Held during the loading too, so two threads asking for the same folder cannot both load it.
    std::lock_guard lock(mutex);
    // The key is the path as written, so one folder spelled in two ways is loaded twice.
    if (auto it = loaded.find(dir); it != loaded.end()) return it->second;
    // If FreeType fails to start, the exception leaves the static uninitialised and the next call
    // tries again.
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
            // One replacement string serves all four faces, so a single face without the character
            // makes it "?".
            all_replace &= has_replacement;
        }
    } catch (...) {
        // Entries after the one that failed are still null.
        for (cairo_font_face_t* face : faces)
            if (face) cairo_font_face_destroy(face);
        throw;
    }
    auto* fonts = new Fonts{faces[0],
                            faces[1],
                            faces[2],
                            faces[3],
                            cairo_font_options_create(),
                            all_replace ? std::string(REPLACEMENT_CHARACTER) : "?"};
    // The same pictures on every machine: no hinting, grey antialiasing.
    cairo_font_options_set_hint_style(fonts->options, CAIRO_HINT_STYLE_NONE);
    // Text advances are then not rounded to whole pixels, so widths grow evenly with the scale.
    cairo_font_options_set_hint_metrics(fonts->options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(fonts->options, CAIRO_ANTIALIAS_GRAY);
    loaded[dir] = fonts;
    return fonts;
}

}  // namespace

Renderer::Renderer(const std::filesystem::path& font_dir) : fonts_(load_fonts(font_dir)) {}

Renderer::~Renderer() = default;

double Renderer::needle_angle(const frame::Needle& needle, double value) { return NeedleKind::angle(needle, value); }

cairo_font_face_t* Renderer::face(const frame::String& string) const {
    return fonts_->face(string.font, string.weight);
}
const cairo_font_options_t* Renderer::font_options() const { return fonts_->options; }
std::string Renderer::shown_text(const Gauge& gauge, std::size_t index) const {
    return to_utf8(gauge.text(index), fonts_->replacement);
}

// The box is in gauge pixels and empty for a hidden element. Both draw() and the picture's damage
// depend on it being large enough: whatever an element drew outside it would be left behind when
// the element moves.
Box Renderer::bounds(const Gauge& gauge, std::size_t index) {
    const frame::ElementHeader& e = *gauge.elements()[index];
    if (e.image_flags & frame::IMAGE_FLAG_HIDDEN) return {};
    const Evaluated evaluated = gauge.evaluated(index);
    const Box box =
        visit_kind(e, [&](auto kind, const auto& record) { return decltype(kind)::bounds(record, evaluated); });
    if (!std::isfinite(box.x0) || !std::isfinite(box.y0) || !std::isfinite(box.x1) || !std::isfinite(box.y1))
        return {};  // drawn nowhere
    // Antialiased edges and filtered pixels reach a little beyond.
    return {std::floor(box.x0) - 1, std::floor(box.y0) - 1, std::ceil(box.x1) + 1, std::ceil(box.y1) + 1};
}

// The backdrop may be left out where this box lies, so it must never claim too much: each doubtful
// case returns an empty box. Only the first element is considered, the one drawn below the others.
Box Renderer::opaque_cover(const Gauge& gauge, const cairo_matrix_t& to_device) {
    if (gauge.elements().empty()) return {};
    const frame::ElementHeader& e = *gauge.elements()[0];
    const ElementState& state = gauge.states()[0];
    if (e.kind != frame::KIND_STATIC_IMAGE || (e.image_flags & frame::IMAGE_FLAG_HIDDEN) || state.image < 0 ||
        !drawable(e.position))
        return {};
    const Image* image = gauge.images().find(static_cast<std::uint32_t>(state.image));
    const double scale = to_device.xx;
    // A turned or unevenly scaled gauge is ruled out here, so one scale holds for both axes below.
    if (!image || to_device.xy != 0 || to_device.yx != 0 || to_device.yy != scale) return {};
    const Artwork art = image->fit(scale);
    // Only artwork made for exactly this scale is copied pixel for pixel; resampling could leave
    // edge pixels partly transparent.
    if (!art.surface || !art.opaque || art.scale != scale) return {};
    const double x = to_device.x0 + scale * e.position.x, y = to_device.y0 + scale * e.position.y;
    if (x != std::floor(x) || y != std::floor(y)) return {};
    // Drawn within the gauge's box only.
    const double x1 = std::min(x + scale * image->width(), to_device.x0 + scale * gauge.width());
    const double y1 = std::min(y + scale * image->height(), to_device.y0 + scale * gauge.height());
    // The far edges round down, so that a pixel covered only in part is not claimed: a gauge 101
    // wide at scale 1.5 starting at 10 ends at 161.5, and the box at 161.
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
    // A new context starts without a clip, so the clip is rebuilt below from these extents. They
    // are in user units, which is why the matrix is set on the new context before the rectangle.
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    std::vector<DrawFault> faults;
    for (std::size_t i = 0; i < gauge.elements().size(); ++i) {
        const frame::ElementHeader& e = *gauge.elements()[i];
        if (e.image_flags & frame::IMAGE_FLAG_HIDDEN) continue;
        // Without `within` the whole gauge is drawn.
        if (within && !bounds(gauge, i).meets(*within)) continue;
        const bool dim = options.night && !(e.image_flags & frame::IMAGE_FLAG_BRIGHT);
        cairo_t* element_cr = cairo_create(target);
        cairo_set_matrix(element_cr, &matrix);
        cairo_rectangle(element_cr, x1, y1, x2 - x1, y2 - y1);
        cairo_clip(element_cr);
        // The element is drawn alone into a group, so that its own shape can serve as the mask for
        // the darkening.
        if (dim) cairo_push_group(element_cr);
        draw_element(element_cr, gauge, i, scale);
        if (dim) {
            cairo_pattern_t* element = cairo_pop_group(element_cr);
            cairo_set_source(element_cr, element);
            cairo_paint(element_cr);
            // Black is laid over the element through its own alpha, so what lies around it keeps
            // its brightness. With a dimming of 0.4 an opaque pixel keeps 0.6 of its brightness.
            cairo_set_source_rgba(element_cr, 0, 0, 0, options.dimming());
            cairo_mask(element_cr, element);
            cairo_pattern_destroy(element);
        }
        // Has to be read before the context is destroyed. Cairo skips further drawing once a
        // context has failed, so one check at the end covers the whole element.
        if (const cairo_status_t status = cairo_status(element_cr); status != CAIRO_STATUS_SUCCESS)
            faults.push_back({i, cairo_status_to_string(status)});
        cairo_destroy(element_cr);
    }
    return faults;
}

void Renderer::draw_element(cairo_t* cr, const Gauge& gauge, std::size_t index, double scale) const {
    const frame::ElementHeader& e = *gauge.elements()[index];
    // Positions that cannot be drawn are passed over silently, without a fault.
    if (!drawable(e.position) || !drawable(e.image_offset)) return;
    const Painter painter(cr, scale, *fonts_);
    Evaluated evaluated = gauge.evaluated(index);
    // The size is chosen for the text after the conversion to UTF-8, since replaced bytes can
    // change its width.
    if (e.kind == frame::KIND_STRING) evaluated.text_size = text_size(*this, gauge, index, shown_text(gauge, index));
    visit_kind(e, [&](auto kind, const auto& record) { decltype(kind)::draw(painter, record, evaluated); });
}

void save_png(cairo_surface_t* surface, const std::filesystem::path& file) {
    if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(file.string() + ": cannot write the picture");
}

std::vector<DrawFault> write_png(const Renderer& renderer, const Gauge& gauge, const std::filesystem::path& file,
                                 double scale, DrawOptions options) {
    // A width of 25 at scale 0.5 is 12.5 and rounds to 13; a result of 0 is raised to one pixel
    // below.
    const int w = static_cast<int>(std::lround(gauge.width() * scale));
    const int h = static_cast<int>(std::lround(gauge.height() * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    // Faults do not stop the writing: the file then holds the remaining elements, and the caller
    // learns of the faults from the result.
    std::vector<DrawFault> faults = renderer.draw(cr, gauge, options);
    cairo_destroy(cr);
    try {
        save_png(surface, file);
    } catch (...) {
        // The surface has no owner that would free it when save_png() throws, so it is destroyed
        // on both ways out.
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_surface_destroy(surface);
    return faults;
}

}  // namespace host

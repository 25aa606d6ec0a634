#include "art/art.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "frame/resources.h"

namespace art {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::set(Colour c) const { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }

void Canvas::fill(Colour c) const {
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    set(c);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Canvas::rect(double x, double y, double w, double h, Colour c) const {
    set(c);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_fill(cr_);
}

namespace {
void rounded_path(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}
}  // namespace

void Canvas::rounded_rect(double x, double y, double w, double h, double radius, Colour c) const {
    set(c);
    rounded_path(cr_, x, y, w, h, radius);
    cairo_fill(cr_);
}

void Canvas::frame_rect(double x, double y, double w, double h, double line, Colour c) const {
    set(c);
    cairo_set_line_width(cr_, line);
    cairo_rectangle(cr_, x + line / 2, y + line / 2, w - line, h - line);
    cairo_stroke(cr_);
}

void Canvas::line(double x1, double y1, double x2, double y2, double width, Colour c) const {
    set(c);
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    cairo_stroke(cr_);
}

void Canvas::circle(double cx, double cy, double r, Colour c) const {
    set(c);
    cairo_new_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr_);
}

void Canvas::ring(double cx, double cy, double r, double width, Colour c) const {
    set(c);
    cairo_set_line_width(cr_, width);
    cairo_new_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    cairo_stroke(cr_);
}

void Canvas::shaded_disc(double cx, double cy, double r, Colour light, Colour dark) const {
    cairo_pattern_t* shade = cairo_pattern_create_radial(cx - r / 3, cy - r / 3, r / 6, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(shade, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr_, shade);
    cairo_new_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr_);
    cairo_pattern_destroy(shade);
}

void Canvas::arc(double cx, double cy, double r, double from_deg, double to_deg, double width, Colour c) const {
    set(c);
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_new_path(cr_);
    cairo_arc(cr_, cx, cy, r, radians(from_deg), radians(to_deg));
    cairo_stroke(cr_);
}

void Canvas::select(Font font, double size) const {
    const bool narrow = font == Font::Narrow || font == Font::NarrowBold;
    const bool bold = font == Font::SansBold || font == Font::NarrowBold;
    cairo_select_font_face(cr_, narrow ? "Liberation Sans Narrow" : "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
}

double Canvas::text_width(std::string_view s, double size, Font font) const {
    select(font, size);
    const std::string text(s);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    return extents.x_advance;
}

void Canvas::text(double x, double y, std::string_view s, double size, Colour c, Align align, Font font) const {
    const double w = text_width(s, size, font);
    const double left = align == Align::Left ? x : align == Align::Centre ? x - w / 2 : x - w;
    const std::string text(s);
    set(c);
    cairo_move_to(cr_, left, y);
    cairo_show_text(cr_, text.c_str());
    cairo_new_path(cr_);
}

void Canvas::text_in(double x, double y, double w, double h, std::string_view s, double size, Colour c,
                     Font font) const {
    select(font, size);
    cairo_font_extents_t fe;
    cairo_font_extents(cr_, &fe);
    const double baseline = y + h / 2 + (fe.ascent - fe.descent) / 2;
    text(x + w / 2, baseline, s, size, c, Align::Centre, font);
}

void Canvas::screen(double x, double y, double w, double h) const {
    rounded_rect(x - 4, y - 4, w + 8, h + 8, 4, BEZEL_DARK);
    rect(x, y, w, h, SCREEN);
    frame_rect(x, y, w, h, 1, SCREEN_EDGE);
}

void Canvas::panel_face(Colour c) const {
    fill(c);
    // Light from above: a bright top edge, a dark bottom edge.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, height_);
    cairo_pattern_add_color_stop_rgba(shade, 0, 1, 1, 1, 0.06);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.12);
    cairo_set_source(cr_, shade);
    cairo_paint(cr_);
    cairo_pattern_destroy(shade);
    line(0, 0.5, width_, 0.5, 1, PANEL_GREY_LIGHT);
    line(0.5, 0, 0.5, height_, 1, PANEL_GREY_LIGHT);
    line(0, height_ - 0.5, width_, height_ - 0.5, 1, PANEL_GREY_DARK);
    line(width_ - 0.5, 0, width_ - 0.5, height_, 1, PANEL_GREY_DARK);
}

void Canvas::screw(double cx, double cy, double r) const {
    circle(cx, cy, r, rgb(0x8a8f94));
    ring(cx, cy, r, 0.6, rgb(0x2a2d30));
    line(cx - r * 0.7, cy - r * 0.7, cx + r * 0.7, cy + r * 0.7, 0.8, rgb(0x2a2d30));
}

void Canvas::knob(double cx, double cy, double r, double pointer_deg) const {
    circle(cx + 1, cy + 2, r, rgb(0x101112, 0.6));  // shadow
    shaded_disc(cx, cy, r, {0.33, 0.35, 0.37}, {0.09, 0.10, 0.11});
    ring(cx, cy, r - 0.5, 1, rgb(0x050505, 0.8));
    const double a = radians(pointer_deg);
    line(cx + std::cos(a) * r * 0.25, cy + std::sin(a) * r * 0.25, cx + std::cos(a) * r * 0.95,
         cy + std::sin(a) * r * 0.95, std::max(1.5, r / 6), WHITE);
}

void Canvas::push_button(double x, double y, double w, double h, std::string_view caption, Colour legend,
                         bool lit) const {
    rounded_rect(x, y, w, h, 2, rgb(0x141516));
    rounded_rect(x + 1.5, y + 1.5, w - 3, h - 3, 1.5, rgb(0x2a2c2e));
    const Colour text_colour = lit ? legend : rgb(0x8a8c8e);
    if (lit) rounded_rect(x + 3, y + 3, w - 6, h - 6, 1, Colour{legend.r, legend.g, legend.b, 0.18});
    text_in(x, y, w, h, caption, std::min(h * 0.42, 11.0), text_colour, Font::SansBold);
}

void Canvas::toggle(double cx, double cy, bool up) const {
    circle(cx, cy, 6, rgb(0x9aa0a6));
    ring(cx, cy, 6, 1, rgb(0x30333a));
    const double tip = up ? cy - 14 : cy + 14;
    line(cx, cy, cx, tip, 4, rgb(0xd0d4d8));
    circle(cx, tip, 3.2, rgb(0xe8ecf0));
}

// ---------------------------------------------------------------------------

void ImageSet::add(std::uint32_t id, int width, int height, Draw draw) {
    for (const Entry& e : entries_)
        if (e.id == id) throw std::runtime_error("image " + std::to_string(id) + " drawn twice");
    entries_.push_back({id, width, height, std::move(draw)});
}

namespace {
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void ImageSet::write(const std::string& blob_file, const std::string& png_dir) const {
    std::vector<std::vector<std::uint8_t>> pngs;
    for (const Entry& e : entries_) {
        Canvas canvas(e.width, e.height);
        e.draw(canvas);
        cairo_surface_flush(canvas.surface());
        std::vector<std::uint8_t> png;
        if (cairo_surface_write_to_png_stream(canvas.surface(), append, &png) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("image " + std::to_string(e.id) + ": cannot encode");
        if (!png_dir.empty()) {
            char name[32];
            std::snprintf(name, sizeof name, "0x%X.png", e.id);
            cairo_surface_write_to_png(canvas.surface(), (std::filesystem::path(png_dir) / name).c_str());
        }
        pngs.push_back(std::move(png));
    }
    std::vector<std::uint8_t> blob(sizeof(frame::ImageDirectory) + entries_.size() * sizeof(frame::ImageEntry));
    const frame::ImageDirectory directory{frame::IMAGE_MAGIC, frame::IMAGE_FORMAT_VERSION,
                                          static_cast<std::uint32_t>(entries_.size())};
    std::memcpy(blob.data(), &directory, sizeof directory);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const frame::ImageEntry entry{entries_[i].id, static_cast<std::uint32_t>(entries_[i].width),
                                      static_cast<std::uint32_t>(entries_[i].height),
                                      static_cast<std::uint32_t>(blob.size()),
                                      static_cast<std::uint32_t>(pngs[i].size())};
        std::memcpy(blob.data() + sizeof directory + i * sizeof entry, &entry, sizeof entry);
        blob.insert(blob.end(), pngs[i].begin(), pngs[i].end());
    }
    std::ofstream out(blob_file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(blob.data()), static_cast<std::streamsize>(blob.size()));
    if (!out) throw std::runtime_error(blob_file + ": cannot write");
}

int run(int argc, char** argv, void (*draw_images)(ImageSet&)) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <blob file> [<png folder>]\n", argv[0]);
        return 2;
    }
    try {
        ImageSet images;
        draw_images(images);
        if (argc == 3) std::filesystem::create_directories(argv[2]);
        images.write(argv[1], argc == 3 ? argv[2] : "");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}

}  // namespace art

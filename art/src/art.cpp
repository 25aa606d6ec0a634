/*
 * Renders vector images with Cairo and packs them as PNGs into one binary blob. A Canvas owns a
 * surface and its context, and drawing works in unscaled image units because the constructor
 * scales the context. An ImageSet collects ids, sizes and draw functions; nothing is drawn until
 * write() runs each function once per usable scale and lays out header, directory and PNG data.
 * run() wraps this as a command-line tool and turns exceptions into exit codes. Source, line
 * width, cap, font and path live in the shared context, so one drawing call can affect the next.
 */
#include "art/art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "frame/resources.h"

namespace art {

// The context is made from surface_, so surface_ must stay declared before cr_ in the class. A 20
// by 10 image at scale 2 gets 40 by 20 pixels, and the point (20, 10) falls on pixel position (40,
// 20). Cairo does not throw on a bad size: the surface goes into an error state, which write()
// meets when it encodes.
Canvas::Canvas(int width, int height, int scale)
    : width_(width),
      height_(height),
      scale_(scale),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale)),
      cr_(cairo_create(surface_)) {
    cairo_scale(cr_, scale, scale);
}

// The context holds its own reference to the surface, and both references are dropped here. A raw
// pointer taken from the Canvas must not outlive it.
Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// The colour stays the context's source, replacing a gradient set earlier, until another source is
// set.
void Canvas::set(Colour c) const { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }

namespace {
// Hands the pattern to the context, which keeps it as long as it is the source.
void set_pattern(cairo_t* cr, cairo_pattern_t* pattern, std::initializer_list<Stop> stops) {
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(pattern, s.at, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
    // The gradient is fixed to the transform in force at this call; a later translate or rotate
    // does not move it.
    cairo_set_source(cr, pattern);
    // Drops the creator's reference; the context took its own in the call above.
    cairo_pattern_destroy(pattern);
}
}  // namespace

void Canvas::set_linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) const {
    set_pattern(cr_, cairo_pattern_create_linear(x0, y0, x1, y1), stops);
}

void Canvas::set_radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                        std::initializer_list<Stop> stops) const {
    set_pattern(cr_, cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1), stops);
}

// The SOURCE operator replaces pixels, alpha included, instead of blending, so a translucent
// colour leaves a translucent canvas. The save and restore keep that operator and the colour from
// reaching later drawing.
void Canvas::fill(Colour c) const {
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    set(c);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Canvas::rect(double x, double y, double w, double h, Colour c) const {
    set(c);
    // Adds to the current path, so a path left over from earlier would be filled too. cairo_fill()
    // clears the path afterwards.
    cairo_rectangle(cr_, x, y, w, h);
    cairo_fill(cr_);
}

// Leaves the outline on the context for the caller to fill or stroke. It runs clockwise from the
// top right corner, and Cairo joins the four arcs with the straight sides.
void Canvas::rounded_path(double x, double y, double w, double h, double radius) const {
    // Keeps opposite corners from overlapping: a 10 by 4 box asked for radius 3 gets radius 2.
    const double r = std::min({radius, w / 2, h / 2});
    // Without this, the first arc would be joined by a line to the current point of an earlier
    // path.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Canvas::rounded_rect(double x, double y, double w, double h, double radius, Colour c) const {
    set(c);
    rounded_path(x, y, w, h, radius);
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
    // Butt caps end the ink at the given points. At scale 1, a horizontal line of width 1 needs a
    // y such as 0.5 to fill one pixel row instead of half covering two.
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
    cairo_stroke(cr_);
}

void Canvas::circle(double cx, double cy, double r, Colour c) const {
    set(c);
    // cairo_arc() would otherwise draw a line from the current point to the start of the circle.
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
    // The highlight is a small circle up and to the left of the middle: for r 6 it has radius 1
    // and sits 2 units left and 2 up. It lies wholly inside the disc, so the gradient covers the
    // disc without gaps.
    set_radial(cx - r / 3, cy - r / 3, r / 6, cx, cy, r, {{0, light}, {1, dark}});
    cairo_new_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr_);
}

void Canvas::arc(double cx, double cy, double r, double from_deg, double to_deg, double width, Colour c) const {
    set(c);
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_new_path(cr_);
    // Angles grow clockwise on screen because y points down. Cairo raises an end angle that is
    // below the start by full turns, so 350 to 10 sweeps 20 degrees through 0.
    cairo_arc(cr_, cx, cy, r, radians(from_deg), radians(to_deg));
    cairo_stroke(cr_);
}

namespace {
void polygon_path(cairo_t* cr, const std::vector<Point>& points) {
    cairo_new_path(cr);
    // With no current point the first cairo_line_to() acts as a move, so the first point needs no
    // special case. An empty list leaves an empty path and draws nothing.
    for (const Point& p : points) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

void stroke_edge(cairo_t* cr, Colour c, double width) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_set_line_width(cr, width);
    // Mitred joins keep the corners sharp. The setting stays on the context after the stroke.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
}
}  // namespace

void Canvas::polygon(const std::vector<Point>& points, Colour c) const {
    polygon_path(cr_, points);
    set(c);
    cairo_fill(cr_);
}

void Canvas::outlined_polygon(const std::vector<Point>& points, Colour fill, Colour edge, double width) const {
    polygon_path(cr_, points);
    set(fill);
    // Keeps the path for the edge, which is stroked over the fill: half of its width lies inside
    // the shape and half outside.
    cairo_fill_preserve(cr_);
    stroke_edge(cr_, edge, width);
}

void Canvas::frame_polygon(const std::vector<Point>& points, double width, Colour c) const {
    polygon_path(cr_, points);
    stroke_edge(cr_, c, width);
}

void Canvas::select(Font font, double size) const {
    const bool narrow = font == Font::Narrow || font == Font::NarrowBold;
    const bool bold = font == Font::SansBold || font == Font::NarrowBold;
    cairo_select_font_face(cr_, narrow ? "Liberation Sans Narrow" : "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
}

// Measures the advance, not the ink, so trailing spaces count. As a side effect the font and size
// stay selected, which text() relies on.
double Canvas::text_width(std::string_view s, double size, Font font) const {
    select(font, size);
    // Cairo wants a null-terminated string, which a string_view need not be.
    const std::string text(s);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    return extents.x_advance;
}

void Canvas::text(double x, double y, std::string_view s, double size, Colour c, Align align, Font font) const {
    // Also selects the font that cairo_show_text() uses below. For a width of 30 and x 100, the
    // text starts at 100, 85 or 70 for left, centre and right.
    const double w = text_width(s, size, font);
    const double left = align == Align::Left ? x : align == Align::Centre ? x - w / 2 : x - w;
    const std::string text(s);
    set(c);
    cairo_move_to(cr_, left, y);
    cairo_show_text(cr_, text.c_str());
    // Showing text leaves a current point at its end; clearing it stops a later line or arc from
    // being joined to it.
    cairo_new_path(cr_);
}

void Canvas::text_at_middle(double x, double middle, std::string_view s, double size, Colour c, Align align,
                            Font font) const {
    select(font, size);
    cairo_text_extents_t ink;
    // Measures the digit 0 instead of s, so strings of one font and size share a baseline whatever
    // letters they hold. With y_bearing -7, height 7 and middle 20, the baseline is 23.5 and the
    // digit spans 16.5 to 23.5.
    cairo_text_extents(cr_, "0", &ink);
    text(x, middle - (ink.y_bearing + ink.height / 2), s, size, c, align, font);
}

void Canvas::text_in(double x, double y, double w, double h, std::string_view s, double size, Colour c,
                     Font font) const {
    select(font, size);
    cairo_font_extents_t fe;
    cairo_font_extents(cr_, &fe);
    // Centres the font's ascent and descent, not the ink. With y 0, h 20, ascent 9 and descent 3
    // the baseline is 13, leaving 4 units above and below. Text is neither shrunk nor clipped to
    // the box.
    const double baseline = y + h / 2 + (fe.ascent - fe.descent) / 2;
    text(x + w / 2, baseline, s, size, c, Align::Centre, font);
}

// ---------------------------------------------------------------------------

void ImageSet::add(std::uint32_t id, int width, int height, Draw draw) {
    // Ids must be unique within the set; a repeat throws before anything is stored.
    for (const Entry& e : entries_)
        if (e.id == id) throw std::runtime_error("image " + std::to_string(id) + " drawn twice");
    entries_.push_back({id, width, height, std::move(draw)});
}

namespace {
// Cairo hands over the PNG in pieces, so each call adds its bytes to the end of the vector passed
// as closure.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void ImageSet::write(const std::string& blob_file, const std::string& png_dir) const {
    struct Drawn {
        const Entry* entry;
        std::uint32_t scale;
        std::vector<std::uint8_t> png;
    };
    // Everything is drawn before the blob is laid out, because the directory's size depends on how
    // many scales were skipped. The entry pointers stay valid since entries_ does not change
    // during write().
    std::vector<Drawn> drawn;
    for (const Entry& e : entries_) {
        // A scale that is too large gets no directory entry at all: an image 20000 wide fits at
        // scale 1 but would need 40000 pixels at scale 2. The product is taken in 64 bits so it
        // cannot overflow.
        for (const std::uint32_t scale : frame::IMAGE_SCALES) {
            // Cairo's surfaces stop at this side; the host scales a smaller one up.
            if (static_cast<std::int64_t>(std::max(e.width, e.height)) * scale > 32767) continue;
            // Every scale starts on a fresh, transparent canvas. The draw function therefore runs
            // several times, and whatever it captured must still be valid here.
            Canvas canvas(e.width, e.height, static_cast<int>(scale));
            e.draw(canvas);
            // Finishes pending drawing before the pixels are read.
            cairo_surface_flush(canvas.surface());
            std::vector<std::uint8_t> png;
            if (cairo_surface_write_to_png_stream(canvas.surface(), append, &png) != CAIRO_STATUS_SUCCESS)
                throw std::runtime_error("image " + std::to_string(e.id) + ": cannot encode");
            if (!png_dir.empty()) {
                char name[32];
                if (scale == 1)
                    std::snprintf(name, sizeof name, "0x%X.png", e.id);
                else
                    std::snprintf(name, sizeof name, "0x%X@%ux.png", e.id, scale);
                cairo_surface_write_to_png(canvas.surface(), (std::filesystem::path(png_dir) / name).c_str());
            }
            drawn.push_back({&e, scale, std::move(png)});
        }
    }
    // Reserves the header and the whole directory; the PNG data is appended behind them.
    std::vector<std::uint8_t> blob(sizeof(frame::ImageDirectory) + drawn.size() * sizeof(frame::ImageEntry));
    const frame::ImageDirectory directory{frame::IMAGE_MAGIC, frame::IMAGE_FORMAT_VERSION,
                                          static_cast<std::uint32_t>(drawn.size())};
    std::memcpy(blob.data(), &directory, sizeof directory);
    // Offsets count from the start of the blob. An entry must be built before its PNG is appended,
    // because blob.size() is then where that PNG will begin: if the directory ends at 60 and the
    // first PNG has 500 bytes, the offsets are 60 and 560. blob.data() is fetched anew each time
    // since the insert may move the buffer.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Entry& e = *drawn[i].entry;
        const frame::ImageEntry entry{
            e.id,           static_cast<std::uint32_t>(e.width),     static_cast<std::uint32_t>(e.height),
            drawn[i].scale, static_cast<std::uint32_t>(blob.size()), static_cast<std::uint32_t>(drawn[i].png.size())};
        std::memcpy(blob.data() + sizeof directory + i * sizeof entry, &entry, sizeof entry);
        blob.insert(blob.end(), drawn[i].png.begin(), drawn[i].png.end());
    }
    std::ofstream out(blob_file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(blob.data()), static_cast<std::streamsize>(blob.size()));
    // File streams do not throw by default; a file that could not be opened also shows up here.
    if (!out) throw std::runtime_error(blob_file + ": cannot write");
}

// Returns 0 on success, 1 when drawing or writing threw, and 2 for a wrong argument count.
int run(int argc, char** argv, void (*draw_images)(ImageSet&)) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <blob file> [<png folder>]\n", argv[0]);
        return 2;
    }
    try {
        ImageSet images;
        draw_images(images);
        // The folder must exist before write() puts files in it; one that already exists is
        // accepted.
        if (argc == 3) std::filesystem::create_directories(argv[2]);
        images.write(argv[1], argc == 3 ? argv[2] : "");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}

}  // namespace art

#include "host/text_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "host/conventions.h"

namespace host {
namespace {

// A text as the rule measures it, per unit of size: its advance, and how far its ink
// rises above the baseline and drops below it.
struct Shape {
    double advance = 0, rise = 0, drop = 0;
    Shape then(const Shape& next) const {
        return {advance + next.advance, std::max(rise, next.rise), std::max(drop, next.drop)};
    }
    Shape widest(const Shape& o) const {
        return {std::max(advance, o.advance), std::max(rise, o.rise), std::max(drop, o.drop)};
    }
};

// What the rule reads of a face, per unit of size: its ascent, descent and capital
// height, and the shape of each printable ASCII character (from the space). The widest,
// highest and deepest figure stands for every figure, space and sign, and the widest,
// highest and deepest character for every one beyond ASCII.
struct Measures {
    double ascent = 0, descent = 0, cap = 0;
    std::array<Shape, '~' - ' ' + 1> ascii{};
    Shape digit, other;
};

Measures measure(cairo_font_face_t* face, const cairo_font_options_t* options) {
    // Unhinted extents grow linearly with the size: read at a large one, for precision.
    constexpr double REFERENCE = 256;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, face);
    cairo_set_font_options(cr, options);
    cairo_set_font_size(cr, REFERENCE);
    Measures m;
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    m.ascent = font.ascent / REFERENCE;
    m.descent = font.descent / REFERENCE;
    cairo_text_extents_t e;
    cairo_text_extents(cr, "H", &e);
    m.cap = -e.y_bearing / REFERENCE;
    for (char c = ' '; c <= '~'; ++c) {
        const char glyph[2] = {c, '\0'};
        cairo_text_extents(cr, glyph, &e);
        Shape& shape = m.ascii[static_cast<std::size_t>(c - ' ')];
        shape.advance = e.x_advance / REFERENCE;
        if (e.height > 0) shape.rise = -e.y_bearing / REFERENCE, shape.drop = (e.y_bearing + e.height) / REFERENCE;
        m.other = m.other.widest(shape);
        if (c >= '0' && c <= '9') m.digit = m.digit.widest(shape);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    if (!(m.cap > 0)) m.cap = 0.7;  // a face without an H: a Latin face's usual
    return m;
}

// The measures of the face a string element is drawn with, read once per face (faces
// live as long as the process); each thread keeps the few it uses at hand.
const Measures& measures(const Renderer& renderer, const frame::String& s) {
    cairo_font_face_t* face = renderer.face(s);
    thread_local std::array<std::pair<cairo_font_face_t*, const Measures*>, 8> recent{};
    for (const auto& [known, m] : recent)
        if (known == face) return *m;
    static std::mutex mutex;
    static auto& all = *new std::map<cairo_font_face_t*, Measures>;
    std::lock_guard lock(mutex);
    auto it = all.find(face);
    if (it == all.end()) it = all.emplace(face, measure(face, renderer.font_options())).first;
    std::rotate(recent.rbegin(), recent.rbegin() + 1, recent.rend());
    recent.front() = {face, &it->second};
    return it->second;
}

// Characters that take one another's place in a readout as its value changes: each
// counts as the widest figure, so that the readout keeps its size.
bool readout_character(char c) { return (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '+'; }

Shape shape(const Measures& m, std::string_view text) {
    Shape shape;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= ' ' && byte <= '~') {
            const Shape& glyph = m.ascii[byte - ' '];
            shape = shape.then(readout_character(c) ? glyph.widest(m.digit) : glyph);
        } else if ((byte & 0xC0) != 0x80) {  // the first byte of a character beyond ASCII
            shape = shape.then(m.other);
        }
    }
    return shape;
}

// Characters that continue a number from one text into the next: figures and points.
bool figure(char c) { return (c >= '0' && c <= '9') || c == '.' || c == ','; }

double whole_steps(double size) { return std::floor(size / TEXT_SIZE_STEP + 1e-9) * TEXT_SIZE_STEP; }

// Where a text's ink runs down the gauge at a size, hung from the top of its box.
struct Band {
    double top, bottom;
    bool meets(const Band& o) const { return top < o.bottom && o.top < bottom; }
};
Band band(const Measures& m, const Shape& text, double y, double size) {
    return {y + (m.ascent - text.rise) * size, y + (m.ascent + text.drop) * size};
}

// The sizes a text may take: at most `full`, its capitals TEXT_CAP_SHARE of the box tall;
// at least TEXT_MIN_SIZE, or, in a box that starts above the gauge, the size that keeps
// its ink from rising out of the gauge (as far as the box's height allows).
struct Sizes {
    double least, full;
};
Sizes sizes(const Measures& m, const frame::String& s, const Shape& text) {
    double least = TEXT_MIN_SIZE;
    const double y = s.header.position.y, hang = m.ascent - text.rise;
    if (y < 0 && hang > 0) {
        const double fill = whole_steps(s.height / (m.ascent + m.descent));
        least = std::max(least, std::min(fill, std::ceil(-y / hang / TEXT_SIZE_STEP - 1e-9) * TEXT_SIZE_STEP));
    }
    return {least, std::max(least, whole_steps(TEXT_CAP_SHARE * s.height / m.cap))};
}

// Whether an image drawn after the element hides the box wholly: shown, every pixel
// opaque, and its rectangle holding the box (as a page drawn over another hides it).
bool covered(const Gauge& gauge, std::size_t index, const Box& box) {
    for (const std::uint32_t k : gauge.text_covers(index)) {
        const frame::ElementHeader& e = *gauge.elements()[k];
        if ((e.image_flags & frame::IMAGE_FLAG_HIDDEN) || gauge.states()[k].image < 0) continue;
        const Image* image = gauge.images().find(static_cast<std::uint32_t>(gauge.states()[k].image));
        if (image && box.x1 <= e.position.x + image->width() && box.y1 <= e.position.y + image->height() &&
            image->fit(1).opaque)
            return true;
    }
    return false;
}

}  // namespace

double text_size(const Renderer& renderer, const Gauge& gauge, std::size_t index, std::string_view text) {
    const auto& s = *reinterpret_cast<const frame::String*>(gauge.elements()[index]);
    if (s.size > 0) return s.size;
    const Measures& m = measures(renderer, s);
    const Shape own = shape(m, text);
    const Sizes range = sizes(m, s, own);
    const double x = s.header.position.x, y = s.header.position.y;
    const double right = std::min(x + s.width, static_cast<double>(gauge.width()));
    const double bottom = std::min(y + s.height, static_cast<double>(gauge.height()));
    // The texts shown to its right whose lines its own can meet at some size, nearest
    // first, each with its line at its own full size and the gap kept from it: a word
    // space, none where the two texts join as one number.
    const Band least = band(m, own, y, range.least), most = band(m, own, y, range.full);
    const Band reach{std::min(least.top, most.top), std::max(least.bottom, most.bottom)};
    struct Neighbour {
        double x;
        Band line;
        double gap;
    };
    std::array<Neighbour, MAX_TEXT_NEIGHBOURS> near;
    std::size_t count = 0;
    for (const std::uint32_t j : gauge.text_neighbours(index)) {
        const frame::ElementHeader& e = *gauge.elements()[j];
        const auto& o = reinterpret_cast<const frame::String&>(e);
        const double ox = e.position.x, oy = e.position.y;
        const std::string_view other = gauge.text(j);
        if ((e.image_flags & frame::IMAGE_FLAG_HIDDEN) || !reach.meets({oy, oy + o.height}) ||
            other.find_first_not_of(' ') == std::string_view::npos)
            continue;
        const Measures& om = measures(renderer, o);
        if (oy + (om.ascent - om.other.rise) * TEXT_MIN_SIZE >= reach.bottom) continue;  // a line below
        const Shape theirs = shape(om, other);
        const double full = sizes(om, o, theirs).full;
        const Band line = band(om, theirs, oy, full);
        if (!reach.meets(line) ||
            covered(gauge, j, {ox, line.top, std::min(ox + theirs.advance * full, ox + o.width), line.bottom}))
            continue;
        const bool joined = !text.empty() && figure(text.back()) && figure(other.front());
        near[count++] = {ox, line, joined ? 0.0 : m.ascii[0].advance};
    }
    // From the largest size its box and gauge allow, down.
    double start = range.full;
    if (own.advance > 0) start = std::min(start, whole_steps((right - x) / own.advance));
    start = std::min(start, whole_steps((bottom - y) / (m.ascent + own.drop)));
    for (double size = start; size > range.least; size -= TEXT_SIZE_STEP) {
        const Band line = band(m, own, y, size);
        const double end = x + own.advance * size;
        bool fits = end <= right && line.bottom <= bottom;
        for (std::size_t k = 0; fits && k < count; ++k)
            if (near[k].line.meets(line)) fits = end + near[k].gap * size <= near[k].x;
        if (fits) return size;
    }
    return range.least;
}

std::optional<Box> text_ink(const Renderer& renderer, const Gauge& gauge, std::size_t index) {
    if (index >= gauge.elements().size()) return std::nullopt;
    const frame::ElementHeader& e = *gauge.elements()[index];
    if (e.kind != frame::KIND_STRING || (e.image_flags & frame::IMAGE_FLAG_HIDDEN)) return std::nullopt;
    const auto& s = reinterpret_cast<const frame::String&>(e);
    // Only what the renderer draws.
    constexpr auto side = static_cast<std::int32_t>(MAX_IMAGE_SIDE);
    const double x = e.position.x, y = e.position.y;
    if (s.width <= 0 || s.height <= 0 || s.width > side || s.height > side || s.size > side ||
        std::fabs(x) > MAX_DRAW_OFFSET || std::fabs(y) > MAX_DRAW_OFFSET)
        return std::nullopt;
    const std::string text = renderer.shown_text(gauge, index);
    if (text.empty()) return std::nullopt;
    // Placed as the renderer places it: its baseline one ascent below the top of the box.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, renderer.face(s));
    cairo_set_font_options(cr, renderer.font_options());
    cairo_set_font_size(cr, 1.0);
    cairo_font_extents_t unit;
    cairo_font_extents(cr, &unit);
    const double size = text_size(renderer, gauge, index, text);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, text.c_str(), &ink);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    const double left = x + ink.x_bearing, top = y + unit.ascent * size + ink.y_bearing;
    const Box box{std::max(left, x), std::max(top, y), std::min(left + ink.width, x + s.width),
                  std::min(top + ink.height, y + s.height)};
    if (box.empty() || covered(gauge, index, box)) return std::nullopt;
    return box;
}

}  // namespace host

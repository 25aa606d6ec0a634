/*
 * Holds what sets the element kinds apart: the box each one covers and how it is painted. ROWS is
 * built at compile time from the kind types and looked up by kind code through kind_row(). A
 * kind's bounds() and draw() work from the same record and evaluated values; the ones that turn or
 * shift an image paint nothing when the result is not finite or not drawable. Painting goes
 * through the Painter, in gauge coordinates.
 */
#include "host/kinds.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "frame/mapping.h"
#include "paint.h"

namespace host {
namespace {

constexpr double radians(double degrees) { return degrees * M_PI / 180.0; }

bool finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// An angle in degrees, brought into [-180, 180] so that Cairo's trigonometry stays
// exact; none when it is not finite.
std::optional<double> turn(double degrees) {
    if (!std::isfinite(degrees)) return std::nullopt;
    // remainder() drops whole turns and keeps the direction: 370 becomes 10 and 190 becomes -170.
    return std::remainder(degrees, 360.0);
}

// The slot count is the size of the tuple that K::slots() returns; decltype never evaluates the
// call, so no record is needed.
template <class K>
constexpr KindRow row() {
    using Slots = decltype(K::slots(std::declval<typename K::Record&>()));
    return {K::name, sizeof(typename K::Record), std::tuple_size_v<Slots>, K::axes.size(), K::shows};
}

// Each kind's row at its code.
constexpr auto ROWS = [] {
    // The array reaches up to KIND_SPRITE, and a code that put() leaves out keeps a null name,
    // which the assertion below catches at compile time. The order of the put() calls does not
    // matter, as each row goes to its own record's code.
    std::array<KindRow, frame::KIND_SPRITE + 1> rows{};
    auto put = [&]<class K>(K) { rows[frame::kind_of<typename K::Record>] = row<K>(); };
    put(StaticImageKind{});
    put(NeedleKind{});
    put(StringKind{});
    put(SliderKind{});
    put(IconKind{});
    put(MovingImageKind{});
    put(SpriteKind{});
    return rows;
}();
static_assert(std::all_of(ROWS.begin(), ROWS.end(), [](const KindRow& r) { return r.name != nullptr; }),
              "every kind code has its kind");

// The window's box at the element's position: both parts of a windowed kind stay within it.
Box windowed(const frame::ElementHeader& h, const Evaluated& e) {
    const Image* window = e.window();
    if (!e.image || !window) return {};
    return {double(h.position.x), double(h.position.y), double(h.position.x) + window->width(),
            double(h.position.y) + window->height()};
}

}  // namespace

// Null for a code past the table; the Gauge constructor refuses such an element.
const KindRow* kind_row(std::uint32_t kind) { return kind < ROWS.size() ? &ROWS[kind] : nullptr; }

const char* kind_name(std::uint32_t kind) {
    const KindRow* r = kind_row(kind);
    return r ? r->name : "unknown";
}

// ---------------------------------------------------------------------------
// Upright images: static images, icons and sliders.

Box upright_bounds(GaugePoint at, const Evaluated& e) {
    if (!e.image) return {};
    return {at.x, at.y, at.x + e.image->width(), at.y + e.image->height()};
}

void draw_upright(const Painter& p, GaugePoint at, const Evaluated& e) {
    if (e.image) p.image(*e.image, at.x, at.y);
}

// ---------------------------------------------------------------------------
// Needles: turned about the pivot.

double NeedleKind::angle(const Record& r, double value) {
    if (!r.points) return 0.0;
    return frame::needle_angle(r.header.position, {r.points, r.point_count}, value);
}

Box NeedleKind::bounds(const Record& r, const Evaluated& e) {
    if (!e.image) return {};
    // The image's corners turned about the pivot.
    const frame::ElementHeader& h = r.header;
    // Each corner, measured from the pivot, is turned and then moved to the element's position. At
    // 90 degrees a corner at (-10, -90) goes to (90, -10), so with the pivot at (200, 200) it ends
    // at (290, 190).
    const double a = radians(angle(r, e.state.values[0]));
    const double c = std::cos(a), s = std::sin(a);
    // Starting inside out lets the first corner set all four sides.
    Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const double cx : {-h.image_offset.x * 1.0, e.image->width() - h.image_offset.x * 1.0})
        for (const double cy : {-h.image_offset.y * 1.0, e.image->height() - h.image_offset.y * 1.0}) {
            const double px = h.position.x + cx * c - cy * s, py = h.position.y + cx * s + cy * c;
            box = {std::min(box.x0, px), std::min(box.y0, py), std::max(box.x1, px), std::max(box.y1, py)};
        }
    return box;
}

void NeedleKind::draw(const Painter& p, const Record& r, const Evaluated& e) {
    const double value = e.state.values[0];
    if (!e.image || !finite({value})) return;
    // Table points far out would overflow the direction arithmetic.
    for (std::uint32_t i = 0; r.points && i < r.point_count; ++i)
        if (!drawable(frame::Point{r.points[i].x, r.points[i].y})) return;
    const std::optional<double> turned = turn(angle(r, value));
    if (!turned) return;
    cairo_t* cr = p.context();
    // Once the origin is at the pivot and turned, drawing the image at minus its offset puts the
    // pivot pixel on the origin. These transforms stay on the context after the return.
    cairo_translate(cr, r.header.position.x, r.header.position.y);
    cairo_rotate(cr, radians(*turned));
    p.image(*e.image, -r.header.image_offset.x, -r.header.image_offset.y);
}

// ---------------------------------------------------------------------------
// Strings: the text in its box.

Box StringKind::bounds(const Record& r, const Evaluated&) {
    const double x = r.header.position.x, y = r.header.position.y;
    return {x, y, x + r.width, y + r.height};
}

void StringKind::draw(const Painter& p, const Record& r, const Evaluated& e) { p.text(r, e.text, e.text_size); }

// ---------------------------------------------------------------------------
// Sliders: the image upright, shifted by the values.

GaugePoint SliderKind::at(const Record& r, const Values& v) {
    // v[0] shifts along x and v[1] along y, each with its own scale.
    return {r.header.position.x + frame::slider_offset(v[0], r.x_scale),
            r.header.position.y + frame::slider_offset(v[1], r.y_scale)};
}

Box SliderKind::bounds(const Record& r, const Evaluated& e) { return upright_bounds(at(r, e.state.values), e); }

void SliderKind::draw(const Painter& p, const Record& r, const Evaluated& e) {
    const double dx = frame::slider_offset(e.state.values[0], r.x_scale);
    const double dy = frame::slider_offset(e.state.values[1], r.y_scale);
    // The offsets are tested by themselves, before the position is added; if either is not
    // drawable, the slider is left out.
    if (e.image && drawable({dx, dy})) p.image(*e.image, r.header.position.x + dx, r.header.position.y + dy);
}

// ---------------------------------------------------------------------------
// Moving images and sprites: the moving part through its window.

Box MovingImageKind::bounds(const Record& r, const Evaluated& e) { return windowed(r.header, e); }

void MovingImageKind::draw(const Painter& p, const Record& r, const Evaluated& e) {
    const Values& v = e.state.values;
    const Image* window = e.window();
    if (!e.image || !window || !finite({v[0], v[1]})) return;
    const double dx = frame::travel_offset(v[0], r.x_min, r.x_max, window->width(), e.image->width());
    const double dy = frame::travel_offset(v[1], r.y_min, r.y_max, window->height(), e.image->height());
    if (!drawable({dx, dy})) return;  // a range too wide for arithmetic
    const double x = r.header.position.x, y = r.header.position.y;
    cairo_t* cr = p.context();
    // The clip keeps the moving part inside the window's box. It is lifted again before the window
    // image goes on top, so the moving part shows only where the window image is not opaque.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, window->width(), window->height());
    cairo_clip(cr);
    p.image(*e.image, x + dx, y + dy);
    cairo_restore(cr);
    p.image(*window, x, y);
}

Box SpriteKind::bounds(const Record& r, const Evaluated& e) { return windowed(r.header, e); }

void SpriteKind::draw(const Painter& p, const Record& r, const Evaluated& e) {
    const Values& v = e.state.values;
    const Image* window = e.window();
    const double sx = v[0] * r.x_scale, sy = v[1] * r.y_scale;
    const std::optional<double> turned = turn(v[2] * r.rotation_scale);
    if (!e.image || !window || !drawable({sx, sy}) || !turned) return;
    const double x = r.header.position.x, y = r.header.position.y;
    // Asked for before the clip and the turn change the context, while x and y are still plain
    // gauge coordinates.
    const std::optional<WindowOver> over = p.window_over(*window, x, y);
    cairo_t* cr = p.context();
    cairo_save(cr);
    cairo_rectangle(cr, x, y, window->width(), window->height());
    cairo_clip(cr);
    cairo_translate(cr, r.header.image_offset.x, r.header.image_offset.y);
    // The shift comes after the turn, so it follows the image's own axes. With sx = 10 and no turn
    // the image moves 10 to the left; turned by 90 degrees, the same shift moves it 10 down.
    cairo_rotate(cr, -radians(*turned));  // counter-clockwise on a y-down screen
    cairo_translate(cr, -sx, -sy);
    p.image(*e.image, -e.image->width() / 2.0, -e.image->height() / 2.0, over ? &*over : nullptr);
    cairo_restore(cr);
    p.image(*window, x, y);
}

}  // namespace host

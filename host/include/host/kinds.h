#pragma once
// The seven element kinds, one traits type each: its record, its name, the token slots
// the host refreshes before its callbacks, its axes (the callbacks, in the order of
// ElementState::values), the image it draws, what of its evaluation shows in the
// picture, how its pixels land, where it draws and how. Evaluation, the change test,
// drawing, dumps and the server's fingerprints all read the kinds here; `visit_kind` is
// the one switch on kind codes.
//
// How each kind is drawn (what the renderer paints, in gauge pixels):
//   - Static image: at its position. Icon: image id + k at its position (nothing when
//     the evaluation found no image for k).
//   - Needle: the image points along +x from its pivot (the image offset), turned to
//     the direction from the element position to the table point of its value,
//     interpolated linearly in value between neighbouring points the short way round,
//     and continued at the nearest segment's rate beyond the first and last points.
//   - Slider: at position + (x * x scale, y * y scale); +x right, +y down.
//   - Moving image: seen through its window (image id + 1) at the element position. At
//     an axis minimum the image's top (left) edge lies on the window's top (left)
//     edge, at the maximum its bottom (right) edge on the window's bottom (right)
//     edge, linear between, clamped outside.
//   - Sprite: the texture's centre lies on the texture-centre point; x * x scale and
//     y * y scale shift its content along the texture's own axes (positive: left, up),
//     then it turns about that point by rotation * rotation scale degrees, positive
//     counter-clockwise. Seen through its window (image id + 1) at the element position.
//   - Windows clip the moving part to their rectangle; within it their transparent
//     pixels show the moving part and all others are drawn over it.
//   - String: its text in its box (the text rules are in host/renderer.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "frame/abi.h"
#include "host/images.h"

namespace host {

// A box in gauge (or device) pixels, x0 <= x1 and y0 <= y1; empty when it has no area.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return !(x1 > x0 && y1 > y0); }
    bool meets(const Box& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
};

// A point in gauge pixels, not necessarily whole.
struct GaugePoint {
    double x = 0, y = 0;
};

// What the host made of one element at the last draw.
struct ElementState {
    std::array<double, 3> values{};  // the callbacks' results: the value, or x, y, rotation
    std::int64_t image = -1;         // the image the element draws, -1 for none
    std::uint32_t flags = 0;         // IMAGE_FLAG_HIDDEN and IMAGE_FLAG_BRIGHT as evaluated
    std::uint64_t revision = 0;      // the gauge's revision() when the element last changed
};

// An element as its gauge's last evaluation left it (Gauge::evaluated): what the kinds'
// geometry and drawing read.
struct Evaluated {
    const ElementState& state;
    const Image* image;        // the image it draws, null for none
    std::string_view text;     // a string's text
    const ImageStore& images;  // its gauge's
    std::uint32_t resource_id;
    double text_size = 0;  // a string's size, gauge pixels, as the host's text rule chose it
    // The window of a moving image or sprite: image id + 1.
    const Image* window() const { return images.find(resource_id + 1); }
};

// Farthest from the gauge's origin, in gauge pixels, that an element is drawn. With
// layout scales up to 16 and panels up to 16384 pixels, everything stays well inside
// the range of Cairo's coordinates.
inline constexpr double MAX_DRAW_OFFSET = 100000;

// Finite and no farther than MAX_DRAW_OFFSET from the origin: a place that can be drawn.
inline bool drawable(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::fabs(v) <= MAX_DRAW_OFFSET; });
}
inline bool drawable(frame::Point p) { return drawable({static_cast<double>(p.x), static_cast<double>(p.y)}); }

class Painter;  // painting images and text (host/src/paint.h)

using Values = decltype(ElementState::values);
// One of a record's callbacks: it returns one axis of the element's value.
template <class Record>
using Axis = double (*Record::*)(Record*);

// What of an element's evaluation shows in its picture: what the change test compares.
enum class Shows {
    Image,           // the image only (an icon's index only picks it)
    Text,            // the text only (a string's value is ignored)
    ImageAndValues,  // the image and the values, bit for bit (a value that stays NaN has not changed)
};

// How an element's pixels land on the picture.
enum class Lands {
    Glyphs,     // text, on whole pixels
    Upright,    // its image upright and unscaled at at(): copied pixel for pixel when that is a whole device pixel
    Resampled,  // turned, or moved by fractions: resampled wherever it is
};

// Each kind's traits type gives:
//   Record    its record (frame/abi.h)
//   name      its name, as dumps write it
//   slots     its token slots, refreshed in this order before its callbacks
//   axes      its callbacks, called in this order; each fills one of ElementState::values
//   image     the image it draws for its values (-1 for none)
//   shows     what of its evaluation shows in the picture
//   lands     how its pixels land; Upright kinds also give at(), their image's top left
//   bounds    a box holding every pixel it draws, as evaluated (drawn nowhere when not finite)
//   draw      how it is drawn, on the element's own context

// What most kinds share: the image drawn is the element's resource.
struct ImageKind {
    template <class Record>
    static std::int64_t image(const Record& r, const Values&) {
        return r.header.resource_id;
    }
};

// The box of an image drawn upright at `at`, and its drawing there (Upright kinds).
Box upright_bounds(GaugePoint at, const Evaluated& e);
void draw_upright(const Painter& p, GaugePoint at, const Evaluated& e);

// What static images and icons share: the image upright and unscaled at the position.
struct AtPosition {
    static constexpr Lands lands = Lands::Upright;
    template <class Record>
    static GaugePoint at(const Record& r, const Values&) {
        return {double(r.header.position.x), double(r.header.position.y)};
    }
    template <class Record>
    static Box bounds(const Record& r, const Evaluated& e) {
        return upright_bounds(at(r, e.state.values), e);
    }
    template <class Record>
    static void draw(const Painter& p, const Record& r, const Evaluated& e) {
        draw_upright(p, at(r, e.state.values), e);
    }
};

struct StaticImageKind : ImageKind, AtPosition {
    using Record = frame::StaticImage;
    static constexpr const char* name = "static image";
    static std::array<frame::TokenVar*, 0> slots(Record&) { return {}; }
    static constexpr std::array<Axis<Record>, 0> axes{};
    static constexpr Shows shows = Shows::Image;
};

struct NeedleKind : ImageKind {
    using Record = frame::Needle;
    static constexpr const char* name = "needle";
    static std::array<frame::TokenVar*, 1> slots(Record& r) { return {&r.var}; }
    static constexpr std::array<Axis<Record>, 1> axes{&Record::callback};
    static constexpr Shows shows = Shows::ImageAndValues;
    static constexpr Lands lands = Lands::Resampled;
    // The direction, in degrees (0 along +x, clockwise positive), it points for a value.
    static double angle(const Record& r, double value);
    static Box bounds(const Record& r, const Evaluated& e);
    static void draw(const Painter& p, const Record& r, const Evaluated& e);
};

struct StringKind {
    using Record = frame::String;
    static constexpr const char* name = "string";
    static std::array<frame::TokenVar*, 3> slots(Record& r) { return {&r.vars[0], &r.vars[1], &r.vars[2]}; }
    static constexpr std::array<Axis<Record>, 1> axes{&Record::callback};
    static std::int64_t image(const Record&, const Values&) { return -1; }
    static constexpr Shows shows = Shows::Text;
    static constexpr Lands lands = Lands::Glyphs;
    static Box bounds(const Record& r, const Evaluated& e);
    static void draw(const Painter& p, const Record& r, const Evaluated& e);
};

struct SliderKind : ImageKind {
    using Record = frame::Slider;
    static constexpr const char* name = "slider";
    static std::array<frame::TokenVar*, 2> slots(Record& r) { return {&r.x_var, &r.y_var}; }
    static constexpr std::array<Axis<Record>, 2> axes{&Record::x_callback, &Record::y_callback};
    static constexpr Shows shows = Shows::ImageAndValues;
    static constexpr Lands lands = Lands::Upright;
    static GaugePoint at(const Record& r, const Values& v);
    static Box bounds(const Record& r, const Evaluated& e);
    static void draw(const Painter& p, const Record& r, const Evaluated& e);
};

struct IconKind : AtPosition {
    using Record = frame::Icon;
    static constexpr const char* name = "icon";
    static std::array<frame::TokenVar*, 1> slots(Record& r) { return {&r.var}; }
    static constexpr std::array<Axis<Record>, 1> axes{&Record::callback};
    // Image id + k, k truncated toward zero; none for a negative k, NaN, or k at or past the count.
    static std::int64_t image(const Record& r, const Values& v) {
        const double k = v[0];
        return k > -1.0 && std::trunc(k) < r.count
                   ? static_cast<std::int64_t>(r.header.resource_id) + static_cast<std::int64_t>(k)
                   : -1;
    }
    static constexpr Shows shows = Shows::Image;
};

struct MovingImageKind : ImageKind {
    using Record = frame::MovingImage;
    static constexpr const char* name = "moving image";
    static std::array<frame::TokenVar*, 2> slots(Record& r) { return {&r.x_var, &r.y_var}; }
    static constexpr std::array<Axis<Record>, 2> axes{&Record::x_callback, &Record::y_callback};
    static constexpr Shows shows = Shows::ImageAndValues;
    static constexpr Lands lands = Lands::Resampled;
    static Box bounds(const Record& r, const Evaluated& e);
    static void draw(const Painter& p, const Record& r, const Evaluated& e);
};

struct SpriteKind : ImageKind {
    using Record = frame::Sprite;
    static constexpr const char* name = "sprite";
    static std::array<frame::TokenVar*, 3> slots(Record& r) { return {&r.x_var, &r.y_var, &r.rotation_var}; }
    static constexpr std::array<Axis<Record>, 3> axes{&Record::x_callback, &Record::y_callback,
                                                      &Record::rotation_callback};
    static constexpr Shows shows = Shows::ImageAndValues;
    static constexpr Lands lands = Lands::Resampled;
    static Box bounds(const Record& r, const Evaluated& e);
    static void draw(const Painter& p, const Record& r, const Evaluated& e);
};

static_assert(SpriteKind::axes.size() <= std::tuple_size_v<Values>, "every axis has its value");

namespace detail {
template <class Kind, class Header>
auto& record(Header& e) {
    return *frame::element_as<typename Kind::Record>(&e);
}
}  // namespace detail

// Calls f(Kind{}, record) with the element's kind traits and its record (const when the
// header is). An unknown kind, which the loader refuses, calls nothing and gives the
// result's default.
template <class Header, class F>
auto visit_kind(Header& e, F&& f) {
    switch (e.kind) {
        case frame::KIND_STATIC_IMAGE: return f(StaticImageKind{}, detail::record<StaticImageKind>(e));
        case frame::KIND_NEEDLE: return f(NeedleKind{}, detail::record<NeedleKind>(e));
        case frame::KIND_STRING: return f(StringKind{}, detail::record<StringKind>(e));
        case frame::KIND_SLIDER: return f(SliderKind{}, detail::record<SliderKind>(e));
        case frame::KIND_ICON: return f(IconKind{}, detail::record<IconKind>(e));
        case frame::KIND_MOVING_IMAGE: return f(MovingImageKind{}, detail::record<MovingImageKind>(e));
        case frame::KIND_SPRITE: return f(SpriteKind{}, detail::record<SpriteKind>(e));
        default: return decltype(f(StaticImageKind{}, detail::record<StaticImageKind>(e)))();
    }
}

// A kind's facts as data, for the code that needs no record.
struct KindRow {
    const char* name;
    std::size_t record_size;
    std::size_t slots;  // token slots: the host writes into records that have any
    std::size_t axes;
    Shows shows;
};

// The row of a kind code; null for a code no kind has.
const KindRow* kind_row(std::uint32_t kind);

// The kind's name, "unknown" for a code no kind has.
const char* kind_name(std::uint32_t kind);

}  // namespace host

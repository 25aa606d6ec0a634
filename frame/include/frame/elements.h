#pragma once
// What a module declares: token records, shared-variable links, the seven element kinds,
// the element chain and the mouse areas.
//
// Element builders take the fields a table row gives, in that row's order; the wide
// ones (sliders, moving images) take designated fields.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "frame/abi.h"
#include "frame/catalogue.h"

namespace frame {

// ---------------------------------------------------------------------------
// Token records and shared variables

// A free-standing token record that the gauge callback refreshes at every update.
struct Token : TokenVar {
    explicit constexpr Token(std::uint32_t token) : TokenVar{token, nullptr, 0, {}, {}} {}
};

// A named shared variable as a module sees it. Reads give 0 and writes are dropped
// while the link is unmade (no owner registered the name).
class Shared {
public:
    explicit constexpr Shared(SharedName name) : name_(name.text) {}

    const char* name() const { return name_; }
    SharedVarLink* link() { return &link_; }
    bool linked() const { return link_.storage != nullptr; }

    std::int32_t get() const { return link_.storage ? *link_.storage : 0; }
    void set(std::int32_t value) {
        if (link_.storage) *link_.storage = value;
    }
    operator std::int32_t() const { return get(); }
    Shared& operator=(std::int32_t value) {
        set(value);
        return *this;
    }

private:
    SharedVarLink link_{};
    const char* name_;
};

// The owner's side of a shared variable: the storage the host hands out by name.
struct OwnedShared {
    explicit constexpr OwnedShared(SharedName shared_name) : name(shared_name.text) {}
    const char* name;
    std::int32_t value = 0;
};

// A short list of pointers kept inside a declaration (links, refreshed records).
template <class T, std::size_t Capacity = 40>
class Refs {
public:
    constexpr Refs() = default;
    constexpr Refs(std::initializer_list<T*> items) {
        if (items.size() > Capacity) __builtin_trap();  // a declaration longer than the frame holds
        for (T* item : items) items_[count_++] = item;
    }
    constexpr T* const* begin() const { return items_.data(); }
    constexpr T* const* end() const { return items_.data() + count_; }
    constexpr std::size_t size() const { return count_; }

private:
    std::array<T*, Capacity> items_{};
    std::size_t count_ = 0;
};

// ---------------------------------------------------------------------------
// Elements

// A box on the gauge: where it stands and its size, in gauge pixels.
struct Box {
    Point at;
    Point size;
};

// The value range of one axis of a moving image.
struct Range {
    double min;
    double max;
};

namespace detail {
inline ElementHeader header(std::uint32_t kind, std::uint32_t image, Point position, Point image_offset = {0, 0}) {
    static const void* const no_failures[] = {nullptr};
    ElementHeader h{};
    h.kind = kind;
    h.resource_id = image;
    h.position = position;
    h.image_offset = image_offset;
    h.failures = no_failures;
    h.image_flags = IMAGE_FLAGS_DECLARED;
    return h;
}
inline TokenVar slot(std::uint32_t token) { return TokenVar{token, nullptr, 0, {}, {}}; }
}  // namespace detail

inline StaticImage static_image(std::uint32_t image, Point position = {0, 0}) {
    return StaticImage{detail::header(KIND_STATIC_IMAGE, image, position)};
}

// `pivot` is the needle's pivot on the gauge; `image_pivot` the pivot inside the image.
inline Needle needle(std::uint32_t image, Point pivot, Point image_pivot, std::span<NeedlePoint> points,
                     NeedleCallback callback, std::uint32_t token = TOKEN_NONE) {
    Needle n{};
    n.header = detail::header(KIND_NEEDLE, image, pivot, image_pivot);
    n.var = detail::slot(token);
    n.callback = callback;
    n.points = points.data();
    n.point_count = static_cast<std::uint32_t>(points.size());
    return n;
}

inline constexpr const char* ARIAL = "Arial";
inline constexpr const char* ARIAL_NARROW = "Arial Narrow";
inline constexpr std::uint32_t TEXT_FLAGS = 0x4240;

struct TextStyle {
    std::uint32_t colour;
    std::uint32_t background = 0x000000;
    const char* font = ARIAL;
    std::int32_t weight = 500;
    std::uint32_t highlight = 0x000000;
};

inline String text(Box box, TextStyle style, StringCallback callback, std::uint32_t token = TOKEN_NONE) {
    String s{};
    s.header = detail::header(KIND_STRING, NO_RESOURCE, box.at);
    s.vars[0] = detail::slot(token);
    s.vars[1] = detail::slot(TOKEN_NONE);
    s.vars[2] = detail::slot(TOKEN_NONE);
    s.callback = callback;
    s.width = box.size.x;
    s.height = box.size.y;
    s.text_colour = style.colour;
    s.background_colour = style.background;
    s.highlight_colour = style.highlight;
    s.font = style.font;
    s.weight = style.weight;
    s.charset = 1;
    s.size = 0;
    s.text_flags = TEXT_FLAGS;
    return s;
}
inline String text(Point position, Point size, TextStyle style, StringCallback callback,
                   std::uint32_t token = TOKEN_NONE) {
    return text(Box{position, size}, style, callback, token);
}

// A slider, drawn at position + (x * x_scale, y * y_scale), one row of designated fields.
struct SliderFields {
    std::uint32_t image;
    Point at;
    double x_scale = 0;
    double y_scale = 0;
    SliderCallback x_callback = nullptr;
    SliderCallback y_callback = nullptr;
    std::uint32_t x_token = TOKEN_NONE;
    std::uint32_t y_token = TOKEN_NONE;
};

inline Slider slider(const SliderFields& f) {
    Slider s{};
    s.header = detail::header(KIND_SLIDER, f.image, f.at);
    s.x_var = detail::slot(f.x_token);
    s.y_var = detail::slot(f.y_token);
    s.x_callback = f.x_callback;
    s.y_callback = f.y_callback;
    s.x_scale = f.x_scale;
    s.y_scale = f.y_scale;
    return s;
}

inline Icon icon(std::uint32_t image, Point position, std::uint32_t count, IconCallback callback,
                 std::uint32_t token = TOKEN_NONE) {
    Icon i{};
    i.header = detail::header(KIND_ICON, image, position);
    i.var = detail::slot(token);
    i.callback = callback;
    i.switch_type = 3;
    i.count = count;
    return i;
}

// A moving image seen through its window (image + 1), one row of designated fields:
//   moving_image({.image = 0x2000, .at = {10, 20}, .y = {-20, 20},
//                 .y_callback = pass_through_y<MovingImage>, .y_token = tok::PITCH})
struct MovingImageFields {
    std::uint32_t image;
    Point at;
    Range x = {0, 0};
    Range y = {0, 0};
    MovingImageCallback x_callback = nullptr;
    MovingImageCallback y_callback = nullptr;
    std::uint32_t x_token = TOKEN_NONE;
    std::uint32_t y_token = TOKEN_NONE;
};

inline MovingImage moving_image(const MovingImageFields& f) {
    MovingImage m{};
    m.header = detail::header(KIND_MOVING_IMAGE, f.image, f.at);
    m.x_var = detail::slot(f.x_token);
    m.y_var = detail::slot(f.y_token);
    m.x_callback = f.x_callback;
    m.y_callback = f.y_callback;
    m.x_min = f.x.min;
    m.x_max = f.x.max;
    m.y_min = f.y.min;
    m.y_max = f.y.max;
    return m;
}

// A sprite (texture image, window image + 1): its scales, callbacks and tokens grouped
// by axis (x, y, rotation). The rotation scale is -1 or +1 degrees per unit.
struct SpriteScales {
    double x;
    double y;
    double rotation;
};

struct SpriteCallbacks {
    SpriteCallback x = nullptr;
    SpriteCallback y = nullptr;
    SpriteCallback rotation = nullptr;
};

struct SpriteTokens {
    std::uint32_t x = TOKEN_NONE;
    std::uint32_t y = TOKEN_NONE;
    std::uint32_t rotation = TOKEN_NONE;
};

inline Sprite sprite(std::uint32_t image, Point texture_centre, SpriteScales scales, SpriteCallbacks callbacks,
                     SpriteTokens tokens = {}) {
    Sprite s{};
    s.header = detail::header(KIND_SPRITE, image, {0, 0}, texture_centre);
    s.x_var = detail::slot(tokens.x);
    s.y_var = detail::slot(tokens.y);
    s.rotation_var = detail::slot(tokens.rotation);
    s.x_callback = callbacks.x;
    s.y_callback = callbacks.y;
    s.rotation_callback = callbacks.rotation;
    s.x_scale = scales.x;
    s.y_scale = scales.y;
    s.rotation_scale = scales.rotation;
    s.texture_scale_x = 1.0f;
    s.texture_scale_y = 1.0f;
    return s;
}

// The element chain in drawing order, root first; links each element to the next.
// N is the module's element count (its enum's COUNT), so a chain that lists more or
// fewer elements than the module numbers does not compile.
template <std::size_t N>
class Chain {
public:
    template <class... Elements>
    explicit Chain(Elements&... elements) : elements_{&elements.header...} {
        static_assert(sizeof...(Elements) == N,
                      "the chain lists a different number of elements than the module numbers");
        for (std::size_t i = 0; i < N; ++i) {
            links_[i] = {i + 1 < N ? elements_[i + 1] : nullptr, nullptr};
            elements_[i]->children = i + 1 < N ? links_[i].data() : nullptr;
        }
        root_ = elements_[0];
    }
    ElementHeader** root() { return &root_; }
    std::span<ElementHeader* const> elements() const { return elements_; }

private:
    std::array<ElementHeader*, N> elements_;
    std::array<std::array<ElementHeader*, 2>, N> links_{};
    ElementHeader* root_ = nullptr;
};

// ---------------------------------------------------------------------------
// Mouse areas

struct Area {
    Rect box;
    std::int32_t cursor;
    std::uint32_t trigger;
    ClickFunction click;
};

// The gauge's area list: parent, the child areas in hit-test order, end of parent,
// end of list.
template <std::size_t N>
class MouseAreas {
public:
    template <class... Areas>
    explicit MouseAreas(Areas... areas) {
        static_assert(sizeof...(Areas) == N);
        std::size_t i = 0;
        list_[i++] = MouseArea{AREA_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr};
        ((list_[i++] = MouseArea{AREA_CHILD, areas.box, areas.cursor, 0, areas.trigger, 0, areas.click, nullptr}), ...);
        list_[i++] = MouseArea{AREA_END_OF_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr};
        list_[i++] = MouseArea{AREA_END_OF_LIST, {0, 0, 0, 0}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr};
    }
    MouseArea* list() { return list_.data(); }

private:
    std::array<MouseArea, N + 3> list_{};
};
template <class... Areas>
MouseAreas(Areas...) -> MouseAreas<sizeof...(Areas)>;

}  // namespace frame

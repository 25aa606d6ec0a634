#pragma once
// What a gauge module is written with: element and mouse-area declarations, the
// gauge-callback skeleton driven by the module's declaration, the host services, the
// click sounds and the callback idioms.
//
// A module's source declares its token records, shared-variable links, elements (in
// drawing order), mouse areas and one `frame::Module`; the frame supplies the gauge
// callback and the two exports.
#include <algorithm>
#include <array>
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
    explicit constexpr Shared(const char* name) : name_(name) {}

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

namespace detail {
inline ElementHeader header(std::uint32_t kind, std::uint32_t image, Point position,
                            Point image_offset = {0, 0}) {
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
inline Needle needle(std::uint32_t image, Point pivot, Point image_pivot,
                     std::span<NeedlePoint> points, NeedleCallback callback,
                     std::uint32_t token = TOKEN_NONE) {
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

inline String text(Point position, Point box, TextStyle style, StringCallback callback,
                   std::uint32_t token = TOKEN_NONE) {
    String s{};
    s.header = detail::header(KIND_STRING, NO_RESOURCE, position);
    s.vars[0] = detail::slot(token);
    s.vars[1] = detail::slot(TOKEN_NONE);
    s.vars[2] = detail::slot(TOKEN_NONE);
    s.callback = callback;
    s.width = box.x;
    s.height = box.y;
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

inline Slider slider(std::uint32_t image, Point position, double x_scale, double y_scale,
                     SliderCallback x_callback, SliderCallback y_callback,
                     std::uint32_t y_token = TOKEN_NONE) {
    Slider s{};
    s.header = detail::header(KIND_SLIDER, image, position);
    s.x_var = detail::slot(TOKEN_NONE);
    s.y_var = detail::slot(y_token);
    s.x_callback = x_callback;
    s.y_callback = y_callback;
    s.x_scale = x_scale;
    s.y_scale = y_scale;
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

struct Range {
    double min;
    double max;
};

inline MovingImage moving_image(std::uint32_t image, Point position, Range x, Range y,
                                MovingImageCallback x_callback, MovingImageCallback y_callback,
                                std::uint32_t x_token = TOKEN_NONE,
                                std::uint32_t y_token = TOKEN_NONE) {
    MovingImage m{};
    m.header = detail::header(KIND_MOVING_IMAGE, image, position);
    m.x_var = detail::slot(x_token);
    m.y_var = detail::slot(y_token);
    m.x_callback = x_callback;
    m.y_callback = y_callback;
    m.x_min = x.min;
    m.x_max = x.max;
    m.y_min = y.min;
    m.y_max = y.max;
    return m;
}

struct SpriteScales {
    double x;
    double y;
    double rotation;  // -1 or +1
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

inline Sprite sprite(std::uint32_t image, Point texture_centre, SpriteScales scales,
                     SpriteCallbacks callbacks, SpriteTokens tokens = {}) {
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

// The element chain in drawing order, root first. Links each element to the next.
template <std::size_t N>
class Chain {
public:
    template <class... Elements>
    explicit Chain(Elements&... elements) : elements_{&elements.header...} {
        static_assert(sizeof...(Elements) == N);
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
template <class... Elements>
Chain(Elements&...) -> Chain<sizeof...(Elements)>;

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
        ((list_[i++] = MouseArea{AREA_CHILD, areas.box, areas.cursor, 0, areas.trigger, 0,
                                 areas.click, nullptr}),
         ...);
        list_[i++] = MouseArea{AREA_END_OF_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr};
        list_[i++] = MouseArea{AREA_END_OF_LIST, {0, 0, 0, 0}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr};
    }
    MouseArea* list() { return list_.data(); }

private:
    std::array<MouseArea, N + 3> list_{};
};
template <class... Areas>
MouseAreas(Areas...) -> MouseAreas<sizeof...(Areas)>;

// ---------------------------------------------------------------------------
// The module

enum class SoundBinding { Bound, None };

// Everything a module states about its life; the frame's gauge callback runs the rest.
struct Declaration {
    ElementHeader** root = nullptr;        // Chain::root()
    MouseArea* mouse_areas = nullptr;      // MouseAreas::list()
    Refs<Shared> links = {};               // linked at initialise, in this order
    Refs<TokenVar> refreshed = {};         // refreshed at every update, in this order
    Refs<Shared> zero_at_first_draw = {};  // written 0 at the first draw
    SoundBinding sound = SoundBinding::Bound;
    void (*install)() = nullptr;           // module work at install
    void (*update)() = nullptr;            // module work after the refreshes
    void (*first_draw)() = nullptr;        // one-shot reset of the module's own state
    void (*kill)() = nullptr;              // module work at kill, after the sounds stop
};

// The one gauge of a module. Exactly one per module, at namespace scope.
class Module {
public:
    explicit Module(const Declaration& declaration);
};

// Runs the gauge callback's skeleton for one service code.
void gauge_callback(GaugeHeader* gauge, std::int32_t service, std::uint32_t extra);

// ---------------------------------------------------------------------------
// Host services and sounds, for gauge callbacks and click functions

void send_key_event(std::uint32_t event, std::uint32_t value = 0);
void register_shared_var(OwnedShared& variable);
void unregister_shared_var(const OwnedShared& variable);

enum class Sound { Click, Switch };
inline constexpr const char* CLICK_WAV = "sound\\CLICK.WAV";
inline constexpr const char* SWITCH_WAV = "sound\\SWITCH.WAV";

// Plays a click or switch sound through the sound library; silent while it is absent.
void play(Sound sound);
// Plays the click sound through the system's asynchronous file sound.
void play_system_click();

// ---------------------------------------------------------------------------
// Click functions of the recurring forms

// Event click: the event, then the sound.
template <std::uint32_t Event, Sound S = Sound::Click>
std::int32_t event_click(Point*, std::uint32_t) {
    send_key_event(Event, 0);
    play(S);
    return 0;
}

// Silent event: the event and nothing else.
template <std::uint32_t Event, std::uint32_t Value = 0>
std::int32_t silent_event(Point*, std::uint32_t) {
    send_key_event(Event, Value);
    return 0;
}

// ---------------------------------------------------------------------------
// Callback idioms

inline void set_flag(ElementHeader& h, std::uint32_t flag, bool on) {
    h.image_flags = on ? (h.image_flags | flag) : (h.image_flags & ~flag);
}

template <class E>
void bright(E* element) {
    set_flag(element->header, IMAGE_FLAG_BRIGHT, true);
}

// Visibility rule: shown while the condition holds, recomputed on every call.
template <class E>
void show_if(E* element, bool condition) {
    set_flag(element->header, IMAGE_FLAG_HIDDEN, !condition);
}
template <class E>
void hide_if(E* element, bool condition) {
    set_flag(element->header, IMAGE_FLAG_HIDDEN, condition);
}

// The value of an element's own (first) variable; 0 for an unset slot.
inline double own_value(const Needle* e) { return e->var.number(); }
inline double own_value(const Icon* e) { return e->var.number(); }
inline double own_value(const String* e) { return e->vars[0].number(); }

// Pass-through: the element's own value.
template <class E>
double pass_through(E* element) {
    return own_value(element);
}
template <class E>
double bright_pass_through(E* element) {
    bright(element);
    return own_value(element);
}

// Pass-through per axis, for sliders, moving images and sprites.
template <class E>
double pass_through_x(E* element) {
    return element->x_var.number();
}
template <class E>
double pass_through_y(E* element) {
    return element->y_var.number();
}
inline double pass_through_rotation(Sprite* element) { return element->rotation_var.number(); }
template <class E>
double bright_pass_through_x(E* element) {
    bright(element);
    return element->x_var.number();
}
template <class E>
double bright_pass_through_y(E* element) {
    bright(element);
    return element->y_var.number();
}
inline double bright_pass_through_rotation(Sprite* element) {
    bright(element);
    return element->rotation_var.number();
}

// A flag token: lights and annunciations count exactly 1.0 alone.
inline bool is_on(const TokenVar& flag) { return flag.number() == 1.0; }

// The relative-angle rule of the heading displays: where a target direction stands
// on a rose turned to the heading, 0 at the top.
inline double relative_angle(double target, double heading) {
    const double angle = target + 360.0 - heading;
    return angle > 359.0 ? angle - 360.0 : angle;
}

// Writes printf-formatted text into the element's text buffer, bounded by its size.
// A format of a label followed by a very wide number field ("N1%400.0f") gives the
// label alone.
void print(String* element, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A format as a template argument, so that a text callback reads like its table row:
// label<"N1%400.0f">.
template <std::size_t N>
struct Literal {
    char text[N];
    constexpr Literal(const char (&s)[N]) { std::copy_n(s, N, text); }
};

// A label element: bright, its format printed with its own value. A label format
// ("N1%400.0f") or a plain caption ("OFF") shows the label alone.
template <Literal Format>
double label(String* element) {
    bright(element);
    print(element, Format.text, own_value(element));
    return 0;
}

// A value passed through single precision (saturating, so no conversion overflows).
double single(double value);
// Float to 32-bit integer, truncating toward zero and saturating; NaN gives 0.
std::int32_t to_int32(double value);
// The same for unsigned words (negative values give 0).
std::uint32_t to_uint32(double value);

}  // namespace frame

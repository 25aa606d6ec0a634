#pragma once
// The callback and click idioms the gauges are written with. Each is named as the
// panel's tables name it, so a module's element table reads row by row:
//
//   callbacks  pass_through, bright_pass_through (and per axis: _x, _y, _rotation),
//              show_if / hide_if (the visibility rule), label<"N1%400.0f">,
//              label_while<"UP%400.0f", condition>, light_while, flag_light<token>,
//              unsigned_index<word>, print, power_cover<power>
//   clicks     click<event(evt::X), CLICK>, event_click<evt::X>, silent_event<evt::X>,
//              set_click<word, value, CLICK>, toggle_click<word, CLICK>
//   readouts   readout<"%4.0f">, readout<"%.1f", value, shown>, text_readout
//   conditions always, flag_on<token>
//   values     single, to_int32, to_uint32, whole_hundreds, is_on, relative_angle, nibble,
//              read_digits, radio_frequency, advance_on_deadline
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "frame/elements.h"
#include "frame/module.h"

namespace frame {

// ---------------------------------------------------------------------------
// Flags and the visibility rule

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

// ---------------------------------------------------------------------------
// Pass-through: the element's own value, 0 for an unset slot

inline double own_value(const Needle* e) { return e->var.number(); }
inline double own_value(const Icon* e) { return e->var.number(); }
inline double own_value(const String* e) { return e->vars[0].number(); }

template <class E>
double pass_through(E* element) {
    return own_value(element);
}
template <class E>
double bright_pass_through(E* element) {
    bright(element);
    return own_value(element);
}

// Per axis, for sliders, moving images and sprites.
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

// ---------------------------------------------------------------------------
// Text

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

// A label shown only while a condition holds: label_while<"UP%400.0f", pitch_up> in a
// table row, or label_while<"NAV%400.0f">(e, is_on(nav_mode)) inside a callback.
template <Literal Format>
double label_while(String* element, bool condition) {
    show_if(element, condition);
    return label<Format>(element);
}
template <Literal Format, bool (*Condition)()>
double label_while(String* element) {
    return label_while<Format>(element, Condition());
}

// ---------------------------------------------------------------------------
// Icons

// A light shown only while a condition holds, always bright; it draws its first image
// (its unset slot reads 0): light_while<gen_on> in a table row, or
// light_while(e, is_on(pitot)) inside a callback.
inline double light_while(Icon* light, bool condition) {
    bright(light);
    show_if(light, condition);
    return own_value(light);
}
template <bool (*Condition)()>
double light_while(Icon* light) {
    return light_while(light, Condition());
}

// A light on a flag token record: lit while the flag reads exactly 1.0.
template <auto& Flag>
double flag_light(Icon* light) {
    return light_while(light, is_on(Flag));
}

// An icon whose image is chosen by a state word or shared variable read as an unsigned
// word: image id + value, and no image for a negative value. Leaves the flags alone.
template <auto& Word>
double unsigned_index(Icon*) {
    return static_cast<double>(static_cast<std::uint32_t>(static_cast<std::int32_t>(Word)));
}

// ---------------------------------------------------------------------------
// The power-off cover of a display: an icon drawn last, over everything, hidden while
// the shared variable power is not 0. It shows its first image (its unset slot reads 0).

template <Shared& Power>
double hidden_while_powered(Icon* cover) {
    hide_if(cover, Power != 0);
    return own_value(cover);
}

template <Shared& Power>
Icon power_cover(std::uint32_t image, Point at = {0, 0}) {
    return icon(image, at, 2, hidden_while_powered<Power>);
}

// ---------------------------------------------------------------------------
// Click functions of the recurring forms. A click function ignores its arguments and
// returns 0; its steps run in the order written:
//
//   click<event(evt::AP_HDG), CLICK>                 event, then the click sound
//   click<CLICK, event(evt::A), event(evt::B)>       sound first, then two events
//   click<event(evt::FLAPS, 0x3000), event(evt::B)>  silent: events only
//   set_click<range, 3, CLICK>                       writes a state word or shared variable
//   set_click<mode, 1, event(evt::X), CLICK>         writes, sends, sounds
//   toggle_click<adfvor, CLICK>                      0 becomes 1, anything else 0

// One step of a click: a key event with its value, or a sound.
struct Step {
    bool is_sound;
    std::uint32_t event;
    std::uint32_t value;
    Sound sound;
};

constexpr Step event(std::uint32_t id, std::uint32_t value = 0) { return {false, id, value, Sound::Quiet}; }
constexpr Step sound_step(Sound s) { return {true, 0, 0, s}; }
inline constexpr Step CLICK = sound_step(Sound::Click);
inline constexpr Step SWITCH = sound_step(Sound::Switch);

inline void run(const Step& step) {
    if (step.is_sound)
        play(step.sound);
    else
        send_key_event(step.event, step.value);
}

template <Step... Steps>
std::int32_t click(Point*, std::uint32_t) {
    (run(Steps), ...);
    return 0;
}

// Event click: the event, then the sound.
template <std::uint32_t Event, Sound S = Sound::Click>
inline constexpr ClickFunction event_click = click<event(Event), sound_step(S)>;

// Silent event: the event and nothing else.
template <std::uint32_t Event, std::uint32_t Value = 0>
inline constexpr ClickFunction silent_event = click<event(Event, Value)>;

// State click: writes a value into a module state word or a shared variable, then runs
// its steps (usually the click sound; none for a silent state click).
template <auto& Word, auto Value, Step... Then>
std::int32_t set_click(Point*, std::uint32_t) {
    Word = Value;
    (run(Then), ...);
    return 0;
}

// Toggle click: a state word or shared variable becomes 1 if it was 0 and 0 for any
// other value, then the steps run.
template <auto& Word, Step... Then>
std::int32_t toggle_click(Point*, std::uint32_t) {
    Word = Word == 0 ? 1 : 0;
    (run(Then), ...);
    return 0;
}

// ---------------------------------------------------------------------------
// Values

// A value passed through single precision: beyond float range it becomes the infinity
// of its sign, as the conversion rounds, without an out-of-range conversion.
double single(double value);
// Float to 32-bit integer, truncating toward zero and saturating; NaN gives 0.
std::int32_t to_int32(double value);
// The same for unsigned words (negative values give 0).
std::uint32_t to_uint32(double value);

// A counter that the tick counter advances against a stored deadline: one step each
// `period` ticks, wrapping to 0 after `last`. The tick that meets the deadline exactly
// advances it, as the panel's timers compare; an update that did not see that tick
// counts the periods that have passed instead of leaving the counter standing, and a
// tick counter that went back by more than a period (a reset) sets the deadline one
// period from that tick. Ticks beyond the 32-bit range of a deadline count nothing.
void advance_on_deadline(std::int32_t& count, std::int32_t& deadline, double tick, std::int32_t period,
                         std::int32_t last);

// The whole hundreds of a value through single precision, as an altitude readout beside
// a drum of the last two digits prints them: 12345 gives 123, -250 gives -2.
double whole_hundreds(double value);

// A flag token: lights and annunciations count exactly 1.0 alone.
inline bool is_on(const TokenVar& flag) { return flag.number() == 1.0; }

// Digit n of a packed-decimal word (one digit per 4 bits, digit 0 lowest). A word that
// is not decimal gives nibbles above 9.
constexpr unsigned nibble(std::uint32_t word, int n) { return (word >> (4 * n)) & 0xFu; }

// The number a printf-formatted text of digits reads as, through single precision:
// read_digits("%u%u", 0u, 7u) is 7, the leading zero lost.
double read_digits(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A COM or NAV frequency in MHz from its packed word: 1 and the four digits, the last
// two after the point, through single precision: 0x2345 reads 123.45. A nibble above 9
// prints as its two-digit value: 0x00A0 reads 100.1 (from "100.100").
double radio_frequency(std::uint32_t word);

// The relative-angle rule of the heading displays: where a target direction stands
// on a rose turned to the heading, 0 at the top.
inline double relative_angle(double target, double heading) {
    const double angle = target + 360.0 - heading;
    return angle > 359.0 ? angle - 360.0 : angle;
}

// ---------------------------------------------------------------------------
// Readouts

// The element's own value, as a readout's row names it: readout<"%.1f", own, shown>.
struct Own {};
inline constexpr Own own;

// A condition that always holds: a readout with no visibility rule.
constexpr bool always() { return true; }

// A condition on a flag token, for a table row: while it reads exactly 1.0.
template <auto& Flag>
bool flag_on() {
    return is_on(Flag);
}

namespace detail {
template <auto& Value>
double readout_value(const String* element) {
    using V = decltype(Value);
    if constexpr (std::is_same_v<std::remove_cvref_t<V>, Own>)
        return own_value(element);
    else if constexpr (std::is_invocable_r_v<double, V>)
        return Value();
    else if constexpr (std::is_invocable_r_v<double, V, const String*>)
        return Value(element);
    else if constexpr (std::is_invocable_r_v<double, V, double>)
        return Value(own_value(element));
    else if constexpr (std::is_base_of_v<TokenVar, std::remove_cvref_t<V>>)
        return Value.number();
    else
        return static_cast<double>(Value);
}
}  // namespace detail

// A readout: bright, shown while its condition holds, its number passed through single
// precision and printed with its format. The number is, by the row's second argument:
//
//   readout<"%03.0f">                            the element's own value
//   readout<"%3.0f", whole_hundreds>             a rule on its own value: double(double)
//   readout<"%.2f", frequency>                   a rule on the element: double(const String*)
//   readout<"%4.0f", total_kg>                   a value of the module's: double()
//   readout<"POS ALT %.0f M", altitude_metres>   a module record
//   readout<": %02.0f", chrono_seconds>          a module state word
//   readout<"%.1f", own, electrical_page>        any of these, shown while a rule holds
//
// A state word, a 32-bit float or a small whole number, passes through single
// precision unchanged.
template <Literal Format, auto& Value = own, bool (*Shown)() = always>
double readout(String* element) {
    bright(element);
    show_if(element, Shown());
    print(element, Format.text, single(detail::readout_value<Value>(element)));
    return 0;
}

// Bright, the text of its own text token as it stands ("%s"): an identifier.
inline double text_readout(String* element) {
    bright(element);
    print(element, "%s", element->vars[0].text());
    return 0;
}

}  // namespace frame

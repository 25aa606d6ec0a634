// The gauge callback skeleton and the two exports every module carries.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "frame/gauge.h"
#include "frame/sound.h"

namespace frame {
namespace {

// Carries a module from its declaration through its life in the host. Constructing the Module
// stores the declaration and fills the gauge header, which the exported Linkage reaches through
// gauge_list. The host's service codes then enter gauge_callback, which runs the frame's own step
// for install, initialise, update, draw or kill together with the module's hook where one is
// declared. Host services are looked up in ImportTable at each use, so a call made while the table
// or the function is null does nothing. The rest is the text and number conversions that element
// callbacks share.
void module_init() {}
void module_deinit() {}

// Constant-initialised, so the module's own declaration (dynamic initialisation of
// another file) always finds them ready.
constinit GaugeHeader gauge_header{};
constinit GaugeHeader* const gauge_list[] = {&gauge_header, nullptr};

constinit Declaration declaration{};
constinit SoundLibrary sound;
constinit std::int32_t first_draw_done = 0;

PanelServices* services() { return ImportTable.entries[0].table; }

void initialise() {
    if (declaration.sound == SoundBinding::Bound) sound.bind_at_init();
    if (PanelServices* s = services(); s && s->link_shared_var)
        for (Shared* shared : declaration.links) s->link_shared_var(shared->link(), shared->name());
}

// Tokens are refreshed before the module's own update runs, so that hook reads this cycle's
// values.
void update() {
    if (declaration.sound == SoundBinding::Bound) sound.rebind();
    if (PanelServices* s = services(); s && s->refresh_token_var)
        for (TokenVar* var : declaration.refreshed) s->refresh_token_var(var);
    if (declaration.update) declaration.update();
}

// The flag is never cleared here, so a later initialise does not repeat the reset. Zeroing comes
// after the hook: a value the hook writes to a listed variable ends as 0.
void draw() {
    if (first_draw_done) return;
    first_draw_done = 1;
    if (declaration.first_draw) declaration.first_draw();
    for (Shared* shared : declaration.zero_at_first_draw) shared->set(0);
}

void kill() {
    if (declaration.sound == SoundBinding::Bound) {
        // Binding again first lets the stop calls work on the library as it is loaded now.
        sound.rebind();
        sound.terminate_and_release();
    }
    if (declaration.kill) declaration.kill();
}

}  // namespace

Module::Module(const Declaration& d) {
    declaration = d;
    gauge_header.header_version = GAUGE_HEADER_VERSION;
    gauge_header.name = "KARVELO";
    gauge_header.elements = d.root;
    gauge_header.width_mm = 100;
    gauge_header.mouse_areas = d.mouse_areas;
    gauge_header.callback = gauge_callback;
    // Follows the chain through each element's first child. It runs during construction, so the
    // chain must be complete before the Module is defined; elements linked later are not reached.
    for (ElementHeader* e = d.root ? *d.root : nullptr; e; e = e->children ? e->children[0] : nullptr)
        e->gauge = &gauge_header;
}

void gauge_callback(GaugeHeader*, std::int32_t service, std::uint32_t) {
    switch (service) {
        case GAUGE_SERVICE_INSTALL:
            if (declaration.install) declaration.install();
            break;
        case GAUGE_SERVICE_INIT: initialise(); break;
        case GAUGE_SERVICE_UPDATE: update(); break;
        case GAUGE_SERVICE_DRAW: draw(); break;
        case GAUGE_SERVICE_KILL: kill(); break;
        default: break;  // every other code does nothing
    }
}

// ---------------------------------------------------------------------------
// Services and sounds

void send_key_event(std::uint32_t event, std::uint32_t value) {
    if (PanelServices* s = services(); s && s->send_key_event) s->send_key_event(event, value);
}

// The host receives the address of value, so the variable has to stay in place while it is
// registered.
void register_shared_var(OwnedShared& variable) {
    if (PanelServices* s = services(); s && s->register_shared_var)
        s->register_shared_var(&variable.value, SHARED_VAR_INT32, variable.name);
}

void unregister_shared_var(const OwnedShared& variable) {
    if (PanelServices* s = services(); s && s->unregister_shared_var) s->unregister_shared_var(variable.name);
}

void play(Sound which) {
    // Must come before the choice below, which would take Quiet for the switch sound.
    if (which == Sound::Quiet) return;
    sound.play(which == Sound::Click ? CLICK_WAV : SWITCH_WAV);
}

void play_system_click() { platform::PlaySoundA(CLICK_WAV, nullptr, platform::SND_FILENAME | platform::SND_ASYNC); }

// ---------------------------------------------------------------------------
// Idioms

namespace {

// The label of a "label%400.0f" format: the text before a conversion whose field is at
// least this wide.
constexpr int LABEL_ONLY_WIDTH = 100;

// Length of the label if `format` is a label followed by a very wide field, else -1.
int label_only_length(const char* format) {
    // The first real conversion decides; "%%" is stepped over as literal text. "N1%400.0f" gives
    // 2, while "%4.0f" and "OFF" give -1. A result of 0 is a valid, empty label.
    for (const char* p = format; *p; ++p) {
        if (*p != '%') continue;
        if (p[1] == '%') {
            ++p;
            continue;
        }
        const char* q = p + 1;
        while (*q && std::strchr("-+ #0", *q)) ++q;
        const int width = static_cast<int>(std::strtol(q, nullptr, 10));
        return width >= LABEL_ONLY_WIDTH ? static_cast<int>(p - format) : -1;
    }
    return -1;
}

}  // namespace

void print(String* element, const char* format, ...) {
    if (!element->text || element->text_capacity == 0) return;
    // A label is copied straight from the format, so its arguments are never read.
    if (const int label = label_only_length(format); label >= 0) {
        std::snprintf(element->text, element->text_capacity, "%.*s", label, format);
        return;
    }
    va_list args;
    va_start(args, format);
    std::vsnprintf(element->text, element->text_capacity, format, args);
    va_end(args);
}

double single(double value) {
    constexpr double max = std::numeric_limits<float>::max();
    // Round to nearest at the top of float range: from max + half its last step the
    // value rounds to infinity (the tie goes to the even infinity), below it to max.
    constexpr double overflow = max + 0x1p103;
    // Infinities and NaN skip this branch because the cast carries them over. A finite 1e39
    // becomes infinity here, since casting it to float would be undefined.
    if (std::fabs(value) > max && std::isfinite(value)) {
        return std::fabs(value) >= overflow ? std::copysign(std::numeric_limits<double>::infinity(), value)
                                            : std::copysign(max, value);
    }
    return static_cast<double>(static_cast<float>(value));
}

double read_digits(const char* format, ...) {
    char digits[64];  // a row of nibbles prints at most two characters each
    va_list args;
    va_start(args, format);
    std::vsnprintf(digits, sizeof digits, format, args);
    va_end(args);
    return single(std::strtod(digits, nullptr));
}

// A nibble above 9 before the point adds a digit: 0xA000 reads 1100.
double radio_frequency(std::uint32_t word) {
    return read_digits("1%u%u.%u%u", nibble(word, 3), nibble(word, 2), nibble(word, 1), nibble(word, 0));
}

std::int32_t to_int32(double value) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::uint32_t to_uint32(double value) {
    if (std::isnan(value) || value <= 0.0) return 0;
    if (value >= 4294967295.0) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(value);
}

double whole_hundreds(double value) {
    const double a = single(value);
    // fmod keeps the sign of its dividend, so the result truncates toward zero: -250 leaves -50,
    // then -200 / 100 is -2.
    return single((a - std::fmod(a, 100.0)) / 100.0);
}

void advance_on_deadline(std::int32_t& count, std::int32_t& deadline, double tick, std::int32_t period,
                         std::int32_t last) {
    if (!std::isfinite(tick) || tick >= 2147483647.0 || period <= 0 || last < 0) return;
    if (tick < deadline) {
        // With period 18 and deadline 1000, tick 990 just waits, while tick 5 moves the deadline
        // to 23.
        if (deadline - tick > period) deadline = to_int32(tick + period);
        return;
    }
    // With deadline 100, period 18 and tick 140, 40 / 18 floors to 2, so 3 steps pass and the
    // deadline becomes 154. The added 1 makes a tick equal to the deadline count.
    const double steps = std::floor((tick - deadline) / period) + 1.0;
    deadline = to_int32(deadline + steps * period);
    const double cycle = last + 1.0;
    // Steps are reduced first to keep the sum small. With last 9, count 8 and 3 steps give 11,
    // which wraps to 1.
    count = static_cast<std::int32_t>(std::fmod(count + std::fmod(steps, cycle), cycle));
}

}  // namespace frame

// ---------------------------------------------------------------------------
// The exports

#define FRAME_EXPORT __attribute__((visibility("default")))

extern "C" {
// services() reads entry 0, so the panel services record must stay first.
FRAME_EXPORT frame::ImportTableRecord ImportTable = {{{frame::IMPORT_PANEL_SERVICES, nullptr}, {0, nullptr}}};
FRAME_EXPORT frame::ModuleLinkage Linkage = {frame::MODULE_ID, frame::module_init,     frame::module_deinit,
                                             {0, 0},           frame::LINKAGE_VERSION, frame::gauge_list};
}

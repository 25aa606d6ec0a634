// probe: a gauge for the tests. It reports what its host and its frame do to it: it
// counts its life-cycle calls and clicks in shared variables of its own, links two of
// the panel's variables and one that nobody registers, and declares one element of
// every animated kind and one mouse area of every trigger form (probe_layout.h).
#include "frame/gauge.h"
#include "probe_layout.h"

using namespace frame;

namespace {

// Turns what the host does to a gauge into values a test can read: counters, key events and
// printed strings. The module record at the end hands the host the life-cycle functions, the
// element chain and the mouse areas. Install registers the counters, after which they can be read
// by name, and the first draw sets the two click counters back to 0. Element callbacks read their
// own token slots or the linked variables, while the click functions count, send events, play a
// sound or write variables.
OwnedShared installs{probe::INSTALLS}, updates{probe::UPDATES}, first_draws{probe::FIRST_DRAWS}, kills{probe::KILLS},
    repeats{probe::REPEATS}, drags{probe::DRAGS}, seen_tick{probe::SEEN_TICK};
// Install walks this list, so a counter left out of it would not be registered and could not be
// read by name.
OwnedShared* const counters[] = {&installs, &updates, &first_draws, &kills, &repeats, &drags, &seen_tick};

Shared power{probe::LINKED[0]};
Shared avail{probe::LINKED[1]};
// Has no storage of another module behind it; the loader test expects it to print as 0.
Shared unregistered{probe::LINKED[2]};

// Of the three tokens, only tick has its value read here; the others are listed for the sake of
// the refresh.
Token battery_voltage{probe::REFRESHED[0]};
Token tick{probe::REFRESHED[1]};
Token master_battery{probe::REFRESHED[2]};

void install() {
    for (OwnedShared* counter : counters) register_shared_var(*counter);
    // Incremented instead of set to 1, so that a second install would show up as 2.
    ++installs.value;
}

void update() {
    ++updates.value;
    seen_tick.value = to_int32(tick.number());
}

void first_draw() {
    ++first_draws.value;
    // Clicks made before the first draw are forgotten, so a test that counts them has to run a
    // cycle first.
    repeats.value = 0;
    drags.value = 0;
}

void kill() { ++kills.value; }

// Element callbacks

double icon_index(Icon* e) {
    // The value is returned whether or not the icon is hidden, so hiding does not depend on the
    // index.
    hide_if(e, power.get() != 0);
    return own_value(e);
}
double n1_label(String* e) {
    // By printf rules the number is padded to 400 characters, 402 with the label, far more than a
    // box 30 wide is meant to show.
    print(e, "N1%400.0f", own_value(e));
    return 0;
}
double opn_label(String* e) {
    print(e, "OPN%400.0f", own_value(e));
    return 0;
}
double decimal(String* e) {
    print(e, "%3.1f", own_value(e));
    return 0;
}
double conversions(String* e) {
    const double v = own_value(e);
    // The value is read once above so that all three conversions start from the same number. Nine
    // significant digits are enough to tell any two single-precision values apart.
    print(e, "%d %u %.9g", to_int32(v), to_uint32(v), single(v));
    return 0;
}
double links(String* e) {
    print(e, "%d %d %d", power.get(), avail.get(), unregistered.get());
    return 0;
}
double long_text(String* e) {
    // The token's text goes in as an argument, not as the format, so a percent sign in it is
    // printed as it stands.
    print(e, "%s", e->vars[0].text());
    return 0;
}
double slider_x(Slider* e) { return e->x_var.number(); }
double slider_y(Slider* e) { return e->y_var.number(); }
double moving_x(MovingImage* e) { return e->x_var.number(); }
double moving_y(MovingImage* e) { return e->y_var.number(); }
double sprite_x(Sprite* e) { return e->x_var.number(); }
double sprite_y(Sprite* e) { return e->y_var.number(); }
double sprite_rotation(Sprite* e) { return e->rotation_var.number(); }

// Click functions

std::int32_t repeat_click(Point*, std::uint32_t) {
    // Counted before sending, so the event carries the number of this call: the first press after
    // the reset sends 1.
    ++repeats.value;
    send_key_event(evt::HEADING_UP, static_cast<std::uint32_t>(repeats.value));
    return 0;
}
std::int32_t drag_click(Point*, std::uint32_t) {
    ++drags.value;
    send_key_event(evt::HEADING_DOWN, static_cast<std::uint32_t>(drags.value));
    return 0;
}
std::int32_t system_sound_click(Point*, std::uint32_t) {
    play_system_click();
    return 0;
}
std::int32_t write_click(Point*, std::uint32_t) {
    // One click writes both a variable with an owner and one that nobody registered.
    avail = 2;
    unregistered = 5;
    return 0;
}

// The declaration

const TextStyle green{0x00FF00};
NeedlePoint needle_points[] = {{10, 30, 0.0, 0}, {40, 5, 180.0, 0}, {70, 30, 360.0, 0}};

StaticImage background = static_image(probe::BACKGROUND_IMAGE);
Icon cover = icon(probe::ICON_IMAGE, {0, 0}, probe::ICON_COUNT, icon_index, probe::ICON_TOKEN);
String n1 = text({10, 0}, {30, 10}, green, n1_label, probe::LABEL_TOKEN);
String opn = text({10, 10}, {30, 10}, green, opn_label, probe::LABEL_TOKEN);
String decimal_text = text({40, 0}, {30, 10}, green, decimal, probe::LABEL_TOKEN);
String conversion_text = text({40, 10}, {40, 10}, green, conversions, probe::CONVERSION_TOKEN);
// Takes no token, because its callback reads only shared variables.
String link_text = text({40, 20}, {40, 10}, green, links);
Needle pointer =
    needle(probe::NEEDLE_IMAGE, {40, 30}, {2, 2}, needle_points, bright_pass_through<Needle>, probe::NEEDLE_TOKEN);
// No x token is given although an x callback is, so slider_x reads a slot that was left unset.
Slider bug = slider({.image = probe::SLIDER_IMAGE,
                     .at = {0, 30},
                     .x_scale = 1.0,
                     .y_scale = 2.0,
                     .x_callback = slider_x,
                     .y_callback = slider_y,
                     .y_token = probe::SLIDER_Y_TOKEN});
MovingImage tape = moving_image({.image = probe::MOVING_IMAGE,
                                 .at = {60, 20},
                                 .x = {-10, 10},
                                 .y = {0, 100},
                                 .x_callback = moving_x,
                                 .y_callback = moving_y,
                                 .x_token = probe::X_TOKEN,
                                 .y_token = probe::Y_TOKEN});
Sprite ball = sprite(probe::SPRITE_IMAGE, {20, 20}, {1.0, 1.0, -1.0}, {sprite_x, sprite_y, sprite_rotation},
                     {probe::X_TOKEN, probe::Y_TOKEN, probe::ROTATION_TOKEN});
String long_string = text({0, 30}, {80, 10}, green, long_text, probe::TEXT_TOKEN);

// The order has to match the Element enumeration in probe_layout.h, since tests pick elements by
// index: LINKS is 6, and link_text is the seventh entry.
Chain<probe::ELEMENT_COUNT> chain{background, cover,   n1,  opn,  decimal_text, conversion_text,
                                  link_text,  pointer, bug, tape, ball,         long_string};

// Swapping the first two entries would give the square they share, (5,5) to (9,9), to the silent
// area.
MouseAreas mouse_areas{
    Area{probe::EVENT_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<evt::STROBE_LIGHTS_TOGGLE>},
    Area{probe::SILENT_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE,
         silent_event<evt::SPEED_BRAKE_LEVER, probe::SILENT_VALUE>},
    Area{probe::REPEAT_AREA, CURSOR_UP_ARROW, TRIGGER_LEFT_REPEAT, repeat_click},
    Area{probe::DRAG_AREA, CURSOR_HAND, TRIGGER_LEFT_DRAG, drag_click},
    Area{probe::SYSTEM_SOUND_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, system_sound_click},
    Area{probe::SWITCH_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, event_click<evt::LANDING_LIGHTS_TOGGLE, Sound::Switch>},
    Area{probe::WRITE_AREA, CURSOR_HAND, TRIGGER_LEFT_SINGLE, write_click},
};

// avail is linked but left out of the variables zeroed at the first draw, so the probe does not
// overwrite its owner's value there.
Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .links = {&power, &avail, &unregistered},
    .refreshed = {&battery_voltage, &tick, &master_battery},
    .zero_at_first_draw = {&power, &unregistered},
    .install = install,
    .update = update,
    .first_draw = first_draw,
    .kill = kill,
}};

}  // namespace

// The key events, in catalogue order. Knobs step their selection by one unit per
// event; toggles flip; the two lever events carry the position as their value.
#include "events.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frame/catalogue.h"
#include "geo.h"
#include "radio/radio.h"
#include "systems.h"

namespace aircraft_model {

namespace {

using namespace frame::evt;
using radio::Band;

// THROTTLES_TOWARD_IDLE passes this negated, so one step each way brings a lever back to where it
// was unless it met a stop.
constexpr double THRUST_STEP = 1024;   // lever units per thrust-lever event
// step_engine takes one off the count per step and tests it before doing so, so one event covers
// nine steps. A further event sets the count back to nine rather than adding to it, so a starter
// is held by events that repeat before the count runs out.
constexpr int STARTER_HOLD_TICKS = 9;  // a starter event holds the starter this long
// Metres per second in one knot, about 0.514. Dividing a speed in m/s by it gives knots: 77.2 m/s
// is about 150.
constexpr double KNOTS = 1852.0 / 3600;

void toggle(bool& flag) { flag = !flag; }

// std::clamp wants one type for all three arguments. Taking doubles here lets the table mix
// integer limits, and the unsigned event value, with double fields.
double clamped(double value, double low, double high) { return std::clamp(value, low, high); }
// Steps of a hundredth kept exact: 29.92 stays 29.92 however often it is stepped.
double hundredths(double value) { return std::round(value * 100) / 100; }

// Lateral modes exclude one another; with none, the autopilot holds the heading it has.
void lateral(State& s, bool Autopilot::*mode) {
    Autopilot& ap = s.autopilot;
    // Read before the modes are cleared, because afterwards every mode is off and a second press
    // could never switch one off. With nav on, NAV gives false and leaves no mode, while HDG gives
    // true and replaces nav with hdg.
    const bool on = !(ap.*mode);
    ap.hdg = ap.nav = ap.app = ap.bc = false;
    ap.*mode = on;
    // Refreshed on each press, also when a mode comes on, so the heading to fall back on is the
    // one at the last button press.
    ap.hold_heading = s.flight.heading;
    // A capture belongs to the approach that made it, so any change of lateral mode drops it and
    // APP pressed again starts uncaptured.
    ap.glideslope_captured = false;
}

void autopilot_button(State& s) {
    Autopilot& ap = s.autopilot;
    // Tested before the ground check, so the button can disengage in any state and only engaging
    // is refused on the ground.
    if (ap.engaged) return disengage_autopilot(s);
    if (s.flight.on_ground) return;  // the autopilot engages only in the air
    // It takes over the climb or descent the aircraft is in.
    ap.engaged = ap.yaw_damper = true;
    ap.hold_heading = s.flight.heading;
    // Metres per second become feet per minute, rounded to the hundreds that the vertical speed
    // events step by and held to their limits. A climb of 7.6 m/s is about 1496 ft/min and selects
    // 1500.
    ap.vertical_speed =
        std::clamp(std::round(s.flight.vertical_speed * geo::FEET_PER_METRE * 60 / 100) * 100, -6000.0, 6000.0);
}

// Tuning the lower (standby) row of a radio: strips 1 and 4 step the megahertz down and
// up, strips 2 and 3 the fraction.
template <std::uint32_t Radios::*word, Band band, int strip>
void tune(State& s, std::uint32_t) {
    // The radio, band and strip are template arguments, so each combination is a plain function
    // whose address fits EventEffect::act with no captured state.
    std::uint32_t& w = s.radios.*word;
    const auto f = radio::frequency(w, band);
    // A word that does not decode to a frequency of the band is left untouched.
    if (!f) return;
    const int tuned = strip == 1 || strip == 4 ? radio::step_megahertz(*f, band, strip == 1 ? -1 : 1)
                                               : radio::step_fraction(*f, band, strip == 2 ? -1 : 1);
    // If the stepped frequency has no word, the old word stays, so the radio keeps its last
    // tuning.
    w = radio::frequency_word(tuned, band).value_or(w);
}

// ADF: 10 kHz down, 0.5 kHz down, 0.5 kHz up, 10 kHz up.
template <int tenths>
void tune_adf(State& s, std::uint32_t) {
    // The ADF frequency is split over two words and is handled here in tenths of a kilohertz, so
    // the table's 100 is 10 kHz and its 5 is 0.5 kHz.
    const auto f = radio::adf_tenths({s.radios.adf, s.radios.adf_extra});
    if (!f) return;
    const radio::AdfWords w = *radio::adf_words(radio::step_adf(*f, tenths));
    // Both words come from the same result and must be stored together, or the pair would describe
    // a mixture of the old and new frequencies.
    s.radios.adf = w.middle;
    s.radios.adf_extra = w.extra;
}

// The digit counts from 0, so strip 1 passes 0 and strip 4 passes 3.
template <int digit>
void tune_transponder(State& s, std::uint32_t) {
    s.radios.transponder = radio::step_transponder(s.radios.transponder, digit);
}

// Swaps the raw words without decoding them, so it needs no band and works whatever they hold.
template <std::uint32_t Radios::*active, std::uint32_t Radios::*standby>
void exchange(State& s, std::uint32_t) {
    std::swap(s.radios.*active, s.radios.*standby);
}

// Serves any bool of Lights, which includes the pitot heat switch.
template <bool Lights::*light>
void toggle_light(State& s, std::uint32_t) {
    toggle(s.lights.*light);
}

// Both levers move by the same step but are limited one by one. A split between them is kept in
// mid-range and closes at a stop: levers at 0 and 1024 stepped down by 1024 both end at 0.
void step_levers(State& s, double step) {
    for (Engine& e : s.engines) e.lever = clamped(e.lever + step, 0, LEVER_FULL);
}

// The clock counts ticks since midnight, 18 to the second, so an hour is 64800. One day at most is
// carried either way, so the shift must stay within 24 hours. From 23:30, one hour on gives
// 1587600 ticks, less 1555200 for the day, which is 32400 or 00:30.
void shift_clock(State& s, int hours) {
    constexpr std::int64_t DAY = 24LL * 3600 * 18;
    std::int64_t t = s.clock.ticks + hours * 3600LL * 18;
    // The comma puts both assignments under the if. Days run from 1 to 31 and wrap without regard
    // to a month: 31 % 31 + 1 is 1.
    if (t >= DAY) t -= DAY, s.clock.day = s.clock.day % 31 + 1;
    // Adding 29 instead of subtracting 2 keeps the remainder from going negative: day 1 gives 30 %
    // 31 + 1 = 31, and day 2 gives 31 % 31 + 1 = 1.
    if (t < 0) t += DAY, s.clock.day = (s.clock.day + 29) % 31 + 1;
    s.clock.ticks = t;
}

// Entries must stand in ascending order of event number, because event_effect finds them by binary
// search. A new event goes in at its sorted place, not at the end.
constexpr std::array EFFECTS = std::to_array<EventEffect>({
    {STROBE_LIGHTS_TOGGLE, toggle_light<&Lights::strobe>},
    {GEAR_LEVER,
     [](State& s, std::uint32_t) {
         // On the ground the down-lock keeps the handle down.
         double& handle = s.surfaces.gear_handle;
         // A handle anywhere in the upper half of its travel counts as up and goes fully down, on
         // the ground too. Only raising it depends on being in the air.
         if (handle < LEVER_FULL / 2) handle = LEVER_FULL;
         else if (!s.flight.on_ground) handle = 0;
     }},
    {AP_BUTTON, [](State& s, std::uint32_t) { autopilot_button(s); }},
    {AUTO_FLAPS,
     [](State& s, std::uint32_t) {
         // Back to 8 from a larger setting; nothing from 8 or less.
         s.surfaces.flap_target = std::min(s.surfaces.flap_target, FLAPS_8);
     }},
    {FLAP_DETENT_8, [](State& s, std::uint32_t) { s.surfaces.flap_target = FLAPS_8; }},
    {THROTTLES_TOWARD_FULL, [](State& s, std::uint32_t) { step_levers(s, THRUST_STEP); }},
    {FLAP_DETENT_20, [](State& s, std::uint32_t) { s.surfaces.flap_target = FLAPS_20; }},
    {THROTTLES_TOWARD_IDLE, [](State& s, std::uint32_t) { step_levers(s, -THRUST_STEP); }},
    {FLAP_DETENT_45, [](State& s, std::uint32_t) { s.surfaces.flap_target = FLAPS_45; }},
    {COM1_TUNE_STRIP2, tune<&Radios::com1_standby, Band::Com, 2>},
    {COM1_TUNE_STRIP3, tune<&Radios::com1_standby, Band::Com, 3>},
    {COM1_TUNE_STRIP1, tune<&Radios::com1_standby, Band::Com, 1>},
    {COM1_TUNE_STRIP4, tune<&Radios::com1_standby, Band::Com, 4>},
    {NAV1_TUNE_STRIP2, tune<&Radios::nav1_standby, Band::Nav, 2>},
    {NAV1_TUNE_STRIP3, tune<&Radios::nav1_standby, Band::Nav, 3>},
    {NAV1_TUNE_STRIP1, tune<&Radios::nav1_standby, Band::Nav, 1>},
    {NAV1_TUNE_STRIP4, tune<&Radios::nav1_standby, Band::Nav, 4>},
    {NAV2_TUNE_STRIP2, tune<&Radios::nav2_standby, Band::Nav, 2>},
    {NAV2_TUNE_STRIP3, tune<&Radios::nav2_standby, Band::Nav, 3>},
    {NAV2_TUNE_STRIP1, tune<&Radios::nav2_standby, Band::Nav, 1>},
    {NAV2_TUNE_STRIP4, tune<&Radios::nav2_standby, Band::Nav, 4>},
    {ADF_TUNE_STRIP1, tune_adf<-100>},
    {ADF_TUNE_STRIP2, tune_adf<-5>},
    {ADF_TUNE_STRIP3, tune_adf<5>},
    {XPDR_TUNE_STRIP1, tune_transponder<0>},
    {XPDR_TUNE_STRIP2, tune_transponder<1>},
    {XPDR_TUNE_STRIP3, tune_transponder<2>},
    {XPDR_TUNE_STRIP4, tune_transponder<3>},
    {COURSE_DOWN, [](State& s, std::uint32_t) { s.autopilot.course = geo::wrap360(s.autopilot.course - 1); }},
    {COURSE_UP, [](State& s, std::uint32_t) { s.autopilot.course = geo::wrap360(s.autopilot.course + 1); }},
    {FLAP_LEVER, [](State& s, std::uint32_t value) { s.surfaces.flap_target = clamped(value, 0, FLAPS_FULL); }},
    {APP_BUTTON, [](State& s, std::uint32_t) { lateral(s, &Autopilot::app); }},
    {HDG_BUTTON, [](State& s, std::uint32_t) { lateral(s, &Autopilot::hdg); }},
    {BC_BUTTON, [](State& s, std::uint32_t) { lateral(s, &Autopilot::bc); }},
    {NAV_BUTTON, [](State& s, std::uint32_t) { lateral(s, &Autopilot::nav); }},
    {PANEL_LIGHTS_TOGGLE, toggle_light<&Lights::panel>},
    {LANDING_LIGHTS_TOGGLE, toggle_light<&Lights::landing>},
    {PARKING_BRAKE, [](State& s, std::uint32_t) { toggle(s.surfaces.parking_brake); }},
    {SPEED_BRAKE_LEVER, [](State& s, std::uint32_t value) { s.surfaces.speed_brake = clamped(value, 0, SPOILERS_FULL); }},
    {CLOCK_BUTTON_UP, [](State& s, std::uint32_t) { shift_clock(s, 1); }},
    {CLOCK_BUTTON_DOWN, [](State& s, std::uint32_t) { shift_clock(s, -1); }},
    {YD_BUTTON,
     [](State& s, std::uint32_t) {
         // The autopilot needs the yaw damper: off, it takes the autopilot with it.
         toggle(s.autopilot.yaw_damper);
         // Runs after the toggle, so it sees the new setting. Switching the damper on never
         // engages the autopilot.
         if (!s.autopilot.yaw_damper && s.autopilot.engaged) disengage_autopilot(s);
     }},
    {ALT_BUTTON, [](State& s, std::uint32_t) { toggle(s.autopilot.alt); }},
    {SPOILER_ARM_BUTTON, [](State& s, std::uint32_t) { toggle(s.surfaces.spoiler_arm); }},
    {PITOT_HEAT_TOGGLE, toggle_light<&Lights::pitot_heat>},
    {SPD_BUTTON,
     [](State& s, std::uint32_t) {
         toggle(s.autopilot.spd);
         // Speed and Mach hold exclude each other. Only switching one on clears the other, so
         // switching it off leaves neither active.
         if (s.autopilot.spd) s.autopilot.mach = false;
     }},
    {SPEED_KNOB_PUSH,
     [](State& s, std::uint32_t) {
         // Both targets to the present speed.
         s.autopilot.speed = clamped(std::round(s.flight.cas / KNOTS), 100, 340);
         // The limits match those of the Mach knob events. At a standstill the present Mach of 0
         // selects 0.40, just as the speed target becomes 100.
         s.autopilot.mach_number = clamped(hundredths(s.flight.mach), 0.40, 0.82);
     }},
    {HEADING_UP, [](State& s, std::uint32_t) { s.autopilot.heading = geo::wrap360(s.autopilot.heading + 1); }},
    {HEADING_DOWN, [](State& s, std::uint32_t) { s.autopilot.heading = geo::wrap360(s.autopilot.heading - 1); }},
    {BARO_UP, [](State& s, std::uint32_t) { s.flight.baro_setting = clamped(hundredths(s.flight.baro_setting + 0.01), 28, 31); }},
    {BARO_DOWN, [](State& s, std::uint32_t) { s.flight.baro_setting = clamped(hundredths(s.flight.baro_setting - 0.01), 28, 31); }},
    {SELECTED_ALTITUDE_UP, [](State& s, std::uint32_t) { s.autopilot.altitude = clamped(s.autopilot.altitude + 100, 0, 45000); }},
    {SELECTED_ALTITUDE_DOWN, [](State& s, std::uint32_t) { s.autopilot.altitude = clamped(s.autopilot.altitude - 100, 0, 45000); }},
    {VERTICAL_SPEED_UP,
     [](State& s, std::uint32_t) { s.autopilot.vertical_speed = clamped(s.autopilot.vertical_speed + 100, -6000, 6000); }},
    {VERTICAL_SPEED_DOWN,
     [](State& s, std::uint32_t) { s.autopilot.vertical_speed = clamped(s.autopilot.vertical_speed - 100, -6000, 6000); }},
    {SELECTED_SPEED_UP, [](State& s, std::uint32_t) { s.autopilot.speed = clamped(s.autopilot.speed + 1, 100, 340); }},
    {SELECTED_SPEED_DOWN, [](State& s, std::uint32_t) { s.autopilot.speed = clamped(s.autopilot.speed - 1, 100, 340); }},
    {SOFTKEY_PED, [](State&, std::uint32_t) {},
     "chooses a page of the multi-function display that the panel does not draw; nothing of the aircraft changes"},
    {SOFTKEY_GPS, [](State& s, std::uint32_t) { s.navigation.gps_source = true; }},
    {SOFTKEY_OVH, [](State&, std::uint32_t) {},
     "chooses a page of the multi-function display that the panel does not draw; nothing of the aircraft changes"},
    {MAC_BUTTON,
     [](State& s, std::uint32_t) {
         toggle(s.autopilot.mach);
         if (s.autopilot.mach) s.autopilot.spd = false;
     }},
    {SELECTED_MACH_UP,
     [](State& s, std::uint32_t) { s.autopilot.mach_number = clamped(hundredths(s.autopilot.mach_number + 0.01), 0.40, 0.82); }},
    {SELECTED_MACH_DOWN,
     [](State& s, std::uint32_t) { s.autopilot.mach_number = clamped(hundredths(s.autopilot.mach_number - 0.01), 0.40, 0.82); }},
    {FUEL_SELECTOR_ALL, [](State& s, std::uint32_t) { s.fuel.feed = FuelFeed::All; }},
    {FUEL_SELECTOR_LEFT, [](State& s, std::uint32_t) { s.fuel.feed = FuelFeed::Left; }},
    {FUEL_SELECTOR_RIGHT, [](State& s, std::uint32_t) { s.fuel.feed = FuelFeed::Right; }},
    {BEACON_TOGGLE, toggle_light<&Lights::beacon>},
    {TAXI_LIGHT_TOGGLE, toggle_light<&Lights::taxi>},
    {MASTER_BATTERY_TOGGLE, [](State& s, std::uint32_t) { toggle(s.electrics.battery_switch); }},
    {FD1_BUTTON, [](State& s, std::uint32_t) { toggle(s.autopilot.flight_director); }},
    {ENG1_STARTER, [](State& s, std::uint32_t) { s.engines[0].starter_ticks = STARTER_HOLD_TICKS; }},
    {ENG2_STARTER, [](State& s, std::uint32_t) { s.engines[1].starter_ticks = STARTER_HOLD_TICKS; }},
    {GENERATOR1_TOGGLE, [](State& s, std::uint32_t) { toggle(s.engines[0].generator_switch); }},
    {GENERATOR2_TOGGLE, [](State& s, std::uint32_t) { toggle(s.engines[1].generator_switch); }},
    {COM1_EXCHANGE, exchange<&Radios::com1, &Radios::com1_standby>},
    {NAV_SOURCE_TOGGLE, [](State& s, std::uint32_t) { toggle(s.navigation.gps_source); }},
    {LOGO_LIGHTS_TOGGLE, toggle_light<&Lights::logo>},
    {RECOGNITION_LIGHTS_TOGGLE, toggle_light<&Lights::recognition>},
    {WING_LIGHTS_TOGGLE, toggle_light<&Lights::wing>},
    {NAV_LIGHTS_TOGGLE, toggle_light<&Lights::navigation>},
    {COM2_TUNE_STRIP2, tune<&Radios::com2_standby, Band::Com, 2>},
    {COM2_TUNE_STRIP3, tune<&Radios::com2_standby, Band::Com, 3>},
    {COM2_TUNE_STRIP1, tune<&Radios::com2_standby, Band::Com, 1>},
    {COM2_TUNE_STRIP4, tune<&Radios::com2_standby, Band::Com, 4>},
    {COM2_EXCHANGE, exchange<&Radios::com2, &Radios::com2_standby>},
    {NAV1_EXCHANGE, exchange<&Radios::nav1, &Radios::nav1_standby>},
    {NAV2_EXCHANGE, exchange<&Radios::nav2, &Radios::nav2_standby>},
    {ADF_TUNE_STRIP4, tune_adf<100>},
    {ENG1_FUEL_VALVE, [](State& s, std::uint32_t) { s.valve_requests[0] = true; }},
    {ENG2_FUEL_VALVE, [](State& s, std::uint32_t) { s.valve_requests[1] = true; }},
});

// Stops the build when an event is added to the catalogue without an effect here. It compares only
// the counts, not the event numbers or their order.
static_assert(EFFECTS.size() == std::size(frame::event_catalogue));

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const EventEffect> event_effects() { return EFFECTS; }

// Returns null for an event that is not in the table, so callers must test the result before using
// it.
const EventEffect* event_effect(std::uint32_t event) {
    auto it = std::lower_bound(EFFECTS.begin(), EFFECTS.end(), event,
                               [](const EventEffect& e, std::uint32_t id) { return e.event < id; });
    // lower_bound gives the first entry not below the event, which may be a larger one or the end.
    // The end test has to come first, since the end must not be dereferenced.
    return it != EFFECTS.end() && it->event == event ? &*it : nullptr;
}

// The valve events only set a flag, so two presses of one engine's valve within a step count as
// one toggle.
void resolve_valve_requests(State& s) {
    auto& requests = s.valve_requests;
    // Settled before the loop so that both engines get the same answer. With valve 1 open and
    // valve 2 shut, both requests leave both open, while a request for engine 1 alone shuts its
    // valve.
    const bool both = requests[0] && requests[1];
    for (int i = 0; i < 2; ++i)
        if (requests[i]) s.engines[i].fuel_valve = both || !s.engines[i].fuel_valve;
    // Cleared so that a request acts in one step only; left set, it would flip the valve again at
    // each later call.
    requests = {};
}

}  // namespace aircraft_model

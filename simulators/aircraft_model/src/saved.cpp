// A saved flight of the model: every quantity the aircraft cannot derive from the others,
// by a name of the form "system.quantity", in the model's own units (switches and modes
// 0 or 1, the fuel feed 0 ALL, 1 left, 2 right, radio words as packed decimal numbers).
// The tick counter is not saved: it runs on.
#include "saved.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <variant>

namespace aircraft_model {

namespace {

using Ref = std::variant<double*, bool*, int*, std::int64_t*, std::uint32_t*, FuelFeed*>;

// Ties a saved name to a function that finds the quantity in whichever State it is given. A plain
// function pointer is enough because the lambdas in the table capture nothing.
struct Field {
    const char* name;
    Ref (*ref)(State& s);
};

// The member's own type picks the alternative of Ref, and with it the conversion and checks used
// later. A member of a type Ref doesn't list fails to compile, so a new kind of quantity needs an
// entry in Ref, Read and Write.
#define FIELD(name, member)                             \
    {                                                   \
        name, [](State& s) -> Ref { return &s.member; } \
    }
// The prefix must be a string literal, since it is joined to each suffix at compile time:
// "engine1" and ".n1" make "engine1.n1".
#define ENGINE(i, n)                                                                                   \
    FIELD(n ".lever", engines[i].lever), FIELD(n ".fuel_valve", engines[i].fuel_valve),                \
        FIELD(n ".generator", engines[i].generator_switch), FIELD(n ".lit", engines[i].lit),           \
        FIELD(n ".n1", engines[i].n1), FIELD(n ".n2", engines[i].n2), FIELD(n ".itt", engines[i].itt), \
        FIELD(n ".oil_temperature", engines[i].oil_temperature), FIELD(n ".oil_pressure", engines[i].oil_pressure)

// The one list behind both saving and restoring, so a quantity added here is covered in both
// directions. Its order is the order of the saved quantities. The names are the keys restore looks
// up: renaming one makes a flight saved under the old name fail as unknown.
const auto FIELDS = std::to_array<Field>({
    FIELD("flight.latitude", flight.latitude),
    FIELD("flight.longitude", flight.longitude),
    FIELD("flight.altitude", flight.altitude),
    FIELD("flight.true_airspeed", flight.tas),
    FIELD("flight.vertical_speed", flight.vertical_speed),
    FIELD("flight.heading", flight.heading),
    FIELD("flight.pitch", flight.pitch),
    FIELD("flight.bank", flight.bank),
    FIELD("flight.on_ground", flight.on_ground),
    FIELD("flight.baro_setting", flight.baro_setting),
    FIELD("flight.compass", flight.compass),
    FIELD("flight.wind_from", flight.wind_from),
    FIELD("flight.wind_speed", flight.wind_speed),
    ENGINE(0, "engine1"),
    ENGINE(1, "engine2"),
    FIELD("electrics.battery", electrics.battery_switch),
    FIELD("electrics.battery_charge", electrics.battery_charge),
    FIELD("fuel.left", fuel.left),
    FIELD("fuel.right", fuel.right),
    FIELD("fuel.centre", fuel.centre),
    FIELD("fuel.feed", fuel.feed),
    FIELD("surfaces.flap_lever", surfaces.flap_target),
    FIELD("surfaces.flaps", surfaces.flaps),
    FIELD("surfaces.gear_handle", surfaces.gear_handle),
    FIELD("surfaces.gear", surfaces.gear),
    FIELD("surfaces.speed_brake", surfaces.speed_brake),
    FIELD("surfaces.spoilers", surfaces.spoilers),
    FIELD("surfaces.spoiler_arm", surfaces.spoiler_arm),
    FIELD("surfaces.parking_brake", surfaces.parking_brake),
    FIELD("surfaces.pitch_trim", surfaces.pitch_trim),
    FIELD("surfaces.roll_trim", surfaces.roll_trim),
    FIELD("surfaces.yaw_trim", surfaces.yaw_trim),
    FIELD("lights.panel", lights.panel),
    FIELD("lights.strobe", lights.strobe),
    FIELD("lights.landing", lights.landing),
    FIELD("lights.beacon", lights.beacon),
    FIELD("lights.taxi", lights.taxi),
    FIELD("lights.navigation", lights.navigation),
    FIELD("lights.logo", lights.logo),
    FIELD("lights.wing", lights.wing),
    FIELD("lights.recognition", lights.recognition),
    FIELD("lights.pitot_heat", lights.pitot_heat),
    FIELD("autopilot.engaged", autopilot.engaged),
    FIELD("autopilot.flight_director", autopilot.flight_director),
    FIELD("autopilot.yaw_damper", autopilot.yaw_damper),
    FIELD("autopilot.hdg", autopilot.hdg),
    FIELD("autopilot.nav", autopilot.nav),
    FIELD("autopilot.app", autopilot.app),
    FIELD("autopilot.bc", autopilot.bc),
    FIELD("autopilot.alt", autopilot.alt),
    FIELD("autopilot.spd", autopilot.spd),
    FIELD("autopilot.mach", autopilot.mach),
    FIELD("autopilot.heading", autopilot.heading),
    FIELD("autopilot.course", autopilot.course),
    FIELD("autopilot.altitude", autopilot.altitude),
    FIELD("autopilot.speed", autopilot.speed),
    FIELD("autopilot.mach_number", autopilot.mach_number),
    FIELD("autopilot.vertical_speed", autopilot.vertical_speed),
    FIELD("autopilot.hold_heading", autopilot.hold_heading),
    FIELD("autopilot.glideslope_captured", autopilot.glideslope_captured),
    FIELD("radios.com1", radios.com1),
    FIELD("radios.com1_standby", radios.com1_standby),
    FIELD("radios.com2", radios.com2),
    FIELD("radios.com2_standby", radios.com2_standby),
    FIELD("radios.nav1", radios.nav1),
    FIELD("radios.nav1_standby", radios.nav1_standby),
    FIELD("radios.nav2", radios.nav2),
    FIELD("radios.nav2_standby", radios.nav2_standby),
    FIELD("radios.adf", radios.adf),
    FIELD("radios.adf_extra", radios.adf_extra),
    FIELD("radios.transponder", radios.transponder),
    FIELD("navigation.gps_source", navigation.gps_source),
    FIELD("navigation.leg", navigation.leg),
    FIELD("clock.ticks", clock.ticks),
    FIELD("clock.day", clock.day),
});

#undef FIELD
#undef ENGINE

// Brings each kind of quantity to a double, the single type a saved flight holds. Switches become
// 0 or 1 and the fuel feed its enumerator's number, the same forms Write accepts.
struct Read {
    double operator()(const double* v) const { return *v; }
    double operator()(const bool* v) const { return *v ? 1 : 0; }
    double operator()(const int* v) const { return *v; }
    double operator()(const std::int64_t* v) const { return static_cast<double>(*v); }
    double operator()(const std::uint32_t* v) const { return *v; }
    double operator()(const FuelFeed* v) const { return static_cast<double>(*v); }
};

// Whole numbers within their type's range; the fuel feed one of its three.
struct Write {
    // The number to store, with the quantity's name kept for the error message.
    double value;
    const char* name;
    [[noreturn]] void refuse() const {
        throw std::runtime_error(std::string("saved quantity ") + name + " cannot be " + std::to_string(value));
    }
    template <class Integer>
    void whole(Integer* v, double low, double high) const {
        // The range is checked before the cast, because converting a double that doesn't fit the
        // integer type is undefined. A fraction such as 2.5 differs from its floor and is refused
        // rather than cut to 2.
        if (value != std::floor(value) || value < low || value > high) refuse();
        *v = static_cast<Integer>(value);
    }
    // Real quantities have no range of their own here; restore has already turned away infinities
    // and NaN.
    void operator()(double* v) const { *v = value; }
    void operator()(bool* v) const {
        // Strictly 0 or 1: a 2 or a 0.5 is an error, not true.
        if (value != 0 && value != 1) refuse();
        *v = value == 1;
    }
    // The limit stays inside a 32-bit int, which ends near 2.147e9.
    void operator()(int* v) const { whole(v, -1e9, 1e9); }
    // Doubles hold every whole number up to 2^53, about 9.007e15, so any count within this limit
    // comes through exactly.
    void operator()(std::int64_t* v) const { whole(v, -9e15, 9e15); }
    // The upper bound is the largest 32-bit value, 2^32 - 1.
    void operator()(std::uint32_t* v) const { whole(v, 0, 4294967295.0); }
    // Goes through an int so that the enum gets the same whole-number and range check. The bounds
    // 0 and 2 must follow the enumerators if a feed is added.
    void operator()(FuelFeed* v) const {
        int feed = 0;
        whole(&feed, 0, 2);
        *v = static_cast<FuelFeed>(feed);
    }
};

}  // namespace

// Gives one name and value per entry of the table, in its order, and leaves the given state
// untouched.
Quantities saved(const State& s) {
    State read = s;  // the table reaches fields to write them too
    Quantities all;
    for (const Field& f : FIELDS) all.emplace_back(f.name, std::visit(Read{}, f.ref(read)));
    return all;
}

// Writes the quantities one by one in the order given, so the later of two with the same name
// wins, and those not listed keep the value they have in the state. Each is checked just before it
// is written: when one is refused, the exception leaves the earlier ones already stored. Values
// derived from these fields are not recomputed here.
void restore(State& s, const Quantities& quantities) {
    for (const auto& [name, value] : quantities) {
        const Field* field = nullptr;
        // A linear search through the table for each quantity; it runs to the end, which changes
        // nothing as long as the names are unique.
        for (const Field& f : FIELDS)
            if (name == f.name) field = &f;
        // An unknown name stops the restore instead of being skipped, so a misspelt quantity can't
        // pass unnoticed.
        if (!field) throw std::runtime_error("unknown saved quantity '" + name + "'");
        // Checked here for all types at once, because the writer for doubles stores whatever it
        // gets.
        if (!std::isfinite(value)) throw std::runtime_error("saved quantity " + name + " is not a number");
        // The stored type selects the matching writer. The name passed on is the table's literal,
        // which outlives the call.
        std::visit(Write{value, field->name}, field->ref(s));
    }
}

}  // namespace aircraft_model

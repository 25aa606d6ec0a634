// Panel state: owner of the panel's twenty shared variables and of the display power
// rule. Draws only its small background and has no mouse areas.
#include "frame/gauge.h"

using namespace frame;

namespace {

// The shared variables, in registration order.
OwnedShared apu{var::APU}, display{var::DISPLAY}, rose{var::ROSE}, adfvor{var::ADFVOR}, time4{var::TIME4},
    time5{var::TIME5}, apupower{var::APUPOWER}, hdgperiod{var::HDGPERIOD}, hdgdisplay{var::HDGDISPLAY},
    time7{var::TIME7}, disppfd{var::DISPPFD}, disphsi{var::DISPHSI}, dispeicas{var::DISPEICAS}, range{var::RANGE},
    avail{var::AVAIL}, timer{var::TIMER}, pumpa{var::PUMPA}, pumpb{var::PUMPB}, power{var::POWER},
    electric{var::ELECTRIC};

OwnedShared* const registration_order[] = {&apu,       &display,    &rose,  &adfvor,  &time4,   &time5,     &apupower,
                                           &hdgperiod, &hdgdisplay, &time7, &disppfd, &disphsi, &dispeicas, &range,
                                           &avail,     &timer,      &pumpa, &pumpb,   &power,   &electric};

// Zeroed at the first draw, in this order; power is left to the next update.
OwnedShared* const zeroed_at_first_draw[] = {&display,   &rose,      &adfvor,     &apu,   &time4,   &time5,
                                             &apupower,  &hdgperiod, &hdgdisplay, &time7, &disppfd, &disphsi,
                                             &dispeicas, &range,     &avail,      &timer, &pumpa,   &pumpb};

Token battery_voltage{tok::BATTERY_VOLTAGE};
Token master_battery{tok::MASTER_BATTERY};

std::int32_t source_available = 0;

void install() {
    for (OwnedShared* variable : registration_order) register_shared_var(*variable);
}

// Power needs the master battery switch exactly on and a source: more than 17 volts
// on the battery, or the APU running and available.
void update() {
    source_available = battery_voltage.number() > 17.0 || avail.value == 2 ? 1 : 0;
    power.value = source_available == 1 && master_battery.number() == 1.0 ? 1 : 0;
}

void first_draw() {
    for (OwnedShared* variable : zeroed_at_first_draw) variable->value = 0;
    send_key_event(evt::ENG1_FUEL_VALVE, 0);
    send_key_event(evt::ENG2_FUEL_VALVE, 0);
    electric.value = 0;
}

void kill() {
    for (OwnedShared* variable : registration_order) unregister_shared_var(*variable);
}

StaticImage background = static_image(0x100);
Chain<1> chain{background};
MouseAreas mouse_areas{};

Module module{{
    .root = chain.root(),
    .mouse_areas = mouse_areas.list(),
    .refreshed = {&battery_voltage, &master_battery},
    .install = install,
    .update = update,
    .first_draw = first_draw,
    .kill = kill,
}};

}  // namespace

# The regional twin's own systems, for the external panel: electrics, oil, fuel valves,
# warnings, the panel's autopilot modes on FlightGear's generic autopilot, the panel's
# buttons (counters under /regional-twin/panel/) and the texts the binary record carries
# as numbers. Runs at 18 Hz.

var p = func(path) { props.globals.getNode(path, 1); };
var flag = func(path) { getprop(path) ? 1 : 0; };
var clamp = func(v, lo, hi) { v < lo ? lo : (v > hi ? hi : v); };

# Up to seven 7-bit characters in one number, the first highest: what the link decodes.
var pack_text = func(text) {
    if (text == nil) text = "";
    text = "" ~ text;
    var v = 0;
    for (var i = 0; i < 7; i += 1)
        v = v * 128 + (i < size(text) ? clamp(text[i], 0, 127) : 0);
    return v;
};

# --- autopilot modes onto the generic autopilot's locks ---
var ap = "/regional-twin/autopilot/";
var lateral_modes = ["hdg", "nav", "app", "bc"];

# APP follows the glideslope once captured. The receiver's climb rate for it starts far off
# and settles a few seconds after the glideslope comes into range: until it reads a sane
# rate the vertical speed is held; once captured, only the autopilot off, leaving APP or
# the range lets go (an autopilot engaged again well off the path must not dive for it).
var gs_captured = 0;
var glideslope_captured = func {
    if (!getprop(ap ~ "engaged") or !getprop(ap ~ "app") or !getprop("/instrumentation/nav[0]/gs-in-range"))
        gs_captured = 0;
    else {
        # From below or on the path: a descent no steeper than the receiver could settle on.
        var rate = getprop("/instrumentation/nav[0]/gs-rate-of-climb") or 0;
        if (rate > -40 and rate < 5) gs_captured = 1;
    }
    return gs_captured;
};

# Disengaged, the autopilot leaves the ailerons centred (it holds them, no yoke on the
# panel does); the trim stays where it was, so the aircraft flies on as it was trimmed.
var was_engaged = 0;
var apply_locks = func {
    var on = getprop(ap ~ "engaged");
    if (was_engaged and !on) setprop("/controls/flight/aileron", 0);
    was_engaged = on;
    var heading = "wing-leveler";
    var altitude = "pitch-hold";
    var speed = "";
    if (getprop(ap ~ "hdg")) heading = "dg-heading-hold";
    if (getprop(ap ~ "nav") or getprop(ap ~ "app") or getprop(ap ~ "bc")) heading = "nav1-hold";
    if (getprop(ap ~ "alt")) altitude = "altitude-hold";
    elsif (glideslope_captured()) altitude = "gs1-hold";
    else altitude = "vertical-speed-hold";
    if (getprop(ap ~ "spd")) speed = "speed-with-throttle";
    if (getprop(ap ~ "mach")) speed = "mach-with-throttle";
    setprop("/autopilot/locks/heading", on ? heading : "");
    setprop("/autopilot/locks/altitude", on ? altitude : "");
    setprop("/autopilot/locks/speed", speed);
    setprop(ap ~ "autothrottle", speed != "");
};

var lateral = func(mode) {
    var was = getprop(ap ~ mode);
    foreach (var m; lateral_modes) setprop(ap ~ m, 0);
    setprop(ap ~ mode, !was);
    apply_locks();
};

var toggle = func(path) { setprop(path, !getprop(path)); };

var buttons = {
    "ap-button": func {
        if (getprop(ap ~ "engaged")) setprop(ap ~ "engaged", 0);
        elsif (!getprop("/gear/gear[0]/wow")) {
            setprop(ap ~ "engaged", 1);
            setprop(ap ~ "yaw-damper", 1);
            setprop("/autopilot/settings/vertical-speed-fpm",
                    math.round(getprop("/velocities/vertical-speed-fps") * 0.6) * 100);
        }
        apply_locks();
    },
    "hdg-button": func { lateral("hdg"); },
    "nav-button": func { lateral("nav"); },
    "app-button": func { lateral("app"); },
    "bc-button": func { lateral("bc"); },
    "alt-button": func { toggle(ap ~ "alt"); apply_locks(); },
    "spd-button": func { toggle(ap ~ "spd"); if (getprop(ap ~ "spd")) setprop(ap ~ "mach", 0); apply_locks(); },
    "mach-button": func { toggle(ap ~ "mach"); if (getprop(ap ~ "mach")) setprop(ap ~ "spd", 0); apply_locks(); },
    "yd-button": func {
        toggle(ap ~ "yaw-damper");
        if (!getprop(ap ~ "yaw-damper")) setprop(ap ~ "engaged", 0);
        apply_locks();
    },
    "fd-button": func { toggle(ap ~ "flight-director"); },
    "speed-knob-push": func {
        setprop("/autopilot/settings/target-speed-kt", clamp(math.round(getprop("/velocities/airspeed-kt")), 100, 340));
        setprop("/autopilot/settings/target-mach", clamp(math.round(getprop("/velocities/mach") * 100) / 100, 0.4, 0.82));
    },
    # Back to 8 from a larger setting.
    "auto-flaps": func {
        if (getprop("/controls/flight/flaps") > 8 / 45) setprop("/controls/flight/flaps", 8 / 45);
    },
};

# A counter the panel adds to is one press per step.
var counted = {};
foreach (var name; keys(buttons)) {
    (func(name) {
        var path = "/regional-twin/panel/" ~ name;
        setprop(path, 0);
        counted[name] = 0;
        setlistener(path, func(n) {
            var v = n.getValue() or 0;
            while (counted[name] < v) { counted[name] += 1; buttons[name](); }
            counted[name] = v;
        }, 0, 0);
    })(name);
}

# Starters hold while pressed: each press keeps the starter engaged a little longer.
var starter_until = [0, 0];
var valve_requests = [0, 0];
for (var i = 0; i < 2; i += 1) {
    (func(i) {
        setprop("/regional-twin/panel/starter[" ~ i ~ "]", 0);
        setprop("/regional-twin/panel/fuel-valve[" ~ i ~ "]", 0);
        setlistener("/regional-twin/panel/starter[" ~ i ~ "]", func { starter_until[i] = getprop("/sim/time/elapsed-sec") + 0.6; }, 0, 0);
        setlistener("/regional-twin/panel/fuel-valve[" ~ i ~ "]", func { valve_requests[i] = 1; }, 0, 0);
    })(i);
}
setprop("/regional-twin/panel/fuel-selector", 0);
setprop("/regional-twin/panel/clock-hours", 0);
# The panel's Reset: back to the start FlightGear was given; the link gives the new start
# the panel's start-up events again.
setprop("/regional-twin/panel/reset", 0);
setlistener("/regional-twin/panel/reset", func { fgcommand("reset"); }, 0, 0);
var clock_hours = 0;
setlistener("/regional-twin/panel/clock-hours", func(n) {
    var v = n.getValue() or 0;
    setprop("/sim/time/warp", (getprop("/sim/time/warp") or 0) + (v - clock_hours) * 3600);
    clock_hours = v;
}, 0, 0);

# --- the engines ---
# YASim's jets never stop: without fuel they still idle. So the engines the panel sees are
# kept here: off, turned by the starter, lit (the starter turning them past 20 % N2 with
# the fuel valve open) and running up to the flight model's speeds. The flight model gets
# the thrust lever only while its engine is lit, and idles, giving no thrust, otherwise.
var lit = [0, 0];
var at_model_speed = [0, 0];
var LIGHT_OFF_N2 = 20;
var CRANK = {n1: 8, n2: 26};
var ambient_degf = func { (getprop("/environment/temperature-degc") or 15) * 1.8 + 32; };
var engine_update = func(i, valve, starting, dt) {
    var fdm = "/engines/engine[" ~ i ~ "]/";
    var e = "/regional-twin/engines/engine[" ~ i ~ "]/";
    var n2 = getprop(e ~ "n2") or 0;
    if (!valve) lit[i] = 0;
    elsif (starting and n2 >= LIGHT_OFF_N2) lit[i] = 1;
    var target = lit[i] ? {n1: getprop(fdm ~ "n1") or 0, n2: getprop(fdm ~ "n2") or 0}
               : (starting ? CRANK : {n1: 0, n2: 0});
    # Lighting up and running down take a few seconds; a running engine follows the model.
    var tau = lit[i] ? (n2 > 50 ? 0.3 : 5) : (starting ? 5 : 8);
    var k = clamp(dt / tau, 0, 1);
    if (at_model_speed[i] and target.n2 > 0) { k = 1; at_model_speed[i] = 0; }
    foreach (var n; ["n1", "n2"])
        setprop(e ~ n, (getprop(e ~ n) or 0) + (target[n] - (getprop(e ~ n) or 0)) * k);
    var egt = getprop(e ~ "egt-degf") or ambient_degf();
    var egt_target = lit[i] ? (getprop(fdm ~ "egt-degf") or 0) : ambient_degf();
    setprop(e ~ "egt-degf", egt + (egt_target - egt) * k);
    setprop(e ~ "fuel-flow-gph", lit[i] ? (getprop(fdm ~ "fuel-flow-gph") or 0) : 0);
    setprop(e ~ "throttle", lit[i] ? (getprop("/controls/engines/engine[" ~ i ~ "]/throttle") or 0) : 0);
    return getprop(e ~ "n2");
};

# --- initial state ---
var cold = getprop("/regional-twin/initial-state") != "approach";
foreach (var s; ["battery-switch", "engine[0]/generator", "engine[1]/generator"])
    setprop("/controls/electric/" ~ s, !cold);
for (var i = 0; i < 2; i += 1) {
    setprop("/regional-twin/fuel/valve[" ~ i ~ "]", !cold);
    setprop("/controls/engines/engine[" ~ i ~ "]/cutoff", cold);
    setprop("/regional-twin/engines/engine[" ~ i ~ "]/oil-temperature-degc", cold ? 15 : 75);
    # A flying start begins with the engines lit, at the flight model's speeds from its
    # first step on.
    lit[i] = !cold;
    at_model_speed[i] = !cold;
}
setprop("/controls/gear/brake-parking", cold ? 1 : 0);
# An in-air start resets the controls as the flight dynamics start: configure after it.
# The approach is handed over as a crew would: gear down, flaps 20, the autopilot on the
# localizer and glideslope (APP) with the speed held at 160 kt by the autothrottle.
var configure = func {
    # The heading bug and NAV1's course start on the runway, magnetic as the autopilot and
    # the displays read them: on the approach the localizer's course (given true), on the
    # ground the heading the aircraft stands at.
    var course = getprop("/orientation/heading-magnetic-deg") or 0;
    var loc_true = getprop("/regional-twin/approach/course-true-deg");
    if (!cold and loc_true != nil)
        course = loc_true - (getprop("/environment/magnetic-variation-deg") or 0);
    course = math.mod(math.round(course) + 360, 360);
    setprop("/autopilot/settings/heading-bug-deg", course);
    setprop("/instrumentation/nav[0]/radials/selected-deg", course);
    if (cold) return;
    setprop("/controls/gear/gear-down", 1);
    setprop("/controls/flight/flaps", 20 / 45);
    # Trimmed for 160 kt on a 3 degree path at that configuration.
    setprop("/controls/flight/elevator-trim", -0.35);
    for (var i = 0; i < 2; i += 1)
        setprop("/controls/engines/engine[" ~ i ~ "]/throttle", 0.22);
    setprop("/autopilot/settings/vertical-speed-fpm", -800);
    foreach (var m; ["engaged", "app", "spd", "yaw-damper", "flight-director"])
        setprop(ap ~ m, 1);
    apply_locks();
};
setprop("/autopilot/settings/target-altitude-ft", cold ? 5000 : 2000);
setprop("/autopilot/settings/target-speed-kt", 160);
setprop("/autopilot/settings/target-mach", 0.6);
foreach (var m; ["engaged", "hdg", "nav", "app", "bc", "alt", "spd", "mach", "yaw-damper", "flight-director"])
    setprop(ap ~ m, 0);
setprop("/regional-twin/spoilers/armed", 0);
setprop("/regional-twin/navigation/gps-source", 0);

# --- the systems, every frame of the panel ---
var elec = "/regional-twin/electrical/";
var update = func {
    var dt = 1 / 18;
    var now = getprop("/sim/time/elapsed-sec");
    var battery = getprop("/controls/electric/battery-switch");
    var bus = 0;
    var load = battery ? 28 : 0;
    var generators = 0;
    # Both valves asked at once (the panel's start-up pair) open both; one alone toggles.
    var both_valves = valve_requests[0] and valve_requests[1];
    for (var i = 0; i < 2; i += 1) {
        var e = "/regional-twin/engines/engine[" ~ i ~ "]/";
        var valve = getprop("/regional-twin/fuel/valve[" ~ i ~ "]");
        # The starter turns only with the bus powered.
        var starting = now < starter_until[i] and battery;
        setprop("/controls/engines/engine[" ~ i ~ "]/cutoff", !valve);
        setprop("/controls/engines/engine[" ~ i ~ "]/starter", starting);
        if (valve_requests[i]) {
            setprop("/regional-twin/fuel/valve[" ~ i ~ "]", both_valves or !valve);
            valve_requests[i] = 0;
        }
        var n2 = engine_update(i, valve, starting, dt);
        var running = lit[i] and n2 > 50;
        var psi = running ? clamp(20 + (n2 - 50) * 1.0, 0, 80) : 0;
        setprop(e ~ "oil-pressure-psi", psi);
        var t = getprop(e ~ "oil-temperature-degc") or 15;
        var target = running ? 60 + n2 * 0.3 : getprop("/environment/temperature-degc");
        setprop(e ~ "oil-temperature-degc", t + (target - t) * dt / 60);
        setprop(e ~ "vibration", running ? clamp(0.2 + n2 / 100, 0, 2.4) : 0);
        var gen_on = getprop("/controls/electric/engine[" ~ i ~ "]/generator") and running;
        var g = elec ~ "generator[" ~ i ~ "]/";
        setprop(g ~ "volts", gen_on ? 28 : 0);
        generators += gen_on;
    }
    if (battery or generators) load += 40;
    bus = generators ? 28 : (battery ? 24 : 0);
    setprop(elec ~ "bus-volts", bus);
    setprop(elec ~ "bus-amps", bus ? load : 0);
    setprop(elec ~ "load-amps", bus ? load : 0);
    setprop(elec ~ "battery-volts", battery and generators ? 27.5 : 24);
    setprop(elec ~ "battery-amps", battery ? (generators ? -5 : load) : 0);
    for (var i = 0; i < 2; i += 1)
        setprop(elec ~ "generator[" ~ i ~ "]/amps", generators and getprop(elec ~ "generator[" ~ i ~ "]/volts") ? load / generators : 0);
    setprop("/systems/electrical/outputs/nav[0]", bus);
    setprop("/systems/electrical/outputs/nav[1]", bus);
    setprop("/systems/electrical/outputs/comm[0]", bus);
    setprop("/systems/electrical/outputs/comm[1]", bus);
    setprop("/systems/electrical/outputs/adf", bus);
    setprop("/systems/electrical/outputs/dme", bus);
    setprop("/systems/electrical/outputs/transponder", bus);
    setprop("/systems/electrical/outputs/gps", bus);

    # Fuel selector: 0 both sides, 1 left, 2 right; the centre tank feeds both.
    var sel = getprop("/regional-twin/panel/fuel-selector") or 0;
    setprop("/consumables/fuel/tank[0]/selected", sel != 2);
    setprop("/consumables/fuel/tank[1]/selected", sel != 1);

    # Warnings: oil pressure of a running engine, low fuel, configuration, overspeed.
    var low_oil = 0;
    for (var i = 0; i < 2; i += 1)
        low_oil = low_oil or (getprop("/regional-twin/engines/engine[" ~ i ~ "]/n2") > 50 and getprop("/regional-twin/engines/engine[" ~ i ~ "]/oil-pressure-psi") < 25);
    setprop("/regional-twin/warnings/oil-pressure", low_oil);
    setprop("/regional-twin/warnings/low-fuel", (getprop("/consumables/fuel/total-fuel-lbs") or 0) < 1500);
    var wow = getprop("/gear/gear[0]/wow");
    setprop("/regional-twin/warnings/configuration",
            wow and getprop("/controls/engines/engine[0]/throttle") > 0.6 and (getprop("/controls/flight/flaps") < 0.1 or getprop("/controls/gear/brake-parking") > 0.5));
    setprop("/regional-twin/warnings/overspeed", getprop("/velocities/airspeed-kt") > 320 or getprop("/velocities/mach") > 0.78);

    # Ground spoilers: armed, on the ground with the levers at idle, they rise.
    if (getprop("/regional-twin/spoilers/armed") and wow and getprop("/controls/engines/engine[0]/throttle") < 0.05)
        setprop("/controls/flight/spoilers", 1);

    # Air data and navigation the record carries.
    var sat = getprop("/environment/temperature-degc") or 15;
    var mach = getprop("/velocities/mach") or 0;
    setprop("/regional-twin/air/total-temperature-degc", (sat + 273.15) * (1 + 0.2 * mach * mach) - 273.15);
    var hdg = getprop("/orientation/heading-deg") or 0;
    var brg = getprop("/instrumentation/nav[1]/heading-deg");
    setprop("/regional-twin/navigation/vor2-relative-bearing-deg",
            brg == nil ? 0 : math.mod(brg - hdg + 720, 360));
    setprop("/regional-twin/navigation/waypoint-valid", getprop("/autopilot/route-manager/active") ? 1 : 0);
    setprop("/regional-twin/text/nav1-ident", pack_text(getprop("/instrumentation/nav[0]/nav-id")));
    setprop("/regional-twin/text/waypoint-ident", pack_text(getprop("/instrumentation/gps/wp/wp[1]/ID")));

    # Flight director: the bank and pitch it asks for, in FlightGear's signs (right wing
    # down, nose up): the bank toward the heading bug, a pitch toward the selected
    # altitude. The display compares them with the present attitude itself.
    var fd = getprop(ap ~ "flight-director");
    var bug_error = math.mod((getprop("/autopilot/settings/heading-bug-deg") or 0) - (getprop("/orientation/heading-magnetic-deg") or 0) + 540, 360) - 180;
    setprop(ap ~ "fd-bank-deg", fd ? clamp(bug_error * 1.5, -25, 25) : 0);
    var alt_error = (getprop("/autopilot/settings/target-altitude-ft") or 0) - (getprop("/instrumentation/altimeter/indicated-altitude-ft") or 0);
    setprop(ap ~ "fd-pitch-deg", fd ? clamp(alt_error / 200, -10, 10) + 2 : 0);
    if (getprop(ap ~ "engaged")) apply_locks();
};

var timer = maketimer(1 / 18, update);
timer.simulatedTime = 1;
setlistener("/sim/signals/fdm-initialized", func { configure(); timer.start(); }, 1, 0);
print("regional-twin: systems running (" ~ (cold ? "cold and dark" : "approach") ~ ")");

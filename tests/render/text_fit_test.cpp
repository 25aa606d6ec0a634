// The host's text rule on the default cockpit: in each of its canonical states no text's
// ink leaves its gauge or its box, and no two texts' ink overlap (in panel pixels, so
// gauges laid over others count too), but for the places tabled below, where the declared
// boxes leave too little room even at the smallest size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft_model/aircraft_model.h"
#include "host/layout.h"
#include "host/script.h"
#include "host/text_fit.h"
#include "panel_test.h"

namespace {

namespace tok = frame::tok;

// The default cockpit with the aircraft model behind it.
struct Cockpit {
    explicit Cockpit(const char* state) : model(tokens, state) {
        panel.attach_sound_library(panel_test::sound_library);
        view.load(PANEL_SOURCE_DIR "/layouts/cockpit.toml");
        panel.start();
        panel.set_simulator(model);
        panel.cycle(2);
    }
    void click(const char* module, frame::Point at) {
        EXPECT_TRUE(panel.press(*panel.find(module), at)) << module << " has no area at " << at.x << "," << at.y;
        panel.release();
    }
    host::TokenStore tokens;
    aircraft_model::AircraftModel model;
    host::Panel panel{tokens};
    host::Renderer renderer;
    std::ostringstream err;
    host::PanelView view{panel, renderer, PANEL_MODULE_DIR, err};
};

constexpr frame::Point BATTERY_KNOB{24, 131};  // electrical panel
constexpr frame::Point PAGE_TOGGLE{110, 150};  // multi-function display: fuel or electrical page

// Cruise brought down to an ILS approach through the model's own inputs: 8 nautical miles
// out on the runway 27 localiser at 2900 ft and 160 kt, gear down, flaps 20, the approach
// and speed modes on, landing and taxi lights on.
const std::pair<std::uint32_t, double> APPROACH[] = {
    {tok::AIRSPEED, 160},
    {tok::HEADING, 270},
    {tok::COMPASS_HEADING, 270},
    {tok::GEAR_HANDLE, 16384},
    {tok::GEAR_POSITION, 16383},
    {tok::FLAP_POSITION, 10922},
    {tok::NAV_MODE, 0},
    {tok::ALT_MODE, 0},
    {tok::MACH_MODE, 0},
    {tok::APP_MODE, 1},
    {tok::SPD_MODE, 1},
    {tok::SELECTED_SPEED, 160},
    {tok::SELECTED_ALTITUDE, 3000},
    {tok::LANDING_LIGHTS, 1},
    {tok::TAXI_LIGHTS, 1},
};
void fly_approach(Cockpit& c) {
    constexpr double LATITUDE = 48.25, LONGITUDE = 10.9663;  // 8 NM east of the threshold
    c.tokens.set_number(tok::LATITUDE, LATITUDE * 40007000.0 / 360);
    c.tokens.set_number(tok::LONGITUDE, LONGITUDE * 281474976710656.0 / 360);
    c.tokens.set_number(tok::ALTITUDE, 2900);
    c.panel.cycle();  // down there first, so that the airspeed is taken there
    for (const auto& [token, value] : APPROACH) c.tokens.set_number(token, value);
    c.tokens.set_packed(tok::NAV1_FREQUENCY, 0x1030);  // the localiser
    c.panel.cycle(18);
}

struct State {
    const char* name;
    const char* model_state;
    std::function<void(Cockpit&)> make;
};

const State CANONICAL[] = {
    {"cold and dark, battery on", "cold-and-dark",
     [](Cockpit& c) {
         c.click("electrical_panel", BATTERY_KNOB);
         c.panel.cycle(3);
     }},
    {"cruise", "cruise", [](Cockpit& c) { c.panel.cycle(3); }},
    {"approach", "cruise", fly_approach},
    // The approach by night: panel lights on, the electrical page on the multi-function
    // display, everything not lit dimmed.
    {"night", "cruise",
     [](Cockpit& c) {
         fly_approach(c);
         c.tokens.set_number(tok::PANEL_LIGHTS, 1);
         c.click("mfd_display", PAGE_TOGGLE);
         c.panel.cycle(3);
         c.view.options.night = true;
     }},
};

// Places where the declared box leaves a text too little room even at TEXT_MIN_SIZE:
// drawn there, it runs a little past its gauge's edge and is cut by it.
struct Cut {
    const char* module;
    std::size_t element;
    const char* text;
    const char* numbers;
};
const Cut CUT_BY_THE_GAUGE[] = {
    {"range_selector", 2, "400",
     "its box starts 9 px from the gauge's right edge; \"400\" at 6 px advances 10.0 px, its ink 9.7 px"},
    {"range_selector", 8, "RANGE",
     "its box starts 5 px above the gauge's bottom edge; at 6 px its baseline lies 5.4 px below the box's top"},
};
const Cut* cut_by_the_gauge(const std::string& module, std::size_t element) {
    for (const Cut& c : CUT_BY_THE_GAUGE)
        if (module == c.module && element == c.element) return &c;
    return nullptr;
}

// A text's ink, in its gauge's pixels and in the panel's.
struct Ink {
    const host::Gauge* gauge;
    std::size_t element;
    host::Box box, on_panel;
    std::string what() const {
        return gauge->name() + " element " + std::to_string(element) + " \"" + std::string(gauge->text(element)) + "\"";
    }
};

std::vector<Ink> inks(const Cockpit& c) {
    std::vector<Ink> all;
    for (const host::Placement& p : c.view.layout().gauges) {
        const host::Gauge* gauge = c.panel.find(p.module);
        if (!gauge) {
            ADD_FAILURE() << p.module << " is not loaded";
            continue;
        }
        for (std::size_t i = 0; i < gauge->elements().size(); ++i)
            if (const std::optional<host::Box> ink = host::text_ink(c.renderer, *gauge, i))
                all.push_back({gauge,
                               i,
                               *ink,
                               {p.x + ink->x0 * p.scale, p.y + ink->y0 * p.scale, p.x + ink->x1 * p.scale,
                                p.y + ink->y1 * p.scale}});
    }
    return all;
}

std::string corners(const host::Box& b) {
    std::ostringstream out;
    out << "[" << b.x0 << ", " << b.y0 << ", " << b.x1 << ", " << b.y1 << "]";
    return out.str();
}

TEST(CockpitText, EveryTextKeepsWithinItsRoomInEveryCanonicalState) {
    std::vector<const Cut*> seen;
    for (const State& state : CANONICAL) {
        SCOPED_TRACE(state.name);
        Cockpit cockpit(state.model_state);
        state.make(cockpit);
        bool complete = false;
        cairo_surface_destroy(cockpit.view.draw(1.0, &complete));
        EXPECT_TRUE(complete) << cockpit.err.str();
        const std::vector<Ink> all = inks(cockpit);
        ASSERT_GT(all.size(), 250u) << "the cockpit's texts, shown";
        for (const Ink& ink : all) {
            const host::Gauge& g = *ink.gauge;
            const auto& s = panel_test::element<frame::String>(g, ink.element);
            const double x = s.header.position.x, y = s.header.position.y;
            EXPECT_TRUE(ink.box.x1 < x + s.width && ink.box.y1 < y + s.height)
                << ink.what() << " is cut by its box: ink " << corners(ink.box);
            const bool inside =
                ink.box.x0 >= 0 && ink.box.y0 >= 0 && ink.box.x1 <= g.width() && ink.box.y1 <= g.height();
            if (const Cut* cut = cut_by_the_gauge(g.name(), ink.element)) {
                // Drawn as large as the place allows, and whole but for under a pixel.
                EXPECT_FALSE(inside) << ink.what() << " now fits: take it from the table";
                EXPECT_EQ(g.text(ink.element), cut->text);
                EXPECT_EQ(host::text_size(cockpit.renderer, g, ink.element, cut->text), host::TEXT_MIN_SIZE);
                EXPECT_GT(ink.box.x0 + 1, 0);
                EXPECT_GT(ink.box.y0 + 1, 0);
                EXPECT_LT(ink.box.x1 - 1, g.width());
                EXPECT_LT(ink.box.y1 - 1, g.height());
                seen.push_back(cut);
            } else {
                EXPECT_TRUE(inside) << ink.what() << " leaves its " << g.width() << " x " << g.height()
                                    << " gauge: ink " << corners(ink.box);
            }
        }
        for (std::size_t a = 0; a < all.size(); ++a)
            for (std::size_t b = a + 1; b < all.size(); ++b)
                EXPECT_FALSE(all[a].on_panel.meets(all[b].on_panel))
                    << all[a].what() << " " << corners(all[a].on_panel) << " runs into " << all[b].what() << " "
                    << corners(all[b].on_panel) << " (panel pixels)";
    }
    for (const Cut& cut : CUT_BY_THE_GAUGE)
        EXPECT_NE(std::find(seen.begin(), seen.end(), &cut), seen.end())
            << cut.module << " " << cut.text << " never showed";
}

// A text's size follows from the texts beside it and the images over it, so a text drawn
// at another size than before has changed, though its own value did not: a picture kept
// and redrawn where it changed (the live cockpit's) redraws it.
struct SizesSeen {
    struct Seen {
        double size;
        std::uint64_t revision;
    };
    std::map<std::pair<const host::Gauge*, std::size_t>, Seen> seen;
    void check(const Cockpit& c, const char* when) {
        for (const auto& g : c.panel.gauges())
            for (std::size_t i = 0; i < g->elements().size(); ++i) {
                const auto* s = frame::element_as<frame::String>(g->elements()[i]);
                if (!s || (s->header.image_flags & frame::IMAGE_FLAG_HIDDEN)) continue;
                const double now = host::text_size(c.renderer, *g, i, c.renderer.shown_text(*g, i));
                const std::uint64_t revision = g->states()[i].revision;
                const auto [at, first] = seen.try_emplace({g.get(), i}, Seen{now, revision});
                if (!first && at->second.size != now) {
                    EXPECT_GT(revision, at->second.revision)
                        << when << ": " << g->name() << " element " << i << " \"" << g->text(i) << "\" went from "
                        << at->second.size << " to " << now << " px unchanged";
                }
                at->second = {now, revision};
            }
    }
};

TEST(CockpitText, ATextThatChangesSizeHasChanged) {
    Cockpit c("cruise");
    SizesSeen sizes;
    auto cycles = [&](int n, const char* when) {
        for (int k = 0; k < n; ++k) {
            c.panel.cycle();
            sizes.check(c, when);
        }
    };
    cycles(3, "cruise");
    for (const auto& [token, value] : APPROACH) c.tokens.set_number(token, value);
    cycles(18, "modes changed for the approach");
    c.click("mfd_display", PAGE_TOGGLE);
    cycles(3, "electrical page");
    c.click("mfd_display", PAGE_TOGGLE);
    cycles(3, "fuel page again");
    for (const auto token : {tok::APP_MODE, tok::SPD_MODE, tok::AP_ENGAGED}) c.tokens.set_number(token, 0);
    cycles(3, "modes off");

    Cockpit dark("cold-and-dark");
    SizesSeen powered;
    powered.check(dark, "cold and dark");
    dark.click("electrical_panel", BATTERY_KNOB);
    for (int k = 0; k < 4; ++k) {
        dark.panel.cycle();
        powered.check(dark, "battery on");
    }
}

// What the rule does where the cockpit shows it, each case in the state that shows it.
struct CockpitRule : ::testing::Test {
    // The size an element of a gauge is drawn at with a text.
    double size(const Cockpit& c, const char* module, std::size_t element, std::string_view text) {
        return host::text_size(c.renderer, *c.panel.find(module), element, text);
    }
    host::Box ink(const Cockpit& c, const char* module, std::size_t element) {
        const std::optional<host::Box> box = host::text_ink(c.renderer, *c.panel.find(module), element);
        EXPECT_TRUE(box) << module << " element " << element << " draws no ink";
        return box.value_or(host::Box{});
    }
};

TEST_F(CockpitRule, AReadoutKeepsItsSizeWhileItsValueChanges) {
    Cockpit c("cruise");
    c.panel.cycle();
    // The selected altitude's hundreds, "%3.0f", beside its last two figures.
    constexpr std::size_t HUNDREDS = 49;
    const double at_310 = size(c, "pfd_display", HUNDREDS, "310");
    for (const char* shown : {" 50", "  0", "-10", "999"})
        EXPECT_EQ(size(c, "pfd_display", HUNDREDS, shown), at_310) << shown;
    EXPECT_LT(size(c, "pfd_display", HUNDREDS, "3100"), at_310) << "one figure more, in the same room";
}

TEST_F(CockpitRule, TextsKeepAWordSpaceApartButFiguresOfOneNumberJoin) {
    Cockpit c("cruise");
    c.panel.cycle();
    // Exterior lights: LOGO stops short of NAV, its box 25 pixels wide.
    const host::Box logo = ink(c, "exterior_lights_panel", 5), nav = ink(c, "exterior_lights_panel", 4);
    EXPECT_GE(nav.x0 - logo.x1, 2.0);
    // Navigation computer: the minutes of the position and their decimals are one number;
    // the minutes, 15 pixels from their decimals, stay as large as the degrees before them.
    constexpr std::size_t DEGREES = 3, MINUTES = 4;
    const host::Gauge& nav_computer = *c.panel.find("nav_computer");
    EXPECT_EQ(size(c, "nav_computer", MINUTES, nav_computer.text(MINUTES)),
              size(c, "nav_computer", DEGREES, nav_computer.text(DEGREES)));
}

TEST_F(CockpitRule, OnlyTextsThatShowTakeRoom) {
    Cockpit c("cold-and-dark");
    c.click("electrical_panel", BATTERY_KNOB);
    c.panel.cycle();
    // The fuel page: USED runs on over the place of the electrical page's "V", hidden, whose
    // box starts 3 pixels to its right.
    constexpr std::size_t USED = 24, APU = 51;
    constexpr double V_BOX = 72;
    const host::Gauge& mfd = *c.panel.find("mfd_display");
    EXPECT_GT(ink(c, "mfd_display", USED).x1, V_BOX + 20);
    // The electrical page, drawn over the fuel page: the fuel page's texts show no ink, and
    // its FUEL label, under the page, no longer cuts the APU column's label short.
    c.click("mfd_display", PAGE_TOGGLE);
    c.panel.cycle();
    EXPECT_FALSE(host::text_ink(c.renderer, mfd, USED));
    EXPECT_GT(size(c, "mfd_display", APU, "APU"), host::TEXT_MIN_SIZE + 2);
}

TEST_F(CockpitRule, DumpGivesTheInkOfEachTextShown) {
    Cockpit c("cold-and-dark");
    c.click("electrical_panel", BATTERY_KNOB);
    std::ostringstream out, err;
    host::Script script(c.panel, c.tokens, PANEL_MODULE_DIR, out, err, c.view.hooks());
    ASSERT_EQ(script.run_text("tick\ndump mfd_display\n", "ink.panel"), 0) << err.str();
    const std::string json = out.str();
    const host::Gauge& mfd = *c.panel.find("mfd_display");
    std::size_t with_ink = 0;
    for (std::size_t i = 0; i < mfd.elements().size(); ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        const std::size_t at = json.find("{\"index\": " + std::to_string(i) + ",");
        ASSERT_NE(at, std::string::npos);
        const std::string element = json.substr(at, json.find('}', at) - at);
        const std::size_t ink_at = element.find("\"ink\": [");
        const std::optional<host::Box> ink = host::text_ink(c.renderer, mfd, i);
        ASSERT_EQ(ink_at != std::string::npos, ink.has_value()) << element;
        if (!ink) continue;
        ++with_ink;
        double corner[4];
        ASSERT_EQ(std::sscanf(element.c_str() + ink_at, "\"ink\": [%lf, %lf, %lf, %lf]", &corner[0], &corner[1],
                              &corner[2], &corner[3]),
                  4)
            << element;
        EXPECT_EQ(corner[0], ink->x0);
        EXPECT_EQ(corner[1], ink->y0);
        EXPECT_EQ(corner[2], ink->x1);
        EXPECT_EQ(corner[3], ink->y1);
    }
    EXPECT_GT(with_ink, 20u);
    EXPECT_TRUE(mfd.elements()[36]->image_flags & frame::IMAGE_FLAG_HIDDEN) << "pump A, off: a text that shows no ink";
}

}  // namespace

// Named controls: the build names every area and light of every module, kind and
// rectangle come from the declaration, and actions reach the areas as clicks do.
#include <filesystem>

#include "host/controls.h"
#include "panel_test.h"

namespace {

using namespace panel_test;

// GoogleTest builds a fresh fixture object for each test, so the modules one test loads are not on
// the panel of the next.
class ControlsTest : public PanelFixture {};

TEST_F(ControlsTest, EveryModuleNamesAllItsAreasAndEachPressReachesItsOwnArea) {
    std::size_t modules = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PANEL_MODULE_DIR))
        if (entry.path().extension() == ".so") {
            // Directory iteration has no specified order, so nothing below may depend on which
            // module is loaded first.
            panel.load(entry.path());
            ++modules;
        }
    // A floor rather than an exact count: new modules pass, while an empty or half-built directory
    // fails here instead of passing the loops below with little to check.
    ASSERT_GE(modules, 38u);
    panel.start();
    const host::Controls controls(panel);
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(controls.problems().empty()) << controls.problems().front();
    std::size_t areas = 0;
    for (const auto& g : panel.gauges()) areas += g->areas().size();
    std::size_t named = 0;
    for (const host::Control& c : controls.all()) {
        SCOPED_TRACE(c.name);
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(c.name.rfind(c.gauge->name(), 0), 0u);
        // Compares addresses, not names: if two controls shared a name, find could return only one
        // of them and the other would fail here.
        EXPECT_EQ(controls.find(c.name), &c) << "names are unique";
        if (c.kind == host::ControlKind::Light) continue;
        ++named;
        // The press point is the area's own: the first area in hit-test order there.
        const frame::Point p = c.at;
        // Only the areas before the control's own are tried, so index 2 checks areas 0 and 1.
        // Boxes are half-open: one with x 11 and width 26 covers 11 to 36, and a point at 37 is
        // outside.
        for (std::size_t i = 0; i < c.index; ++i) {
            const frame::Rect& b = c.gauge->areas()[i]->box;
            EXPECT_FALSE(p.x >= b.x && p.y >= b.y && p.x - b.x < b.width && p.y - b.y < b.height);
        }
    }
    // Lights are skipped above, so this holds only if every declared area has exactly one control.
    EXPECT_EQ(named, areas);
}

TEST_F(ControlsTest, NamesKindsRectanglesAndKnobsFollowTheDeclarations) {
    start({"electrical_panel", "guidance_panel", "throttle_quadrant", "radio_unit_1", "adf_vor_selector", "baro_button",
           "range_selector"});
    panel.cycle();
    const host::Controls controls(panel);
    struct Row {
        const char* name;
        host::ControlKind kind;
        frame::Rect rect;
    };
    using enum host::ControlKind;
    // A control's name is normally module.AREA, but adf_vor_selector shows one that is the
    // module's name alone. Lights carry an empty rectangle here because theirs is not compared.
    for (const Row& row :
         {Row{"electrical_panel.BATTERY", Click, {11, 120, 26, 23}},
          Row{"guidance_panel.HDG_UP", Repeat, {105, 32, 20, 40}}, Row{"guidance_panel.AP", Click, {184, 8, 31, 18}},
          Row{"throttle_quadrant.TOWARD_FULL", Drag, {3, 3, 157, 134}}, Row{"adf_vor_selector", Click, {1, 0, 59, 55}},
          Row{"radio_unit_1.STRIP_4", Repeat, {134, 146, 12, 29}}, Row{"guidance_panel.AP_LIGHT", Light, {}},
          Row{"electrical_panel.GEN2_LAMP", Light, {}}}) {
        SCOPED_TRACE(row.name);
        const host::Control* c = controls.find(row.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->kind, row.kind);
        if (row.kind != Light) {
            EXPECT_EQ(std::tie(c->rect.x, c->rect.y, c->rect.width, c->rect.height),
                      std::tie(row.rect.x, row.rect.y, row.rect.width, row.rect.height));
        }
    }
    struct KnobRow {
        const char *name, *down, *up;
    };
    // A knob answers to its own name and also to that of one of its areas: HDG and HDG_UP both
    // give the pair HDG_DOWN and HDG_UP.
    for (const KnobRow& k :
         {KnobRow{"guidance_panel.HDG", "guidance_panel.HDG_DOWN", "guidance_panel.HDG_UP"},
          KnobRow{"guidance_panel.HDG_UP", "guidance_panel.HDG_DOWN", "guidance_panel.HDG_UP"},
          KnobRow{"baro_button", "baro_button.DOWN", "baro_button.UP"},
          KnobRow{"radio_unit_1.OUTER", "radio_unit_1.STRIP_1", "radio_unit_1.STRIP_4"},
          KnobRow{"throttle_quadrant.THRUST", "throttle_quadrant.TOWARD_IDLE", "throttle_quadrant.TOWARD_FULL"}}) {
        SCOPED_TRACE(k.name);
        const host::Knob* knob = controls.knob(k.name);
        ASSERT_NE(knob, nullptr);
        EXPECT_EQ(knob->down->name, k.down);
        EXPECT_EQ(knob->up->name, k.up);
    }
    // A control that belongs to no knob gives null, not an exception.
    EXPECT_EQ(controls.knob("guidance_panel.AP"), nullptr);
    EXPECT_NE(controls.find("range_selector.5"), nullptr);

    const std::string json = controls.json();
    // The closing brace right after the rectangle matters: a control outside any knob has no knob
    // or direction field. Both searches are for exact text, so field order and spacing count too.
    EXPECT_NE(
        json.find(
            R"({"name":"electrical_panel.BATTERY","kind":"click","module":"electrical_panel","rect":[11,120,26,23]})"),
        std::string::npos)
        << json;
    EXPECT_NE(
        json.find(
            R"("name":"guidance_panel.HDG_DOWN","kind":"repeat","module":"guidance_panel","rect":[82,34,20,35],"knob":"guidance_panel.HDG","direction":-1)"),
        std::string::npos);
}

TEST_F(ControlsTest, ActionsWorkTheAreasAndLightsFollowTheElements) {
    start({"guidance_panel"});
    panel.cycle();
    const host::Controls controls(panel);
    // The reference is taken once and read again at the end of the test, so lit has to follow the
    // panel's current state without the controls being rebuilt.
    const host::Control& light = *controls.find("guidance_panel.AP_LIGHT");
    EXPECT_FALSE(host::Controls::lit(light));

    struct Case {
        const char* line;
        std::vector<std::uint32_t> events;
    };
    using namespace frame::evt;
    // Turning goes by the knob, not the area named: HDG_UP with -1 sends HEADING_DOWN. A count of
    // +2 sends the event twice and 0 sends none. Events may be given by name or by hexadecimal
    // number.
    for (const Case& c : {Case{"click guidance_panel.AP", {AP_BUTTON}},
                          Case{"  turn   guidance_panel.HDG +2 ", {HEADING_UP, HEADING_UP}},
                          Case{"turn guidance_panel.HDG_UP -1", {HEADING_DOWN}}, Case{"turn guidance_panel.HDG 0", {}},
                          Case{"press guidance_panel.ASEL_UP", {SELECTED_ALTITUDE_UP}},
                          Case{"event AP_BUTTON 0", {AP_BUTTON}}, Case{"event 0x10158 -1", {0x10158}}}) {
        SCOPED_TRACE(c.line);
        // Each case lists only its own events, so those of the case before must be gone from
        // panel.events() by the time this one is performed.
        panel.cycle();
        host::perform(panel, host::parse_action(c.line, controls));
        std::vector<std::uint32_t> sent;
        for (const host::SentEvent& e : panel.events()) sent.push_back(e.id);
        EXPECT_EQ(sent, c.events);
    }
    // The press case has no release line of its own, so anything still held is let go here, before
    // the panel cycles again.
    panel.release();

    // These lines are only parsed, never performed, so the refusal has to come from parse_action
    // itself. 4294967296 is 2^32, one more than 32 bits can hold.
    for (const char* bad :
         {"", "frobnicate guidance_panel.AP", "click", "click guidance_panel.NOPE", "click guidance_panel.AP_LIGHT",
          "turn guidance_panel.AP 1", "turn guidance_panel.HDG 1.5", "turn guidance_panel.HDG 0x",
          "drag guidance_panel.AP 10001", "event NO_SUCH 0", "event AP_BUTTON 4294967296", "release"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(host::parse_action(bad, controls), host::ActionError);
    }

    tokens.set_number(frame::tok::AP_ENGAGED, 1.0);
    panel.cycle();
    EXPECT_TRUE(host::Controls::lit(light));
}

}  // namespace

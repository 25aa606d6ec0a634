// A fire-extinguisher panel (built once per handle; EXTINGUISHER_HANDLE picks it): its
// declaration, the pull and stow clicks, the first-draw reset and its pictures.
#include <cstdint>
#include <string>

#include "extinguisher_elements.h"
#include "extinguisher_geometry.h"
#include "panel_test.h"

namespace {

using panel_test::checked;

using namespace extinguisher;

constexpr std::size_t HANDLE_ICON = element::HANDLE;

struct ExtinguisherStarted : panel_test::PanelFixture {
    void SetUp() override { start({"panel_state", HANDLE.module}); }
    host::Gauge& panel_gauge() { return gauge(HANDLE.module); }
    void click_handle() {
        const frame::Rect& a = HANDLE.area;
        ASSERT_TRUE(panel.press(panel_gauge(), {a.x + a.width / 2, a.y + a.height / 2}));
        panel.release();
    }
    bool pulled() {
        panel.draw(panel_gauge());
        return image(HANDLE.module, HANDLE_ICON) == PULLED;
    }
};

struct Extinguisher : ExtinguisherStarted {
    void SetUp() override {
        ExtinguisherStarted::SetUp();
        panel.cycle(2);  // past the first draws and their events
    }
};

// The two handles as the panel lays them out.
TEST_F(Extinguisher, DeclaresItsHandle) {
    struct Expected {
        frame::Rect area;
        std::uint32_t event;
    } const handles[] = {{{15, 14, 67, 57}, 0x103BE}, {{13, 12, 67, 58}, 0x103BF}};
    const Expected& e = handles[EXTINGUISHER_HANDLE - 1];
    EXPECT_EQ(panel_gauge().width(), 89);
    EXPECT_EQ(panel_gauge().height(), 95);

    const auto& elements = panel_gauge().elements();
    ASSERT_EQ(elements.size(), element::COUNT);
    panel_test::expect_elements(panel_gauge(),
                                {
                                    {element::BACKGROUND, frame::KIND_STATIC_IMAGE, 0x100, {0, 0}, {89, 95}},
                                    {element::HANDLE, frame::KIND_ICON, 0x100, {0, 0}, {89, 95}, 2},
                                });
    EXPECT_EQ(checked<frame::Icon>(elements[element::HANDLE])->switch_type, 3u);
    for (const frame::ElementHeader* h : elements) EXPECT_EQ(h->image_flags, 0x83u) << "no flag is ever set";
    EXPECT_TRUE(panel_gauge().images().holds(0x101));

    panel_test::expect_areas(panel_gauge(), {e.area});
    EXPECT_EQ(HANDLE.event, e.event);
}

// Pulling sends the event; stowing sends nothing; the switch sounds every time.
TEST_F(Extinguisher, TwoClicksSendOneEvent) {
    struct Step {
        bool pulled_after;
        bool sends;
    } const steps[] = {{true, true}, {false, false}, {true, true}, {false, false}};
    ASSERT_FALSE(pulled());
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "click " << ++n);
        panel.cycle();  // clear the logs
        click_handle();
        ASSERT_EQ(panel.events().size(), s.sends ? 1u : 0u);
        if (s.sends) {
            EXPECT_EQ(panel.events()[0].id, HANDLE.event);
            EXPECT_EQ(panel.events()[0].value, 0u);
        }
        ASSERT_EQ(panel.sounds().size(), 1u);
        EXPECT_EQ(panel.sounds()[0].call, host::SoundCall::Play);
        EXPECT_STREQ(panel.sounds()[0].file.data(), "sound\\SWITCH.WAV");
        EXPECT_EQ(pulled(), s.pulled_after);
    }
}

// The handle shows the panel's own state: the simulator's valve does not move it.
TEST_F(Extinguisher, HandleIgnoresTheValveToken) {
    for (std::uint32_t token : {frame::tok::FUEL_VALVE_ENG1, frame::tok::FUEL_VALVE_ENG2}) tokens.set_number(token, 1);
    panel.cycle();
    EXPECT_FALSE(pulled());
    click_handle();
    for (std::uint32_t token : {frame::tok::FUEL_VALVE_ENG1, frame::tok::FUEL_VALVE_ENG2}) tokens.set_number(token, 0);
    panel.cycle();
    EXPECT_TRUE(pulled());
}

TEST_F(Extinguisher, ClicksBesideTheHandleDoNothing) {
    for (frame::Point p : {frame::Point{2, 2}, frame::Point{45, 85}, frame::Point{HANDLE.area.x - 1, 40}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_FALSE(panel.press(panel_gauge(), p));
        panel.release();
        EXPECT_TRUE(panel.events().empty());
        EXPECT_TRUE(panel.sounds().empty());
        EXPECT_FALSE(pulled());
    }
}

// The handle starts stowed after every load: the first draw stows a handle pulled
// before it, later draws leave it.
TEST_F(ExtinguisherStarted, FirstDrawStowsOnce) {
    tokens.set_number(frame::tok::FUEL_VALVE_ENG1, 1);
    click_handle();
    EXPECT_FALSE(pulled()) << "the first draw stows it";
    click_handle();
    EXPECT_TRUE(pulled());
    EXPECT_TRUE(pulled());
}

TEST_F(Extinguisher, Pictures) {
    EXPECT_TRUE(panel_test::matches_golden(panel_gauge(), MODULE_SOURCE_DIR "/golden/stowed.png"));
    click_handle();
    panel.cycle();
    EXPECT_TRUE(panel_test::matches_golden(panel_gauge(), MODULE_SOURCE_DIR "/golden/pulled.png"));
}

}  // namespace

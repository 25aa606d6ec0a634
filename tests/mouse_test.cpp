// Mouse dispatch: hit-testing in list order and the three trigger forms.
#include <limits>

#include "modules/probe_layout.h"
#include "panel_test.h"

namespace {

using namespace panel_test;

// Drives the probe with presses, moves, releases and cycles, and reads the outcome from its shared
// counters and from the events sent. Two records of events are used: panel.events() starts afresh
// with each cycle and shows what a single step did, while the token store's log runs on across
// cycles. Tests that count over many cycles therefore use received() or a counter.
struct MouseTest : PanelFixture {
    host::Gauge* probe = nullptr;
    void SetUp() override {
        probe = &load_probe();
        panel.start();
        panel.cycle();  // past the first draw, which resets the click counters
    }
    // The log holds a limited number of recent events, so this count is exact only while a test
    // sends fewer than that.
    std::size_t received(std::uint32_t event) const {
        return static_cast<std::size_t>(std::count_if(tokens.received().begin(), tokens.received().end(),
                                                      [&](const host::KeyEvent& e) { return e.id == event; }));
    }
};

TEST_F(MouseTest, TheFirstAreaInListOrderContainingThePointGetsTheClick) {
    using frame::evt::SPEED_BRAKE_LEVER;
    using frame::evt::STROBE_LIGHTS_TOGGLE;
    struct Case {
        frame::Point point;
        std::optional<std::uint32_t> event;  // sent by the area hit; none when no area is hit
    };
    // The event area is {0, 0, 10, 10}; the silent area {5, 5, 10, 10} overlaps it and comes after it.
    const Case cases[] = {
        {{0, 0}, STROBE_LIGHTS_TOGGLE}, {{9, 9}, STROBE_LIGHTS_TOGGLE}, {{5, 5}, STROBE_LIGHTS_TOGGLE},
        {{10, 5}, SPEED_BRAKE_LEVER},   {{5, 10}, SPEED_BRAKE_LEVER},   {{14, 14}, SPEED_BRAKE_LEVER},
        {{15, 14}, std::nullopt},       {{14, 15}, std::nullopt},       {{12, 4}, std::nullopt},
        {{-1, 0}, std::nullopt},        {{0, -1}, std::nullopt},        {{79, 39}, std::nullopt},
    };
    // A box includes its left and top edges but not x + width or y + height. The silent area, 10
    // wide from 5, covers 5 to 14, so (14,14) hits it and (15,14) misses.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        // Empties the event list, so that it holds this case's click and nothing from the one
        // before.
        panel.cycle();
        EXPECT_EQ(panel.press(*probe, c.point), c.event.has_value());
        panel.release();
        if (!c.event) {
            EXPECT_TRUE(panel.events().empty());
        } else {
            // Ends the test on a wrong count, before the list is indexed.
            ASSERT_EQ(panel.events().size(), 1u);
            EXPECT_EQ(panel.events()[0].id, *c.event);
            EXPECT_EQ(panel.events()[0].gauge, probe);
            EXPECT_EQ(panel.events()[0].value, *c.event == SPEED_BRAKE_LEVER ? probe::SILENT_VALUE : 0u);
        }
    }
}

// The hit test that presses and the live cockpit's cursor both use.
TEST_F(MouseTest, APointFarFromABoxNeverWrapsIntoIt) {
    constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    struct Case {
        frame::Rect box;
        frame::Point point;
        bool inside;
    };
    // The first box ends at MIN + MAX = -1, exclusive, so -2 is its last column. In 32 bits, 5 -
    // MIN would wrap to MIN + 5, a negative number below the width, and a test on that difference
    // alone would report a hit.
    const Case cases[] = {
        {{MIN, 0, MAX, 10}, {5, 5}, false},        // 5 - MIN is beyond 32 bits
        {{MIN, 0, MAX, 10}, {-2, 5}, true},        // the box's last column
        {{MIN, 0, MAX, 10}, {-1, 5}, false},       // just past it
        {{0, MIN, 10, MAX}, {5, 5}, false},        // the same in y
        {{-10, 0, MAX, 10}, {MAX - 11, 5}, true},  // the box's last column
        {{-10, 0, MAX, 10}, {MAX - 9, 5}, false},  // MAX - 9 + 10 is beyond 32 bits
    };
    frame::MouseArea& first = *probe->areas()[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << c.box.x << "," << c.box.y << " point " << c.point.x << ","
                                        << c.point.y);
        first.box = c.box;
        // Compared with the first area and not with null, because (5,5) also lies in the silent
        // area, which may be returned when the changed box is missed.
        EXPECT_EQ(host::MouseDispatch::area_at(*probe, c.point) == &first, c.inside);
    }
}

TEST_F(MouseTest, ARepeatingAreaFiresOnPressThenEveryCycleFromTheNinth) {
    ASSERT_TRUE(panel.press(*probe, probe::inside(probe::REPEAT_AREA)));
    EXPECT_EQ(shared(probe::REPEATS), 1);
    for (int cycle = 1; cycle <= 12; ++cycle) {
        SCOPED_TRACE(cycle);
        panel.cycle();
        // The press itself counts 1 and cycles 1 to 8 add nothing. Cycle 9 makes it 2, and cycle
        // 12 makes it 1 + 4 = 5.
        const int expected = 1 + std::max(0, cycle - 8);
        EXPECT_EQ(shared(probe::REPEATS), expected);
        if (cycle >= 9) {
            EXPECT_EQ(events(panel), (Events{{frame::evt::HEADING_UP, static_cast<std::uint32_t>(expected)}}));
        }
    }
    panel.release();
    panel.cycle(10);
    // Still the count of cycle 12: ten cycles after the release have added nothing.
    EXPECT_EQ(shared(probe::REPEATS), 5);

    // A new press starts the delay again.
    panel.press(*probe, probe::inside(probe::REPEAT_AREA));
    panel.cycle(8);
    // The new press raises 5 to 6, and the eight cycles after it all fall within the delay.
    EXPECT_EQ(shared(probe::REPEATS), 6);
    panel.release();
}

TEST_F(MouseTest, ADragAreaFiresOnPressAndOnEveryMoveWhileDown) {
    ASSERT_TRUE(panel.press(*probe, probe::inside(probe::DRAG_AREA)));
    EXPECT_EQ(shared(probe::DRAGS), 1);
    panel.move({44, 5});
    panel.move({46, 5});
    panel.move({70, 30});  // outside its box, still dragging
    // One call for the press and one for each of the three moves.
    EXPECT_EQ(shared(probe::DRAGS), 4);
    // No cycle has run since the press, so the list still holds all four events and the last one
    // carries the count 4.
    EXPECT_EQ(events(panel).back(), (std::pair<std::uint32_t, std::uint32_t>{frame::evt::HEADING_DOWN, 4}));
    // Longer than the eight-cycle delay of a repeating area, so a repeat would show.
    panel.cycle(12);
    EXPECT_EQ(shared(probe::DRAGS), 4) << "a drag area does not repeat while held";
    panel.release();
    panel.move({45, 5});
    EXPECT_EQ(shared(probe::DRAGS), 4);
}

TEST_F(MouseTest, ASingleClickAreaFiresOncePerPressHoweverLongHeldOrMoved) {
    panel.press(*probe, probe::inside(probe::EVENT_AREA));
    panel.move({3, 3});
    panel.cycle(30);
    panel.release();
    panel.cycle();
    // Counted in the store's log, since the event list has been cleared by the cycles since the
    // press.
    EXPECT_EQ(received(frame::evt::STROBE_LIGHTS_TOGGLE), 1u);

    click(*probe, probe::EVENT_AREA);
    click(*probe, probe::EVENT_AREA);
    panel.cycle();
    // The one long press plus two short ones; clicks in the same cycle are not merged.
    EXPECT_EQ(received(frame::evt::STROBE_LIGHTS_TOGGLE), 3u);
    EXPECT_EQ(shared(probe::REPEATS), 0);
}

}  // namespace

// What the host keeps stays bounded however long the panel runs: the simulator stand-in
// keeps only its most recent key events, and the logs of one cycle stop at their size.
#include "host/conventions.h"
#include "modules/probe_layout.h"
#include "panel_test.h"

namespace {

using namespace panel_test;

TEST(TokenStore, KeepsOnlyTheMostRecentKeyEventsOldestFirst) {
    host::TokenStore tokens;
    constexpr std::size_t size = host::TokenStore::RECEIVED_LOG_SIZE;
    for (std::uint32_t i = 0; i < 10 * size + 3; ++i) tokens.key_event({i, 0});
    ASSERT_EQ(tokens.received().size(), size);
    EXPECT_EQ(tokens.received().front().id, 9 * size + 3);
    EXPECT_EQ(tokens.received().back().id, 10 * size + 2);
}

struct CycleLogs : PanelFixture {};

TEST_F(CycleLogs, StopAtTheirSizeWithOneWarningAndStartAgainNextCycle) {
    ASSERT_TRUE(panel.attach_sound_library(sound_library));
    host::Gauge& probe = load_probe();
    panel.start();
    panel.cycle();
    for (std::size_t i = 0; i < host::MAX_EVENTS_PER_CYCLE + 10; ++i) click(probe, probe::EVENT_AREA);
    EXPECT_EQ(panel.events().size(), host::MAX_EVENTS_PER_CYCLE);
    EXPECT_EQ(panel.sounds().size(), host::MAX_SOUNDS_PER_CYCLE);
    EXPECT_EQ(count_containing(panel.warnings(), "probe: more than", "key events in one cycle"), 1u);
    EXPECT_EQ(count_containing(panel.warnings(), "probe: more than", "sound calls in one cycle"), 1u);

    panel.cycle();
    EXPECT_EQ(tokens.received().size(), host::TokenStore::RECEIVED_LOG_SIZE);
    click(probe, probe::EVENT_AREA);
    EXPECT_EQ(panel.events().size(), 1u);
    EXPECT_EQ(panel.sounds().size(), 1u);
}

}  // namespace

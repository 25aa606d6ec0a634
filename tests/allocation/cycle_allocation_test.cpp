// A panel cycle allocates nothing: token slots and links resolve once, logs are
// reserved up front. Counted over operator new, which is all the host allocates with.
#include <sstream>

#include "allocations.h"
#include "host/layout.h"
#include "host/picture.h"
#include "modules/probe_layout.h"
#include "panel_test.h"

namespace {

using CycleAllocation = panel_test::PanelFixture;

TEST_F(CycleAllocation, CyclesAllocateNothingOnceStarted) {
    panel.attach_sound_library(panel_test::sound_library);
    load_module("panel_state");
    host::Gauge& probe = load_probe();
    panel.start();
    tokens.set_number(frame::tok::MASTER_BATTERY, 1);
    tokens.set_number(frame::tok::BATTERY_VOLTAGE, 24);
    panel.cycle(2);  // the first refreshes resolve their slots

    ASSERT_EQ(panel_test::allocations_in(panel_test::allocate_once), 1u) << "the count is live";

    const std::size_t allocated = panel_test::allocations_in([&] {
        panel.cycle(50);
        click(probe, probe::EVENT_AREA);
        panel.cycle(50);
    });
    EXPECT_EQ(allocated, 0u);
    EXPECT_EQ(shared("power"), 1);
}

TEST_F(CycleAllocation, KeptPicturesFindWhatChangedWithoutAllocating) {
    load_module("panel_state");
    host::Gauge& probe = load_probe();
    panel.start();
    host::Renderer renderer;
    std::ostringstream err;
    host::PanelView view(panel, renderer, PANEL_TEST_MODULE_DIR, err);
    host::PanelPicture picture(view, 2.0);
    panel.cycle(2);
    picture.draw_changed();

    const std::size_t allocated = panel_test::allocations_in([&] {
        for (int i = 0; i < 50; ++i) {
            tokens.set_number(probe::NEEDLE_TOKEN, 7.0 * i);  // the probe's needle moves
            panel.cycle();
            picture.draw_changed();
        }
    });
    EXPECT_EQ(allocated, 0u);
    EXPECT_GE(probe.revision(), 50u) << "the needle moved on every cycle";
}

}  // namespace

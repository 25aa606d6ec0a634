// A panel cycle allocates nothing: token slots and links resolve once, logs are
// reserved up front. Counted over operator new, which is all the host allocates with.
#include <cstdlib>
#include <new>

#include <sstream>

#include "host/layout.h"
#include "host/picture.h"
#include "modules/probe_layout.h"
#include "panel_test.h"

namespace {
bool counting = false;
std::size_t allocations = 0;
}  // namespace

// The replacements pair malloc with free; the compiler cannot see that they belong
// together.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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

    counting = true;
    int* probe_allocation = new int(1);  // the count is live
    asm volatile("" : : "g"(probe_allocation) : "memory");
    delete probe_allocation;
    counting = false;
    ASSERT_EQ(allocations, 1u);

    allocations = 0;
    counting = true;
    panel.cycle(50);
    click(probe, probe::EVENT_AREA);
    panel.cycle(50);
    counting = false;
    EXPECT_EQ(allocations, 0u);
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

    allocations = 0;
    counting = true;
    for (int i = 0; i < 50; ++i) {
        tokens.set_number(probe::NEEDLE_TOKEN, 7.0 * i);  // the probe's needle moves
        panel.cycle();
        picture.draw_changed();
    }
    counting = false;
    EXPECT_EQ(allocations, 0u);
    EXPECT_GE(probe.revision(), 50u) << "the needle moved on every cycle";
}

}  // namespace

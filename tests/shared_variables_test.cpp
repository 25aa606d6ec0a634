// Shared variables between modules: one storage seen by all through their links, the
// variables nobody writes, and links to names nobody registered.
#include "modules/probe_layout.h"
#include "panel_test.h"

namespace {

using namespace panel_test;

// The tests load the panel_state module and the probe in varying order and combination, and check
// that a value written on one side is read on the other from a single storage. The probe shows
// what its links read in its LINKS text, while shared() reads the same variables through the host.
// Gauges are loaded before panel.start(), and linking happens at initialise.
struct SharedVariablesTest : PanelFixture {};

TEST_F(SharedVariablesTest, AWriteByOneModuleIsSeenAtOnceByTheOthers) {
    host::Gauge& state = load_module("panel_state");
    host::Gauge& probe = load_probe();
    panel.start();
    panel.cycle();
    tokens.set_number(frame::tok::MASTER_BATTERY, 1);
    // With no voltage the battery can't supply power, so the later 1 has to come from avail.
    tokens.set_number(frame::tok::BATTERY_VOLTAGE, 0);

    click(probe, probe::WRITE_AREA);  // the probe writes avail = 2 through its link
    EXPECT_EQ(shared("avail"), 2) << "the owner's storage holds the write";
    // Updates this one gauge instead of running a cycle, so nothing else can account for the
    // change.
    panel.service(state, frame::GAUGE_SERVICE_UPDATE);
    EXPECT_EQ(shared("power"), 1) << "the owner's next update reads the probe's write";
    panel.draw(probe);
    EXPECT_EQ(text(probe, probe::LINKS), "1 2 0");

    panel.set_shared("power", 0);
    // Only draws: an update of panel_state could set power again and hide the 0.
    panel.draw(probe);
    EXPECT_EQ(text(probe, probe::LINKS), "0 2 0") << "no copy of the value is kept anywhere";
    EXPECT_FALSE(hidden(probe, probe::ICON));
}

TEST_F(SharedVariablesTest, ALinkWorksWhicheverModuleIsLoadedFirst) {
    load_probe();  // links at initialise, which comes after every gauge's install
    load_module("panel_state");
    panel.start();
    tokens.set_number(frame::tok::MASTER_BATTERY, 1);
    tokens.set_number(frame::tok::BATTERY_VOLTAGE, 24);
    panel.cycle(2);
    EXPECT_EQ(text(*panel.find("probe"), probe::LINKS), "1 0 0");
    EXPECT_EQ(count_containing(panel.warnings(), "probe", "'power'"), 0u);
    // The name nobody registers still warns, which shows that the 0 above isn't just an empty log.
    EXPECT_EQ(count_containing(panel.warnings(), "probe", probe::UNREGISTERED.text), 1u);
}

TEST_F(SharedVariablesTest, VariablesNobodyWritesReadZeroThroughout) {
    host::Gauge& probe = load_probe();
    load_module("panel_state");
    panel.start();
    tokens.set_number(frame::tok::MASTER_BATTERY, 1);
    tokens.set_number(frame::tok::BATTERY_VOLTAGE, 28);
    for (const frame::Rect& area : {probe::EVENT_AREA, probe::SILENT_AREA, probe::REPEAT_AREA, probe::DRAG_AREA,
                                    probe::SYSTEM_SOUND_AREA, probe::SWITCH_AREA, probe::WRITE_AREA}) {
        panel.cycle(5);
        click(probe, area);
    }
    panel.cycle(20);
    // shared() gives -1 for an unregistered name, so 0 also proves that each is registered.
    for (const char* name : {"display", "rose", "time4", "time5", "apupower", "hdgperiod", "hdgdisplay", "time7",
                             "disppfd", "disphsi", "dispeicas"})
        EXPECT_EQ(shared(name), 0) << name;
    EXPECT_EQ(shared("power"), 1);
}

TEST_F(SharedVariablesTest, ALinkToAnUnregisteredNameReadsZeroDropsWritesAndWarnsOnce) {
    host::Gauge& probe = load_probe();  // no panel-state module: power and avail are nobody's either
    panel.start();
    panel.service(probe, frame::GAUGE_SERVICE_INIT);  // linking again warns no more
    panel.cycle(2);
    click(probe, probe::WRITE_AREA);
    panel.cycle();

    EXPECT_EQ(text(probe, probe::LINKS), "0 0 0");
    EXPECT_FALSE(hidden(probe, probe::ICON));
    for (const frame::SharedName name : probe::LINKED) {
        SCOPED_TRACE(name.text);
        EXPECT_FALSE(panel.shared(name.text).has_value()) << "a dropped write registered nothing";
        EXPECT_EQ(count_containing(panel.warnings(), "probe", std::string("'") + name.text + "'"), 1u);
    }
    // One warning for each linked name and no others.
    EXPECT_EQ(panel.warnings().size(), std::size(probe::LINKED));
    // Two cycles and then one; the extra initialise doesn't count as an update.
    EXPECT_EQ(shared(probe::UPDATES), 3) << "the module goes on working";
}

}  // namespace

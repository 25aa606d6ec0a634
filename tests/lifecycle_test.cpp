// The life of a module under the host: the order and number of service calls, the
// codes nobody acts on, the one-shot first draw, fresh loads, and the sound library's
// binding while it is absent, arrives late or is there from the start.
#include <dlfcn.h>

#include <limits>
#include <memory>
#include <sstream>

#include "modules/probe_layout.h"
#include "panel_test.h"

namespace {

using namespace panel_test;
using host::SoundCall;

struct LifecycleTest : PanelFixture {};

TEST_F(LifecycleTest, EachServiceCallComesAtItsPointOfTheCycle) {
    load_probe();
    panel.start();
    EXPECT_EQ(shared(probe::INSTALLS), 1);
    EXPECT_EQ(shared(probe::UPDATES), 0);
    EXPECT_EQ(shared(probe::FIRST_DRAWS), 0);

    panel.cycle(3);
    EXPECT_EQ(shared(probe::UPDATES), 3);
    EXPECT_EQ(shared(probe::FIRST_DRAWS), 1);
    EXPECT_EQ(shared(probe::SEEN_TICK), 3) << "the first cycle's update sees tick 1";
    EXPECT_EQ(shared(probe::KILLS), 0);

    panel.stop();
    panel.stop();
    EXPECT_EQ(shared(probe::KILLS), 1);
    panel.cycle();
    EXPECT_EQ(shared(probe::UPDATES), 3) << "a killed gauge is not updated";
    EXPECT_EQ(shared(probe::INSTALLS), 1);
}

// Everything a gauge callback could change, as the host sees it, one line per item.
std::string observe(const host::Panel& panel, const host::TokenStore& tokens) {
    std::ostringstream o;
    for (const host::SharedVariable& v : panel.shared()) o << v.name << " = " << *v.storage << "\n";
    for (const auto& g : panel.gauges())
        for (std::size_t i = 0; i < g->elements().size(); ++i)
            o << g->name() << " element " << i << ": flags 0x" << std::hex << g->elements()[i]->image_flags << std::dec
              << " text \"" << g->text(i) << "\"\n";
    o << "events " << panel.events().size() << ", sounds " << panel.sounds().size() << ", warnings "
      << panel.warnings().size() << ", received " << tokens.received().size() << "\n";
    return o.str();
}

TEST_F(LifecycleTest, ServiceCodesNobodyActsOnChangeNothing) {
    ASSERT_TRUE(panel.attach_sound_library(sound_library));  // so that a stray kill would be heard
    host::Gauge& state = load_module("panel_state");
    host::Gauge& probe = load_probe();
    panel.start();
    // An update would compute power 1, a first draw would zero the variables, a kill
    // would stop the sounds and withdraw the variables.
    tokens.set_number(frame::tok::MASTER_BATTERY, 1);
    tokens.set_number(frame::tok::BATTERY_VOLTAGE, 24);
    for (const std::string& name : panel_variables()) panel.set_shared(name, 5);
    const std::string before = observe(panel, tokens);

    const std::int32_t codes[] = {
        0, 1, 3, 5, 7, 8, 9, 11, 13, 14, 0x7FFFFFFF, -1, std::numeric_limits<std::int32_t>::min()};
    for (const std::int32_t code : codes) {
        SCOPED_TRACE(code);
        panel.service(state, code);
        panel.service(probe, code);
        ASSERT_EQ(observe(panel, tokens), before);
    }

    panel.cycle(2);  // the probe's first draw darkens the panel for one cycle
    EXPECT_EQ(shared("power"), 1) << "the gauges still work after the unknown codes";
    EXPECT_EQ(shared(probe::UPDATES), 2);
}

TEST_F(LifecycleTest, FirstDrawResetsOnceAndNeverAgain) {
    host::Gauge& state = load_module("panel_state");
    host::Gauge& probe = load_probe();
    panel.start();
    click(probe, probe::REPEAT_AREA);
    ASSERT_EQ(shared(probe::REPEATS), 1);
    panel.cycle();
    EXPECT_EQ(shared(probe::REPEATS), 0) << "the first draw resets the module's state words";
    EXPECT_EQ(shared(probe::FIRST_DRAWS), 1);

    click(probe, probe::REPEAT_AREA);
    for (const std::string& name : panel_variables()) panel.set_shared(name, 7);
    const auto events_before = events(panel);
    for (int draw = 0; draw < 2; ++draw) {
        panel.draw(state);
        panel.draw(probe);
    }
    // Killed and initialised again without a reload: still no second reset.
    panel.service(probe, frame::GAUGE_SERVICE_KILL);
    panel.service(probe, frame::GAUGE_SERVICE_INIT);
    panel.draw(probe);

    for (const std::string& name : panel_variables()) EXPECT_EQ(shared(name), 7) << name;
    EXPECT_EQ(shared(probe::REPEATS), 1);
    EXPECT_EQ(shared(probe::FIRST_DRAWS), 1);
    EXPECT_EQ(events(panel), events_before) << "the first draw's events are not sent again";
}

// A restart is a fresh load of every module in its place: installed, initialised and
// first drawn again, its state and the shared variables zeroed, the gauge the same object.
TEST_F(LifecycleTest, ARestartLoadsEveryModuleAfresh) {
    host::Gauge& state = load_module("panel_state");
    host::Gauge& probe = load_probe();
    panel.start();
    panel.cycle();
    click(probe, probe::REPEAT_AREA);
    panel.set_shared(frame::var::PUMPA, 1);
    const std::uint64_t revision = probe.revision();

    panel.restart();
    EXPECT_EQ(panel.find("probe"), &probe);
    EXPECT_EQ(panel.find("panel_state"), &state);
    EXPECT_GT(probe.revision(), revision) << "what it shows may all change";
    EXPECT_EQ(shared(probe::INSTALLS), 1) << "the fresh module's own count";
    EXPECT_EQ(shared(probe::REPEATS), 0);
    EXPECT_EQ(shared(frame::var::PUMPA), 0);
    panel.cycle();
    EXPECT_EQ(shared(probe::FIRST_DRAWS), 1);
    EXPECT_EQ(events(panel), (Events{{frame::evt::ENG1_FUEL_VALVE, 0}, {frame::evt::ENG2_FUEL_VALVE, 0}}))
        << "panel_state's first draw again";
}

// Before every tick the panel tells the simulator what its own systems do: the APU
// available while the APU panel's avail reads 2.
TEST(PanelSystems, TheSimulatorHearsOfTheApuBeforeEveryTick) {
    struct Heard final : host::Simulator {
        const host::TokenSlot* slot(std::uint32_t token) override { return tokens.slot(token); }
        void key_event(const host::KeyEvent&) override {}
        void advance_tick() override { ticks.push_back(systems.apu_available); }
        void panel_systems(const host::PanelSystems& s) override { systems = s; }
        host::TokenStore tokens;
        host::PanelSystems systems;
        std::vector<bool> ticks;
    } heard;
    host::Panel panel(heard);
    panel.load(module_file("panel_state"));
    panel.start();
    for (const std::int32_t avail : {0, 2, 1, 2}) {
        panel.set_shared(frame::var::AVAIL, avail);
        panel.cycle();  // panel_state's first draw zeroes avail after the first tick
    }
    EXPECT_EQ(heard.ticks, (std::vector<bool>{false, true, false, true}));
}

TEST(FreshLoad, EveryLoadOfAFileIsAFreshModule) {
    host::TokenStore tokens_a, tokens_b, tokens_c;
    auto a = std::make_unique<host::Panel>(tokens_a);
    host::Gauge& probe_a = a->load(test_module_file("probe"));
    a->start();
    a->cycle();
    for (int i = 0; i < 3; ++i) {
        a->press(probe_a, probe::inside(probe::REPEAT_AREA));
        a->release();
    }
    ASSERT_EQ(a->shared(probe::REPEATS), 3);

    // Loaded while the first is still loaded, and once it is gone.
    host::Panel b(tokens_b);
    b.load(test_module_file("probe"));
    b.start();
    const std::int32_t* storage_a = nullptr;
    const std::int32_t* storage_b = nullptr;
    for (const host::SharedVariable& v : a->shared())
        if (v.name == probe::REPEATS.text) storage_a = v.storage;
    for (const host::SharedVariable& v : b.shared())
        if (v.name == probe::REPEATS.text) storage_b = v.storage;
    EXPECT_NE(storage_a, storage_b) << "both loads share one instance of the module";
    EXPECT_EQ(b.shared(probe::REPEATS), 0);
    EXPECT_EQ(b.shared(probe::INSTALLS), 1);
    b.cycle();
    EXPECT_EQ(b.shared(probe::FIRST_DRAWS), 1) << "the fresh module has its own first draw";
    EXPECT_EQ(a->shared(probe::FIRST_DRAWS), 1);
    EXPECT_EQ(a->shared(probe::REPEATS), 3);

    a.reset();
    host::Panel c(tokens_c);
    c.load(test_module_file("probe"));
    c.start();
    EXPECT_EQ(c.shared(probe::INSTALLS), 1);
    EXPECT_EQ(c.shared(probe::UPDATES), 0);
}

// ---------------------------------------------------------------------------
// The sound library

bool sound_library_loaded() {
    void* handle = dlopen(sound_library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

struct SoundTest : ::testing::Test {
    void SetUp() override { ASSERT_FALSE(sound_library_loaded()) << "an earlier test left the library loaded"; }

    host::TokenStore tokens;
    std::unique_ptr<host::Panel> panel = std::make_unique<host::Panel>(tokens);
    host::Gauge* state = nullptr;
    host::Gauge* probe = nullptr;

    void start() {
        state = &panel->load(module_file("panel_state"));
        probe = &panel->load(test_module_file("probe"));
        panel->start();
    }
    void click(const frame::Rect& area) {
        panel->press(*probe, probe::inside(area));
        panel->release();
    }
    std::vector<std::string> played() const { return sounds(*panel, SoundCall::Play, probe); }
};

TEST_F(SoundTest, WithoutTheLibraryClicksAreSilentAndAllElseWorks) {
    start();
    panel->cycle(3);
    click(probe::EVENT_AREA);
    click(probe::SWITCH_AREA);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(events(*panel), (Events{{frame::evt::STROBE_LIGHTS_TOGGLE, 0}, {frame::evt::LANDING_LIGHTS_TOGGLE, 0}}));

    click(probe::SYSTEM_SOUND_AREA);
    EXPECT_EQ(sounds(*panel, SoundCall::System, probe), std::vector<std::string>{"sound\\CLICK.WAV"})
        << "the system's sound does not need the library";

    panel->stop();
    EXPECT_TRUE(sounds(*panel, SoundCall::Terminate).empty());
    EXPECT_EQ(panel->shared(probe::KILLS), 1);
}

TEST_F(SoundTest, ALibraryThatArrivesLateIsBoundAtTheNextUpdate) {
    start();
    panel->cycle(2);
    ASSERT_TRUE(panel->attach_sound_library(sound_library));
    click(probe::EVENT_AREA);
    EXPECT_TRUE(played().empty()) << "bound before the next update";

    panel->cycle();
    click(probe::EVENT_AREA);
    EXPECT_EQ(played(), std::vector<std::string>{"sound\\CLICK.WAV"});

    panel->stop();
    EXPECT_EQ(sounds(*panel, SoundCall::Terminate, probe).size(), 1u);
    EXPECT_EQ(sounds(*panel, SoundCall::Terminate, state).size(), 1u);
    // The modules found the library loaded and took no reference: they must not have
    // released the host's.
    EXPECT_TRUE(sound_library_loaded());
    panel.reset();
    EXPECT_FALSE(sound_library_loaded());
}

TEST_F(SoundTest, ABoundLibraryPlaysEveryClickAndIsReleasedAtKill) {
    ASSERT_TRUE(panel->attach_sound_library(sound_library));
    start();
    click(probe::EVENT_AREA);
    click(probe::SWITCH_AREA);
    EXPECT_EQ(played(), (std::vector<std::string>{"sound\\CLICK.WAV", "sound\\SWITCH.WAV"}))
        << "bound at initialise, before any update";
    panel->cycle(2);
    click(probe::EVENT_AREA);
    EXPECT_EQ(played(), std::vector<std::string>{"sound\\CLICK.WAV"});

    panel->stop();
    EXPECT_EQ(sounds(*panel, SoundCall::Terminate, probe).size(), 1u);
    EXPECT_EQ(sounds(*panel, SoundCall::Terminate, state).size(), 1u);
    EXPECT_TRUE(sounds(*panel, SoundCall::Stop).empty());
    panel.reset();
    EXPECT_FALSE(sound_library_loaded()) << "a module kept its reference to the library";
}

}  // namespace

namespace {

// Sound libraries the host must not use as they are: refused when a name the modules or
// the host would call is data, and attached with a warning when they offer no sound.
TEST(SoundLibrary, ALibraryOfTheWrongShapeIsRefusedOrWarnedOfNamingIt) {
    struct Case {
        const char* library;
        bool attached;
        const char* warning;
    } cases[] = {
        {"broken_sound_data_listen", false, "'GaugeSoundListen' of the sound library is not a function"},
        {"broken_sound_nothing", true, "offers none of GaugePlaySound, GaugeStopSound and TerminateSounds"},
        {"no_such_sound_library", false, "cannot open the library"},
        {"not_a_module", false, "not an ELF file; the sound library is not used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        host::TokenStore tokens;
        host::Panel panel(tokens);
        const fs::path file = test_module_file(c.library);
        EXPECT_EQ(panel.attach_sound_library(file), c.attached);
        EXPECT_EQ(panel.sound_library_attached(), c.attached);
        ASSERT_EQ(panel.warnings().size(), 1u);
        EXPECT_EQ(panel.warnings()[0].rfind(file.string() + ": ", 0), 0u) << panel.warnings()[0];
        EXPECT_NE(panel.warnings()[0].find(c.warning), std::string::npos) << panel.warnings()[0];
    }
}

}  // namespace

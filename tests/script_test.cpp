// Panel scripts: a run from start to end, the value forms of tokens, errors that name
// the file and line and stop the run, and failed expectations that are counted.
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "host/conventions.h"
#include "host/layout.h"
#include "host/script.h"
#include "host/utf8.h"
#include "panel_test.h"

namespace {

using namespace panel_test;
using namespace std::string_literals;

// The tests write panel scripts as text, run them through a host::Script bound to the fixture's
// panel and token store, and judge the outcome from three places: the returned count of failed
// expectations, the dump in out and the messages in err. An expectation that fails is counted and
// the run goes on, while a line that can't be carried out throws host::ScriptError and ends the
// run. Token and control tests read the store directly afterwards. The two large tables build a
// new panel, store and script for each case, so nothing loaded or set by one case reaches the
// next.
struct ScriptTest : PanelFixture {
    // Declared ahead of script because members are initialised in declaration order and script is
    // built with both streams; panel and tokens come from the base and exist before either.
    std::ostringstream out, err;
    host::Script script{panel, tokens, PANEL_MODULE_DIR, out, err};

    // Returns the number of failed expectations, 0 when all held. The name given here is the
    // prefix of messages, as in "test.panel:2: ...". A ScriptError isn't caught, so a script that
    // stops early fails its test.
    int run(const std::string& text) { return script.run_text(text, "test.panel"); }
};

TEST_F(ScriptTest, PowersThePanelAndDumpsTheState) {
    // The streamed err.str() is evaluated only when the comparison fails, which is after the run,
    // so it shows the messages the script wrote.
    EXPECT_EQ(run("# battery on, voltage up\n"
                  "load panel_state\n"
                  "token MASTER_BATTERY 1\n"
                  "token BATTERY_VOLTAGE 24\n"
                  "tick 3\n"
                  "expect shared power 1\n"
                  "dump\n"),
              0)
        << err.str();
    // The count alone would miss a message that accompanies no failed expectation.
    EXPECT_EQ(err.str(), "");
    const std::string json = out.str();
    EXPECT_NE(json.find("\"tick\": 3"), std::string::npos) << json;
    EXPECT_NE(json.find("\"power\": 1"), std::string::npos) << json;
    EXPECT_NE(json.find("\"name\": \"panel_state\""), std::string::npos) << json;
}

TEST_F(ScriptTest, TheDumpShowsTheTickTokenBesideTheCycleCount) {
    // Setting TICK after two cycles separates the two numbers: the next cycle takes the cycle
    // count from 2 to 3 and the token from 100 to 101. Without the token line both would move
    // together and a dump of the wrong one would pass.
    EXPECT_EQ(run("load panel_state\ntick 2\ntoken TICK 100\ntick\ndump\n"), 0) << err.str();
    EXPECT_NE(out.str().find("\"tick\": 3, \"tick_token\": 101,"), std::string::npos) << out.str();
}

TEST_F(ScriptTest, TheDemoScenarioHolds) {
    // Runs from the source tree through run_file, so the scenario's own expect lines are the
    // checks; 0 means each of them held.
    EXPECT_EQ(script.run_file(source_dir / "scenarios" / "demo.panel"), 0) << err.str();
}

TEST_F(ScriptTest, DrivesAGaugeThroughEveryKindOfCommand) {
    // ASSERT ends the test here if the library can't be attached, before a run whose script
    // expects sounds.
    ASSERT_TRUE(panel.attach_sound_library(sound_library));
    const std::string probe_file = test_module_file("probe").string();
    // Tokens are set before the second tick so that the gauge's texts and values show them: 12.34
    // must appear as "12.3". The script itself sees \" inside quoted text as a plain quote. The
    // two sound names reach it with one backslash and with two, and both spellings must match.
    // Numbers may be decimal or hex on either side, so shared probe_drags set to 0x10 reads back
    // as 16.
    EXPECT_EQ(run("load " + probe_file +
                  "\n"
                  "tick\n"
                  "token N1_ENG1 12.34\n"
                  "token 0xA 1\n"
                  "token HEADING 123.5\n"
                  "token COMPASS_HEADING 45\n"
                  "token NAV1_IDENT \"KXY \\\"Z\\\"\"\n"
                  "tick\n"
                  "expect text probe 2 \"N1\"\n"
                  "expect text probe 4 \"12.3\"\n"
                  "expect text probe 11 \"KXY \\\"Z\\\"\"\n"
                  "expect image probe 1 0x201\n"
                  "expect shown probe 1\n"
                  "expect value probe 7 123.5\n"
                  "expect value probe 10 45 rotation\n"
                  "expect no event\n"
                  "click probe 2 2\n"
                  "expect event STROBE_LIGHTS_TOGGLE 0\n"
                  "expect sound probe \"sound\\CLICK.WAV\"\n"
                  "click probe 72 2\n"
                  "expect sound probe \"sound\\\\SWITCH.WAV\"\n"
                  "hold probe 22 2 10\n"
                  "expect shared probe_repeats 3\n"
                  "drag probe 42 2 44 2\n"
                  "expect shared probe_drags 2\n"
                  "expect event 0x10158 2\n"
                  "shared probe_drags 0x10\n"
                  "expect shared probe_drags 16\n"),
              0)
        << err.str();
}

TEST_F(ScriptTest, TokenValuesAreReadInTheTokensForm) {
    // How a value is read depends on the token it goes to: plain numbers take decimal, hex or
    // exponent form, packed ones take bcd: or hex digits, and text needs quotes.
    EXPECT_EQ(run("token BATTERY_VOLTAGE 24.5\n"
                  "token MASTER_BATTERY 0x1\n"
                  "token 0x4A -1e3\n"
                  "token COM1_FREQUENCY bcd:2345\n"
                  "token NAV1_FREQUENCY 0x10950\n"
                  "token NAV1_IDENT \"ABC\"\n"),
              0)
        << err.str();
    EXPECT_EQ(tokens.number(frame::tok::BATTERY_VOLTAGE), 24.5);
    EXPECT_EQ(tokens.number(frame::tok::MASTER_BATTERY), 1.0);
    // The script named this token by its number, 0x4A, and the value is found under ALTITUDE: -1e3
    // is -1000.
    EXPECT_EQ(tokens.number(frame::tok::ALTITUDE), -1000.0);
    // Packed tokens hold one decimal digit in each hex digit, so bcd:2345 is stored as 0x2345 and
    // not as the integer 2345, which would be 0x929. The hex form below is stored as written.
    EXPECT_EQ(tokens.slot(frame::tok::COM1_FREQUENCY)->value.packed, 0x2345u);
    EXPECT_EQ(tokens.slot(frame::tok::NAV1_FREQUENCY)->value.packed, 0x10950u);
    EXPECT_STREQ(tokens.slot(frame::tok::NAV1_IDENT)->value.text, "ABC");
}

// A control goes to the simulator behind the panel and holds until set again.
TEST_F(ScriptTest, FlightControlsReachTheSimulatorAndHold) {
    // Pitch and thrust are set before three cycles and must survive them. The last line has no
    // line feed and must still run. The values are exact in binary, so they can be compared with
    // EXPECT_EQ.
    EXPECT_EQ(run("control pitch -0.25\ncontrol thrust 1\ntick 3\ncontrol brake_right 0.5"), 0) << err.str();
    EXPECT_EQ(tokens.control(host::FlightControl::Pitch), -0.25);
    EXPECT_EQ(tokens.control(host::FlightControl::Thrust), 1);
    // No cycle follows this command, so the control has to reach the store at once.
    EXPECT_EQ(tokens.control(host::FlightControl::BrakeRight), 0.5);
    // A control that no line named stays at 0.
    EXPECT_EQ(tokens.control(host::FlightControl::Roll), 0);
}

TEST_F(ScriptTest, AnErrorNamesFileAndLineAndStopsTheRun) {
    struct Case {
        // A std::string and not a char pointer, because some scripts contain a NUL byte; their
        // literals carry the s suffix, which keeps the bytes after it.
        std::string script;
        int line;
        // A fragment to be found somewhere in the message, not the whole of it.
        const char* message;
    };
    // Several cases sit right at a limit. 9223372036854775808 is one more than a signed 64-bit
    // integer holds, so it isn't a number at all, whereas -9223372036854775808 is the lowest such
    // integer: it is read, and then refused as a cycle count. The case that sets power without
    // loading panel_state relies on no earlier case having left that module on the panel.
    const Case cases[] = {
        {"frobnicate 1", 1, "unknown command 'frobnicate'"},
        {"# a comment\n\nload panel_state\nclick nobody 1 1", 4, "unknown module 'nobody'"},
        {"load no_such_module", 1, "unknown module 'no_such_module'"},
        {"load " + test_module_file("not_a_module").string(), 1, "not an ELF file"},
        {"token NO_SUCH_TOKEN 1", 1, "unknown token 'NO_SUCH_TOKEN'"},
        {"token 0x7777 1", 1, "unknown token '0x7777'"},
        {"load panel_state\nexpect text panel_state 1 \"x\"", 2, "element 1 out of range"},
        {"load panel_state\nexpect value panel_state -1 0", 2, "element -1 out of range"},
        {"token BATTERY_VOLTAGE 12,5", 1, "expected a number, got '12,5'"},
        {"token BATTERY_VOLTAGE \"24\"", 1, "expected a number"},
        {"tick 3x", 1, "expected a cycle count, got '3x'"},
        {"token COM1_FREQUENCY 123.45", 1, "packed decimal"},
        {"token COM1_FREQUENCY 2345", 1, "packed decimal"},
        {"token COM1_FREQUENCY bcd:12a", 1, "packed decimal"},
        {"token NAV1_IDENT ABC", 1, "is text"},
        {"load panel_state\nexpect shared nothing 1", 2, "unknown shared variable 'nothing'"},
        {"shared power 1", 1, "unknown shared variable 'power'"},
        {"expect event NO_SUCH_EVENT 0", 1, "unknown event 'NO_SUCH_EVENT'"},
        {"expect frobnicated", 1, "unknown expectation 'frobnicated'"},
        {"load panel_state\nexpect text panel_state 0 \"open", 2, "unterminated quoted text"},
        {"tick 1 2", 1, "usage: tick"},
        {"expect", 1, "missing what to expect (expected text, shown"},
        {"expect events ENG1_FUEL_VALVE", 1, "usage: expect events <event> <value> [<event> <value>]..."},
        {"expect events ENG1_FUEL_VALVE 1 STROBE_LIGHTS_TOGGLE", 1, "usage: expect events"},
        {"expect events ENG1_FUEL_VALVE 1 NO_SUCH_EVENT 0", 1, "unknown event 'NO_SUCH_EVENT'"},
        {"expect events ENG1_FUEL_VALVE one", 1, "expected an event value, got 'one'"},
        {"expect no sound please", 1, "usage: expect no sound"},
        {"expect no noise", 1, "unknown expectation 'no noise' (expected"},
        {"load panel_state\nexpect bright panel_state", 2, "usage: expect bright <module> <element>"},
        {"load panel_state\nexpect dim panel_state 3", 2, "element 3 out of range"},
        {"expect token N1_ENG1 == 5", 1, "expected a comparison =, <, >, <=, >= or ~, got '=='"},
        {"expect token N1_ENG1 ~", 1, "usage: expect token <token> <op> <value>"},
        {"expect token N1_ENG1 = fifty", 1, "expected a number, got 'fifty'"},
        {"expect token NO_SUCH_TOKEN = 1", 1, "unknown token 'NO_SUCH_TOKEN'"},
        {"expect token COM1_FREQUENCY = 2345", 1, "packed decimal: expected bcd:<digits> or 0x<hex>, got '2345'"},
        {"expect token NAV1_IDENT < \"ABC\"", 1, "token NAV1_IDENT is text: only = compares it, got '<'"},
        {"expect token NAV1_IDENT = ABC", 1, "is text: expected \"text\", got 'ABC'"},
        // named controls: unknown names, lights, knobs, numbers, the two forms of click
        {"load electrical_panel\nclick electrical_panel.NOTHING", 2, "unknown control 'electrical_panel.NOTHING'"},
        {"load electrical_panel\npress electrical_panel.GEN1_LAMP", 2, "electrical_panel.GEN1_LAMP is a light"},
        {"load electrical_panel\nturn electrical_panel.BATTERY 1", 2, "electrical_panel.BATTERY is no knob"},
        {"load guidance_panel\nturn guidance_panel.HDG 101", 2, "expected a number of clicks from -100 to 100"},
        {"load guidance_panel\nturn guidance_panel.HDG", 2, "usage: turn <knob> <n>"},
        {"load guidance_panel\nclick guidance_panel.AP 3", 2, "usage: click <module> <x> <y>"},
        {"load guidance_panel\ndrag guidance_panel.AP down", 2, "expected a distance in gauge pixels"},
        {"control elevator 1", 1, "unknown flight control 'elevator' (expected pitch, roll, yaw, pitch_trim,"},
        {"control pitch 1.5", 1, "flight control pitch takes -1 to 1, got 1.5"},
        {"control thrust -0.1", 1, "flight control thrust takes 0 to 1, got -0.1"},
        {"control roll nan", 1, "flight control roll takes -1 to 1, got nan"},
        {"control roll", 1, "usage: control <name> <value>"},
        // numbers: one sign, no overflow
        {"tick --5", 1, "expected a cycle count, got '--5'"},
        {"tick -+5", 1, "expected a cycle count, got '-+5'"},
        {"tick +5", 1, "expected a cycle count, got '+5'"},
        {"tick 0x-5", 1, "expected a cycle count, got '0x-5'"},
        {"tick -0x-5", 1, "expected a cycle count, got '-0x-5'"},
        {"tick 0x", 1, "expected a cycle count, got '0x'"},
        {"tick 9223372036854775808", 1, "expected a cycle count, got '9223372036854775808'"},
        {"tick --9223372036854775808", 1, "expected a cycle count, got '--9223372036854775808'"},
        {"tick -9223372036854775808", 1, "cycle count out of range"},
        {"tick 99999999999999999999999", 1, "expected a cycle count"},
        {"token BATTERY_VOLTAGE --5", 1, "expected a number, got '--5'"},
        {"token BATTERY_VOLTAGE -0x-5", 1, "expected a number, got '-0x-5'"},
        {"token BATTERY_VOLTAGE 1e400", 1, "expected a number, got '1e400'"},
        {"token COM1_FREQUENCY 0x-5", 1, "packed decimal"},
        {"load panel_state\nshared power --1", 2, "expected a 32-bit value, got '--1'"},
        {"load panel_state\nexpect value panel_state --0 0", 2, "expected an element index, got '--0'"},
        // what is not a module or layout file, or a word a NUL cuts short
        {"load /dev/zero", 1, "/dev/zero: is a device or other special file, not a module file"},
        {"load " + source_dir.string() + "/", 1, "is a directory, not a module file"},
        {"layout /dev/zero", 1, "/dev/zero: is a device or other special file, not a layout"},
        {"layout " + source_dir.string(), 1, "is a directory, not a layout"},
        {"load panel_state\0/../evil"s, 1, "a NUL byte in the word 'panel_state\\0/../evil'"},
        {"token NAV1_IDENT \"AB\0C\""s, 1, "a NUL byte in the word"},
        {"load " + std::string(5000, 'm'), 1, "unknown module 'mmmm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        host::TokenStore fresh_tokens;
        host::Panel fresh_panel(fresh_tokens);
        std::ostringstream fresh_out, fresh_err;
        host::Renderer renderer;
        // Built before the script, which takes its hooks, and so destroyed after it. The fixture's
        // script is constructed without hooks.
        host::PanelView view(fresh_panel, renderer, PANEL_MODULE_DIR, fresh_err);
        host::Script fresh_script(fresh_panel, fresh_tokens, PANEL_MODULE_DIR, fresh_out, fresh_err, view.hooks());
        // Taken before the run, so that the check after the catch sees whether any cycle ran.
        const std::uint64_t cycles_before = fresh_panel.cycles();
        try {
            // The added tick is the probe for a run that goes on after an error: it would raise
            // the cycle count by five. The line feed in front of it closes the case's last line
            // and keeps the tick on a line of its own.
            fresh_script.run_text(c.script + "\ntick 5\n", "broken.panel");
            // Reached only if nothing was thrown. It records the failure without leaving the test,
            // so the remaining cases still run.
            ADD_FAILURE() << "ran to the end";
        } catch (const host::ScriptError& e) {
            const std::string message = e.what();
            const std::string where = "broken.panel:" + std::to_string(c.line) + ": ";
            // rfind with position 0 can match only at the very start, so this asks whether the
            // message begins with, say, "broken.panel:4: ".
            EXPECT_EQ(message.rfind(where, 0), 0u) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
        // Also covers the cases where tick itself is the bad line: a refused count must not run
        // some of its cycles first.
        EXPECT_EQ(fresh_panel.cycles(), cycles_before) << "the line after the error ran";
    }
}

TEST_F(ScriptTest, DumpWritesUtf8JsonWhateverTheTextsAre) {
    const std::string probe_file = test_module_file("probe").string();
    // The text mixes bytes that are not UTF-8 (FF, C0, 80) with control characters that JSON must
    // escape. The tick lets the gauge take up the new token before the dump.
    EXPECT_EQ(run("load " + probe_file + "\ntoken NAV1_IDENT \"A\xFF\xC0\x80\x01\tB\"\ntick\ndump probe\n"), 0)
        << err.str();
    const std::string json = out.str();
    EXPECT_TRUE(host::is_utf8(json));
    EXPECT_NE(json.find("\"text\": \"A\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\\u0001\\tB\""), std::string::npos) << json;
}

TEST_F(ScriptTest, NumbersAtTheEdgesOfTheirRange) {
    // The sign may stand before a hex number, so -0x10 is -16, and a negative zero is accepted.
    // The last value is one above the lowest signed 64-bit integer.
    EXPECT_EQ(run("token BATTERY_VOLTAGE -0x10\n"
                  "token MASTER_BATTERY -0\n"
                  "token 0x4A -9223372036854775807\n"),
              0)
        << err.str();
    EXPECT_EQ(tokens.number(frame::tok::BATTERY_VOLTAGE), -16.0);
    // A double can't hold this value exactly. The literal rounds to -9223372036854775808, and the
    // token's number must round to the same.
    EXPECT_EQ(tokens.number(frame::tok::ALTITUDE), -9223372036854775807.0);
}

TEST_F(ScriptTest, OnlyARegularFileOfBoundedSizeIsRunAsAScript) {
    // The process id keeps test processes that run at the same time from sharing the file.
    const fs::path big = fs::temp_directory_path() / ("too_large." + std::to_string(getpid()) + ".panel");
    // The unnamed stream creates an empty file and closes it at the end of the statement;
    // resize_file needs a file that exists.
    std::ofstream{big};
    // One byte over the limit, the smallest size that must be refused, reached without writing the
    // contents.
    fs::resize_file(big, host::MAX_SCRIPT_BYTES + 1);
    // The device has to be refused by its kind: reading /dev/zero never comes to an end, so a run
    // that tried to take it whole would not return.
    const std::pair<fs::path, std::string> cases[] = {
        {"/dev/zero", "is a device or other special file, not a script"},
        {source_dir / "scenarios", "is a directory, not a script"},
        {source_dir / "no_such.panel", "cannot open the script"},
        {big, "larger than the " + std::to_string(host::MAX_SCRIPT_BYTES) + " bytes a script may have"},
    };
    for (const auto& [file, message] : cases) {
        SCOPED_TRACE(file);
        try {
            // The same script object serves all four files, so a refusal must leave it able to
            // judge the next one.
            script.run_file(file);
            ADD_FAILURE() << "ran";
        } catch (const host::ScriptError& e) {
            // Here the message starts with the path alone, with no line number, since no line was
            // read.
            EXPECT_EQ(std::string(e.what()).rfind(file.string() + ": " + message, 0), 0u) << e.what();
        }
    }
    fs::remove(big);
}

TEST_F(ScriptTest, FailedExpectationsAreCountedAndTheRunGoesOn) {
    EXPECT_EQ(run("load panel_state\n"
                  "expect shared power 1\n"
                  "tick\n"
                  "expect shared power 0\n"
                  "expect event ENG1_FUEL_VALVE 1\n"
                  "tick 2\n"
                  "expect no event\n"),
              2);
    EXPECT_EQ(panel.cycles(), 3u);
    const std::string messages = err.str();
    EXPECT_NE(messages.find("test.panel:2: expect failed: shared power 1, got 0"), std::string::npos) << messages;
    EXPECT_NE(messages.find("test.panel:5: expect failed: event ENG1_FUEL_VALVE 1"), std::string::npos) << messages;
    // An expectation that holds writes nothing.
    EXPECT_EQ(messages.find("test.panel:4:"), std::string::npos) << messages;
}

// The newer expectations, each on a fresh probe: a line that holds, or one that fails with
// what it expected and what it found.
TEST(ScriptExpectations, HoldOrFailNamingWhatTheyFound) {
    struct Case {
        std::string lines;    // after the probe's start and one cycle
        const char* failure;  // null where every expect holds
    };
    // Each failing case contains exactly one expect that fails. Values are reported in one form
    // however they were written: 0x3000 as 12288, and bcd:2345 as 0x2345. The tolerance of ~ grows
    // with the value: at 50 a difference of 0.2 passes and 0.3 fails, while at 0 a difference of
    // 0.004 passes and 0.006 already fails. TICK is 3 after "tick 2" because the common start has
    // run one cycle.
    const Case cases[] = {
        // Events: exactly these, in this order, since the last cycle began.
        {"click probe 2 2\nclick probe 12 12\nexpect events STROBE_LIGHTS_TOGGLE 0 SPEED_BRAKE_LEVER 0x3000", nullptr},
        {"click probe 2 2\nclick probe 12 12\nexpect events SPEED_BRAKE_LEVER 12288 STROBE_LIGHTS_TOGGLE 0",
         "events SPEED_BRAKE_LEVER 12288, STROBE_LIGHTS_TOGGLE 0; "
         "sent: STROBE_LIGHTS_TOGGLE 0, SPEED_BRAKE_LEVER 12288"},
        {"click probe 2 2\nclick probe 12 12\nexpect events STROBE_LIGHTS_TOGGLE 0",
         "events STROBE_LIGHTS_TOGGLE 0; sent: STROBE_LIGHTS_TOGGLE 0, SPEED_BRAKE_LEVER 12288"},
        {"click probe 2 2\nexpect events STROBE_LIGHTS_TOGGLE 1",
         "events STROBE_LIGHTS_TOGGLE 1; sent: STROBE_LIGHTS_TOGGLE 0"},
        {"click probe 2 2\ntick\nexpect events STROBE_LIGHTS_TOGGLE 0", "events STROBE_LIGHTS_TOGGLE 0; sent: none"},
        // Sounds: a click's sound and the system's sound count; a silent click and a new cycle don't.
        {"click probe 12 12\nexpect no sound", nullptr},
        {"click probe 2 2\ntick\nexpect no sound", nullptr},
        {"click probe 2 2\nexpect no sound", "no sound; played: \"sound\\CLICK.WAV\" from probe"},
        {"click probe 62 2\nexpect no sound", "no sound; played: \""},
        // Bright: the needle is lit by its callback, the label is not.
        {"expect bright probe 7\nexpect dim probe 2", nullptr},
        {"expect dim probe 7", "dim, got bright"},
        {"expect bright probe 2", "bright, got dim"},
        // Tokens, read where the modules read them.
        {"expect token N1_ENG1 = 50\nexpect token N1_ENG1 <= 50\nexpect token N1_ENG1 > 49.9", nullptr},
        {"expect token N1_ENG1 ~ 50.2\nexpect token N1_ENG1 ~ 49.8", nullptr},
        {"expect token N1_ENG1 ~ 50.3", "token N1_ENG1 ~ 50.3, got 50"},
        {"expect token N1_ENG1 < 50", "token N1_ENG1 < 50, got 50"},
        {"expect token N1_ENG1 >= 50.5", "token N1_ENG1 >= 50.5, got 50"},
        {"token ALTITUDE 0.004\nexpect token ALTITUDE ~ 0", nullptr},
        {"token ALTITUDE -0.006\nexpect token ALTITUDE ~ 0", "token ALTITUDE ~ 0, got -0.006"},
        {"tick 2\nexpect token TICK = 3", nullptr},
        {"expect token COM1_FREQUENCY = bcd:2345\nexpect token COM1_FREQUENCY > 0x2344", nullptr},
        {"expect token COM1_FREQUENCY < bcd:2345", "token COM1_FREQUENCY < 0x2345, got 0x2345"},
        {"expect token NAV1_IDENT = \"KXY\"", nullptr},
        {"expect token NAV1_IDENT = \"KXZ\"", "token NAV1_IDENT = \"KXZ\", got \"KXY\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // A new store and panel for each case, so events, sounds and tokens from one can't satisfy
        // or spoil another.
        host::TokenStore tokens;
        host::Panel panel(tokens);
        ASSERT_TRUE(panel.attach_sound_library(sound_library));
        std::ostringstream out, err;
        host::Script script(panel, tokens, PANEL_MODULE_DIR, out, err);
        // The tokens are set before the tick, so the probe has run one cycle with them when the
        // case's lines begin, and the events those lines count are the ones sent after that cycle
        // began.
        const int failures = script.run_text("load " + test_module_file("probe").string() +
                                                 "\ntoken N1_ENG1 50\ntoken COM1_FREQUENCY bcd:2345\n"
                                                 "token NAV1_IDENT \"KXY\"\ntick\n" +
                                                 c.lines + "\n",
                                             "case.panel");
        // The continue is needed as well as the check: a null pointer must not get to the find
        // below.
        if (!c.failure) {
            EXPECT_EQ(failures, 0) << err.str();
            continue;
        }
        // Exactly one, so that a case can't pass on the right message while another of its lines
        // fails too.
        EXPECT_EQ(failures, 1) << err.str();
        EXPECT_NE(err.str().find(c.failure), std::string::npos) << err.str();
    }
}

// The README's list of commands is written by hand: each verb has its line there, its
// usage and then what it does, as the table gives them.
TEST(ScriptExpectations, TheReadmeListsEveryVerbAsTheTableDoes) {
    std::ifstream in(source_dir / "README.md");
    ASSERT_TRUE(in);
    // The empty braces make a default iterator, which marks the end of the stream, so the whole
    // file is read.
    const std::string readme{std::istreambuf_iterator<char>(in), {}};
    for (const host::Script::Verb& verb : host::Script::verbs()) {
        // The line feed and four spaces tie the match to the start of a line, and the two spaces
        // after it to the end of the usage, so a usage that is only the beginning of a longer one
        // doesn't match.
        const std::size_t at = readme.find("\n    " + verb.command() + "  ");
        // Fatal, because the line is cut out by position: at npos, at + 1 would wrap to 0 and the
        // first line of the file would be compared.
        ASSERT_NE(at, std::string::npos) << verb.command();
        // Skips the line feed that was matched and stops before the next one: with at 100 and the
        // next at 140, it takes 39 characters from 101.
        const std::string line = readme.substr(at + 1, readme.find('\n', at + 1) - at - 1);
        // Together with the search above this fixes both ends of the line; the spacing between
        // usage and description is free beyond two spaces.
        EXPECT_TRUE(line.ends_with("  # " + std::string(verb.about))) << line;
    }
}

}  // namespace

// The page's commands: what is read, and everything malformed that must be dropped; the
// frames and the JSON messages to the page.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "host/layout.h"
#include "json_check.h"
#include "server/protocol.h"

namespace {

using namespace server;

// Each std::get also checks the kind of command, as it throws when the variant holds another one.
TEST(Protocol, ReadsEveryCommand) {
    auto view = std::get<command::View>(*parse_command("view 1280 800 2 overhead"));
    EXPECT_EQ(view.width, 1280);
    EXPECT_EQ(view.height, 800);
    EXPECT_EQ(view.ratio, 2);
    EXPECT_EQ(view.region, "overhead");
    // The region is optional, and leaving it out reads as the empty name.
    EXPECT_EQ(std::get<command::View>(*parse_command("view 10.5 20 1.25")).region, "");
    auto down = std::get<command::Down>(*parse_command("down 12.5 -3"));
    EXPECT_EQ(down.x, 12.5);
    // A pointer position may be negative, although one as far out as 70000 is dropped in the next
    // test.
    EXPECT_EQ(down.y, -3);
    EXPECT_EQ(std::get<command::Move>(*parse_command("move 1 2")).y, 2);
    EXPECT_TRUE(std::holds_alternative<command::Up>(*parse_command("up")));
    EXPECT_TRUE(std::holds_alternative<command::Ping>(*parse_command("ping")));
    EXPECT_EQ(std::get<command::Wheel>(*parse_command("wheel 5 6 -3")).notches, -3);
    // This is the largest 32-bit number; one more, 4294967296, has to be dropped and not wrap
    // round to 0.
    EXPECT_EQ(std::get<command::Ack>(*parse_command("ack 4294967295")).frame, 4294967295u);
    EXPECT_TRUE(std::get<command::Night>(*parse_command("night 1")).on);
    EXPECT_FALSE(std::get<command::Pause>(*parse_command("pause 0")).on);
    EXPECT_EQ(std::get<command::Reset>(*parse_command("reset cold-and-dark")).state, "cold-and-dark");
    // A state may be a path with a slash in it, but one that climbs with ".." is dropped.
    EXPECT_EQ(std::get<command::Reset>(*parse_command("reset flights/flight-2.toml")).state, "flights/flight-2.toml");
    EXPECT_TRUE(std::holds_alternative<command::Save>(*parse_command("save")));
    const auto pitch = std::get<command::Control>(*parse_command("control pitch -0.75"));
    EXPECT_EQ(pitch.control, host::FlightControl::Pitch);
    EXPECT_EQ(pitch.value, -0.75);
    EXPECT_EQ(std::get<command::Control>(*parse_command("control brake_left 1")).control,
              host::FlightControl::BrakeLeft);
    EXPECT_TRUE(parse_command("  up  ")) << "spaces around words";
    // The action keeps the rest of the line as one string, inner spaces included, where other
    // commands are split into words.
    EXPECT_EQ(std::get<command::Act>(*parse_command("act turn guidance_panel.HDG -2")).action,
              "turn guidance_panel.HDG -2");
}

// The cases cover wrong word counts, numbers that are not finite or out of range, and characters
// outside printable ASCII. Ranges differ by control: pitch takes -0.75 but not 1.5, and thrust
// does not take -0.1.
TEST(Protocol, DropsMalformedCommands) {
    const char* cases[] = {
        "",
        "fly",
        "up now",
        "ping 1",
        "down 1",
        "down 1 2 3",
        "down x 2",
        "down 1e999 2",
        "down nan 2",
        "down 70000 2",
        "down 1 2\n",
        "view 0 800 1",
        "view 800 800 9",
        "view 800 800 1 ../etc",
        "view 800 800 1 a b",
        "night 2",
        "pause yes",
        "wheel 1 2 1.5",
        "wheel 1 2 11",
        "ack -1",
        "ack 4294967296",
        "ack 1.5",
        "reset",
        "reset cold and dark",
        "reset \xC3\xA9t\xC3\xA9",
        "act click \xC3\xA9",
        "act click a\tb",
        "reset ../../etc/flight.toml",
        "save now",
        "control",
        "control pitch",
        "control elevator 0.5",
        "control pitch 1.5",
        "control thrust -0.1",
        "control roll nan",
        "control roll 0.5 0.5",
    };
    for (const char* text : cases) EXPECT_FALSE(parse_command(text)) << '"' << text << '"';
    // The seven bytes before the digits push the command past MAX_COMMAND_BYTES whatever that
    // limit is.
    EXPECT_FALSE(parse_command("down 1 " + std::string(MAX_COMMAND_BYTES, '1'))) << "oversized";
    // The explicit length keeps the zero byte in the view; built from the literal alone, it would
    // end at "up", which is a valid command.
    EXPECT_FALSE(parse_command(std::string_view("up\0", 3))) << "a zero byte";
}

// The header is a 32-bit generation, a 16-bit count of rectangles and 16 bits of flags; a
// rectangle is x, y, width and height of 16 bits each. The values have unequal bytes so that a
// swapped order shows: 0x01020304 is written as 4, 3, 2, 1 and the width 0x0304 as 4, 3.
TEST(Protocol, FramesAreLittleEndianHeadersThenRectangles) {
    std::string out;
    write_frame_header(out, 0x01020304, 2);
    write_frame_rect(out, {1, 2, 0x0304, 5});
    ASSERT_EQ(out.size(), FRAME_HEADER_BYTES + FRAME_RECT_BYTES);
    const unsigned char expected[] = {4, 3, 2, 1, 2, 0, 0, 0, 1, 0, 2, 0, 4, 3, 5, 0};
    // The length is passed because the expected bytes contain zeros, at which a plain C string
    // would end.
    EXPECT_EQ(out, std::string(reinterpret_cast<const char*>(expected), sizeof expected));
}

// The page's JSON.parse takes every message, whatever the simulator names or the rate.
TEST(Protocol, MessagesAreJsonWhateverTheirValues) {
    // The bytes FF and C0 never occur in UTF-8, and the quotes and the newline must be escaped
    // inside a JSON string.
    const std::string bad = "FlightGear \xFF\xC0 \"live\"\n";
    const std::vector<host::Region> regions{{.name = bad}, {.name = "overhead"}};
    // JSON has no way to write these as numbers, so printing them as they are would make
    // JSON.parse reject the whole message.
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const std::string messages[] = {
        view_message(640, 480, nan, bad, regions),
        view_message(640, 480, inf, "", {}),
        view_message(640, 480, 1, "", {}, {{bad, {1, 2, 3, 4}}, {"pfd_display", {5, 6, 7, 8}}}),
        status_message({.model = bad, .state = bad, .states = {bad, "cruise"}, .rate = nan}),
        status_message({.rate = -inf}),
        sound_message(bad),
        cursor_message(bad),
    };
    // This checks only that the messages parse; the comparisons after it pin down the keys, their
    // order and the values.
    for (const std::string& m : messages) EXPECT_TRUE(panel_test::is_json(m)) << m;
    EXPECT_EQ(status_message({.model = "aircraft model",
                              .state = "cruise",
                              .states = {"cold-and-dark", "cruise"},
                              .current = false,
                              .paused = true,
                              .rate = 17.5,
                              .cycles = 1234,
                              .browsers = 2}),
              R"({"type":"status","model":"aircraft model","state":"cruise","states":["cold-and-dark","cruise"],)"
              R"("current":false,"paused":true,"rate":17.5,"cycles":1234,"browsers":2})");
    // Each of the two bad bytes becomes a replacement character of its own, EF BF BD, so the name
    // stays readable around them.
    EXPECT_EQ(view_message(1280, 800, 0.5, "overhead", regions),
              R"({"type":"view","width":1280,"height":800,"scale":0.5,"region":"overhead",)"
              "\"regions\":[\"FlightGear \xEF\xBF\xBD\xEF\xBF\xBD \\\"live\\\"\\n\",\"overhead\"]}");
    // The "gauges" key appears only when gauges are given: the message before this one was made
    // without them and ends after its regions.
    EXPECT_EQ(view_message(10, 10, 1, "", {}, {{"pfd_display", {1, 2, 3, 4}}}),
              R"({"type":"view","width":10,"height":10,"scale":1,"region":"","regions":[],)"
              R"("gauges":[{"module":"pfd_display","x":1,"y":2,"width":3,"height":4}]})");
}

}  // namespace

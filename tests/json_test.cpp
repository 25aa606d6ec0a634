// The JSON writer: what each value becomes, and that whatever goes in comes out as
// valid JSON (text repaired to UTF-8, numbers that are not finite as null).
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "host/json.h"
#include "json_check.h"

namespace {

using host::JsonWriter;
using panel_test::is_json;
using namespace std::string_view_literals;

// Each table row drives a fresh writer through chained calls, and the result must both equal the
// expected text and pass the JSON checker. The rows give keys, values, container ends and line
// breaks; the writer adds commas, colons, spaces and indentation. A second test parses printed
// doubles back to the same value, and the last one tries the checker itself on bad and good input,
// since the other two rely on it.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

TEST(JsonWriter, WritesEachValueAsValidJson) {
    struct Case {
        const char* name;
        std::function<void(JsonWriter&)> write;
        std::string_view expected;
        JsonWriter::Style style = JsonWriter::Style::Compact;
    };
    // The control-character row needs the sv suffix: as a plain C string its text would end at the
    // leading zero byte. In the repair row each bad byte counts singly: FF, C0 80 and ED A0 80
    // make six replacement characters before the dash, E2 82 two after it.
    const Case cases[] = {
        {"quotes, backslashes, new lines and tabs", [](JsonWriter& j) { j.string("a\"b\\c\nd\te/"); },
         R"("a\"b\\c\nd\te/")"},
        {"other control characters as \\u00XX, DEL as it is", [](JsonWriter& j) { j.string("\0\x01\r\x1f\x7f"sv); },
         "\"\\u0000\\u0001\\u000d\\u001f\x7f\""},
        {"well-formed UTF-8 kept", [](JsonWriter& j) { j.string("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"); },
         "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
        {"stray, overlong, surrogate and cut bytes each a U+FFFD",
         [](JsonWriter& j) { j.string("A\xFF\xC0\x80\xED\xA0\x80-\xE2\x82"); },
         "\"A\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD-\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"keys repaired and escaped too", [](JsonWriter& j) { j.begin_object().key("k\xFF\"").null().end_object(); },
         "{\"k\xEF\xBF\xBD\\\"\":null}"},
        {"numbers that are not finite as null",
         [](JsonWriter& j) { j.begin_array().number(NaN).number(INF).number(-INF).number(-NaN).end_array(); },
         "[null,null,null,null]"},
        {"integers exact at their limits",
         [](JsonWriter& j) {
             j.begin_array().integer(std::numeric_limits<std::int64_t>::min());
             // 2^53 + 1 is the first whole number a double cannot hold: sent through one, it would
             // come out as 9007199254740992.
             j.integer(std::numeric_limits<std::uint64_t>::max()).integer((std::uint64_t{1} << 53) + 1);
             j.integer(std::int32_t{-7}).end_array();
         },
         "[-9223372036854775808,18446744073709551615,9007199254740993,-7]"},
        {"doubles to 17 digits, whole ones without a point",
         [](JsonWriter& j) {
             j.begin_array().number(0.1).number(-0.0).number(3).number(1e300).number(5e-324).end_array();
         },
         "[0.10000000000000001,-0,3,1.0000000000000001e+300,4.9406564584124654e-324]"},
        {"nesting, empty containers, every kind of value",
         [](JsonWriter& j) {
             j.begin_object().key("a").begin_array().integer(1).begin_object().key("b").begin_array().end_array();
             j.end_object().begin_object().end_object().end_array();
             j.key("c").begin_object().key("d").null().key("e").boolean(true).key("f").boolean(false).end_object();
             j.end_object();
         },
         R"({"a":[1,{"b":[]},{}],"c":{"d":null,"e":true,"f":false}})"},
        {"spaced",
         [](JsonWriter& j) {
             j.begin_object().key("a").begin_array().integer(1).integer(2).end_array();
             j.key("b").string("c").end_object();
         },
         R"({"a": [1, 2], "b": "c"})", JsonWriter::Style::Spaced},
        {"lines: indented by the containers broken into lines, which close on lines of their own",
         [](JsonWriter& j) {
             j.begin_object().line().key("a").integer(1).key("b").integer(2).line().key("list").begin_array();
             // The object around "items" has no line() of its own, so it adds no indentation: 1
             // and 2 stand six spaces in, not eight, and its brace closes right behind the
             // bracket.
             j.line().begin_object().key("items").begin_array().line().integer(1).line().integer(2).end_array();
             j.end_object().end_array().line().key("none").begin_array().end_array().end_object();
         },
         "{\n  \"a\": 1, \"b\": 2,\n  \"list\": [\n    {\"items\": [\n      1,\n      2\n    ]}\n  ],\n"
         "  \"none\": []\n}",
         JsonWriter::Style::Spaced},
    };
    for (const Case& c : cases) {
        JsonWriter json(c.style);
        c.write(json);
        EXPECT_EQ(json.str(), c.expected) << c.name;
        // Checked apart from the text, since a mistake in the expected string could itself be
        // invalid JSON.
        EXPECT_TRUE(is_json(json.str())) << c.name << ": " << json.str();
    }
}

// Seventeen significant digits are enough to tell any two doubles apart, so equality here is
// exact, with no tolerance, from the smallest subnormal 5e-324 to the largest finite value.
TEST(JsonWriter, DoublesReadBackExactly) {
    for (const double value : {0.1, 1.0 / 3, -2.5e-8, 123456.789, 8375.4497723337663, 1e21, 5e-324,
                               std::numeric_limits<double>::max(), std::numeric_limits<double>::min()}) {
        const std::string text = JsonWriter().number(value).take();
        double read = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
        // from_chars stops at the first character it cannot use and still reports success, so the
        // end pointer must be checked too: "1,5" would read as 1.
        EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
        EXPECT_EQ(read, value) << text;
        EXPECT_TRUE(is_json(text)) << text;
    }
}

// The checker the server's messages are held to rejects what a browser would.
TEST(JsonWriter, TheCheckerRejectsWhatBrowsersDo) {
    for (const std::string_view bad : {"{\"rate\":nan}"sv, "[inf]"sv, "[1,]"sv, "{\"a\"}"sv, "\"\x01\""sv, "\"\xFF\""sv,
                                       "[01]"sv, "[1.]"sv, "\"\\x\""sv, "{} {}"sv, ""sv})
        EXPECT_FALSE(is_json(bad)) << bad;
    // One good text, with outer spaces, a signed exponent and escapes, shows that the checker does
    // not simply refuse everything.
    EXPECT_TRUE(is_json(R"( {"a": [1, -0.5e+3, "\u00e9\n", true, null]} )"));
}

}  // namespace

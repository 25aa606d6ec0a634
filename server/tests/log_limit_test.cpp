// The log budget: a burst, then one line an interval, and the count of those left out.
#include "server/log_limit.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace std::chrono_literals;

TEST(LogLimit, WritesABurstThenOneAnIntervalCountingTheRest) {
    server::LogLimit limit(3, 1s);
    std::ostringstream log;
    const auto start = server::LogLimit::Clock::time_point{} + 100h;
    const struct {
        std::chrono::milliseconds at;
        const char* line;
    } lines[] = {
        {0ms, "a"},    {0ms, "b"},    {10ms, "c"},   {20ms, "d"},   {900ms, "e"},  {1000ms, "f"},
        {1500ms, "g"}, {2000ms, "h"}, {9000ms, "i"}, {9000ms, "j"}, {9000ms, "k"}, {9000ms, "l"},
    };
    for (const auto& l : lines) limit.write(log, l.line, start + l.at);
    // d and e fall outside the burst; f is the first interval's; g waits for h's. Seven
    // seconds later the budget is full again, no fuller.
    EXPECT_EQ(log.str(),
              "a\nb\nc\n"
              "f (2 earlier lines left out)\n"
              "h (1 earlier line left out)\n"
              "i\nj\nk\n");
}

}  // namespace

#pragma once
// A budget of log lines, so that no client can flood the log: `burst` lines at once, then
// one a `interval`. Lines beyond it are left out and counted; the next line written says
// how many were.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string_view>

namespace server {

class LogLimit {
public:
    using Clock = std::chrono::steady_clock;

    explicit LogLimit(std::uint32_t burst = 10, Clock::duration interval = std::chrono::seconds(1))
        : burst_(burst), tokens_(burst), interval_(interval) {}

    // Writes the line (a newline added) when the budget allows.
    void write(std::ostream& log, std::string_view line, Clock::time_point now = Clock::now()) {
        if (!take(now)) return;
        log << line;
        if (left_out_) log << " (" << left_out_ << " earlier line" << (left_out_ == 1 ? "" : "s") << " left out)";
        log << '\n';
        left_out_ = 0;
    }

private:
    bool take(Clock::time_point now) {
        if (tokens_ == burst_) {
            earned_ = now;  // a full budget earns nothing
        } else if (const auto earned = (now - earned_) / interval_; earned > 0) {
            tokens_ = static_cast<std::uint32_t>(std::min<std::int64_t>(burst_, tokens_ + earned));
            earned_ += earned * interval_;
        }
        if (tokens_ == 0) {
            ++left_out_;
            return false;
        }
        --tokens_;
        return true;
    }

    std::uint32_t burst_, tokens_;
    Clock::duration interval_;
    Clock::time_point earned_{};
    std::uint64_t left_out_ = 0;
};

}  // namespace server

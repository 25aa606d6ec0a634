#pragma once
// Per-browser pacing: which picture a browser's canvas shows, and when it may get a frame.
//
// Frames are numbered by the generation of the view's picture they bring the canvas to
// (stream.h); a browser that could not take one for a while gets the next with all it
// missed merged, never a backlog. It may take a frame when no message to it is being
// written and fewer than MAX_UNACKED frames wait for the page to say it drew them.
#include <algorithm>
#include <array>
#include <cstdint>

namespace server {

inline constexpr std::uint32_t MAX_UNACKED = 2;

class Pacer {
public:
    // A new view: the canvas shows nothing of it yet.
    void reset_view() { shown_ = 0; }
    // The generation the canvas will show once the frames sent are drawn; 0 for none.
    std::uint32_t shown() const { return shown_; }

    bool ready(bool writing) const { return !writing && unacked() < MAX_UNACKED; }

    // A frame bringing the canvas to `generation` went out.
    void sent(std::uint32_t generation) {
        shown_ = generation;
        if (count_ < MAX_UNACKED) waiting_[count_++] = generation;
    }
    // The page drew this frame; numbers not waiting are ignored.
    void acked(std::uint32_t frame) {
        const auto end = std::remove(waiting_.begin(), waiting_.begin() + count_, frame);
        count_ = static_cast<std::uint32_t>(end - waiting_.begin());
    }
    std::uint32_t unacked() const { return count_; }

private:
    std::uint32_t shown_ = 0;
    std::array<std::uint32_t, MAX_UNACKED> waiting_{};
    std::uint32_t count_ = 0;
};

}  // namespace server

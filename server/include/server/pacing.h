#pragma once
// Per-browser pacing: what each browser still has to be sent, and when it may get a frame.
//
// A browser is owed every picture whose version moved past the version last sent to
// it; changes made while it could not take a frame merge into the next one, so a slow
// browser gets fewer frames with the latest pictures, never a backlog. It may take a
// frame when no message to it is being written and fewer than MAX_UNACKED frames wait
// for the page to say it drew them.
#include <cstdint>
#include <vector>

namespace server {

inline constexpr std::uint32_t MAX_UNACKED = 2;

class Pacer {
public:
    // A new view: everything is owed, drawn whole (the page clears its canvas).
    void reset_view(std::size_t pictures) {
        sent_.assign(pictures, 0);
        whole_ = true;
    }
    bool whole() const { return whole_; }

    bool ready(bool writing) const { return !writing && frame_ - acked_ < MAX_UNACKED; }

    // The pictures owed, in order, appended to `out`.
    void owed(const std::vector<std::uint64_t>& versions, std::vector<std::size_t>& out) const {
        for (std::size_t i = 0; i < versions.size() && i < sent_.size(); ++i)
            if (sent_[i] != versions[i]) out.push_back(i);
    }
    // The picture went out at that version.
    void sent(std::size_t picture, std::uint64_t version) {
        if (picture < sent_.size()) sent_[picture] = version;
    }
    void sent_whole(const std::vector<std::uint64_t>& versions) {
        sent_.assign(versions.begin(), versions.end());
        whole_ = false;
    }
    // Numbers the next frame.
    std::uint32_t next_frame() { return ++frame_; }
    // The page drew this frame; numbers from the future or the past are ignored.
    void acked(std::uint32_t frame) {
        if (frame <= frame_ && frame > acked_) acked_ = frame;
    }
    std::uint32_t unacked() const { return frame_ - acked_; }

private:
    std::vector<std::uint64_t> sent_;
    bool whole_ = true;
    std::uint32_t frame_ = 0;
    std::uint32_t acked_ = 0;
};

}  // namespace server

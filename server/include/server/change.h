#pragma once
// Which gauges changed their picture: after each cycle, a fingerprint of every gauge's
// evaluated state (what each element draws, where, whether it is hidden or lit, its
// text) is compared with the last one. A gauge whose fingerprint moved gets a new
// version number. Allocates nothing after construction.
#include <cstdint>
#include <vector>

#include "host/panel.h"

namespace server {

// The fingerprint of a gauge's picture as its last draw evaluated it.
std::uint64_t fingerprint(const host::Gauge& gauge);

class ChangeTracker {
public:
    // Tracks `count` pictures, all at version 1.
    explicit ChangeTracker(std::size_t count) : fingerprints_(count, 0), versions_(count, 1) {}

    // Records a picture's fingerprint; returns true (and bumps its version) when it moved.
    bool note(std::size_t picture, std::uint64_t print) {
        if (fingerprints_[picture] == print) return false;
        fingerprints_[picture] = print;
        ++versions_[picture];
        return true;
    }
    // Marks every picture changed (night lighting, a new view).
    void touch_all() {
        for (auto& v : versions_) ++v;
    }
    const std::vector<std::uint64_t>& versions() const { return versions_; }

private:
    std::vector<std::uint64_t> fingerprints_;
    std::vector<std::uint64_t> versions_;
};

}  // namespace server

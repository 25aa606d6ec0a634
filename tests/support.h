#pragma once
// What the tests share: where the built files are, a panel with its token store, and
// small look-ups over what the panel logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/panel.h"
#include "host/simulator.h"
#include "modules/probe_layout.h"

namespace test {

namespace fs = std::filesystem;

inline fs::path module_file(std::string_view name) { return fs::path(PANEL_MODULE_DIR) / (std::string(name) + ".so"); }
inline fs::path test_module_file(std::string_view name) {
    return fs::path(PANEL_TEST_MODULE_DIR) / (std::string(name) + ".so");
}
inline const fs::path sound_library{PANEL_SOUND_LIBRARY};
inline const fs::path source_dir{PANEL_SOURCE_DIR};

// The twenty shared variables of the panel, in registration order.
inline const std::vector<std::string> panel_variables = {
    "apu",     "display", "rose",      "adfvor", "time4", "time5",  "apupower",
    "hdgperiod", "hdgdisplay", "time7", "disppfd", "disphsi", "dispeicas", "range",
    "avail",   "timer",   "pumpa",     "pumpb",  "power", "electric"};

// A panel on the built-in token store, started with the given gauges.
struct PanelFixture : ::testing::Test {
    host::TokenStore tokens;
    host::Panel panel{tokens};

    host::Gauge& load_module(std::string_view name) { return panel.load(module_file(name)); }
    host::Gauge& load_probe() { return panel.load(test_module_file("probe")); }

    // The probe's counters and the panel's variables read through the host; -1 when unregistered.
    std::int32_t shared(std::string_view name) const { return panel.shared(name).value_or(-1); }

    void click(host::Gauge& gauge, frame::Point point) {
        panel.press(gauge, point);
        panel.release();
    }
    void click(host::Gauge& gauge, const frame::Rect& area) { click(gauge, probe::inside(area)); }

    std::string text(const host::Gauge& gauge, std::size_t element) const { return std::string(gauge.text(element)); }
    bool hidden(const host::Gauge& gauge, std::size_t element) const {
        return gauge.elements()[element]->image_flags & frame::IMAGE_FLAG_HIDDEN;
    }
};

// Sound calls of one kind from one gauge (any gauge when null), oldest first.
inline std::vector<std::string> sounds(const host::Panel& panel, host::SoundCall call,
                                       const host::Gauge* from = nullptr) {
    std::vector<std::string> files;
    for (const host::PlayedSound& s : panel.sounds())
        if (s.call == call && (!from || s.gauge == from)) files.emplace_back(s.file.data());
    return files;
}

// Events sent since the last cycle began, as (id, value).
inline std::vector<std::pair<std::uint32_t, std::uint32_t>> events(const host::Panel& panel) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sent;
    for (const host::SentEvent& e : panel.events()) sent.emplace_back(e.id, e.value);
    return sent;
}

inline std::size_t count_containing(const std::vector<std::string>& lines, std::string_view a, std::string_view b) {
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
    }));
}

}  // namespace test

// Start-up, measured as a program run: loading every module of the default layout with
// its images (artwork at every scale in the image sections), starting the panel and the
// first cycle; then the resident memory once the panel has been drawn at scales 1, 2 and
// 3 (each scale's artwork is decoded when first drawn). Run build/<preset>/bin/startup.
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "host/layout.h"
#include "host/panel.h"
#include "host/picture.h"
#include "host/renderer.h"
#include "host/simulator.h"

namespace {

// Resident and peak resident memory, MB, from the kernel's account of this process.
void memory(const char* when) {
    std::ifstream status("/proc/self/status");
    double rss = 0, peak = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) rss = std::stod(line.substr(6)) / 1024;
        if (line.rfind("VmHWM:", 0) == 0) peak = std::stod(line.substr(6)) / 1024;
    }
    std::printf("%-46s resident %6.1f MB, peak %6.1f MB\n", when, rss, peak);
}

}  // namespace

int main() {
    memory("before loading");
    const auto start = std::chrono::steady_clock::now();
    host::TokenStore tokens;
    host::Panel panel(tokens);
    host::Renderer renderer;
    host::PanelView view(panel, renderer, PANEL_MODULE_DIR, std::cerr);
    panel.attach_sound_library(PANEL_SOUND_LIBRARY);
    view.load(PANEL_SOURCE_DIR "/layouts/cockpit.toml");
    panel.start();
    panel.cycle();
    const double loaded = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::size_t images = 0;
    for (const auto& g : panel.gauges()) images += g->images().size();
    std::printf("%zu modules, %zu images, loaded and started in %.1f ms\n", panel.gauges().size(), images,
                loaded * 1e3);
    memory("after loading");
    for (const double scale : {1.0, 2.0, 3.0}) {
        const auto t0 = std::chrono::steady_clock::now();
        host::PanelPicture picture(view, scale);
        picture.draw_all();
        const double first = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        char when[64];
        std::snprintf(when, sizeof when, "drawn at scale %.0f (first drawing %.0f ms)", scale, first * 1e3);
        memory(when);
    }
}

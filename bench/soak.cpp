// Soak: the whole cockpit of the default layout run for a long simulated time, as a
// live panel runs: powered up, both starters held in START (each sends its engine's
// starter event on every cycle), the flight tokens swept through their ranges, clicks
// on the overhead panels, and the whole layout drawn once a simulated second. Reports
// resident memory at the start, every simulated hour and at the end, with what the
// program holds from malloc: neither should grow beyond what malloc keeps at hand (a
// freed picture of the layout, a few MiB).
//
//   build/<preset>/bin/soak [--hours H] [--render-every CYCLES]
#include <cairo.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "host/conventions.h"
#include "host/layout.h"
#include "host/panel.h"
#include "host/renderer.h"
#include "host/simulator.h"

namespace {

namespace tok = frame::tok;

// Resident memory of this process, in MiB.
double resident_mib() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Memory the program holds from malloc (what a leak grows), in MiB; resident memory
// also counts what malloc keeps at hand after it was freed.
double allocated_mib() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// A left click in the middle of the gauge's area, as a hand on the panel would.
void click(host::Panel& panel, const char* name, std::size_t area) {
    host::Gauge* g = panel.find(name);
    if (!g || area >= g->areas().size()) return;
    const frame::Rect& box = g->areas()[area]->box;
    panel.press(*g, {box.x + box.width / 2, box.y + box.height / 2});
    panel.release();
}

}  // namespace

int main(int argc, char** argv) {
    double hours = 4;
    int render_every = host::CYCLES_PER_SECOND;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--hours")
            hours = std::atof(argv[i + 1]);
        else if (option == "--render-every")
            render_every = std::max(1, std::atoi(argv[i + 1]));
        else {
            std::cerr << "usage: soak [--hours H] [--render-every CYCLES]\n";
            return 2;
        }
    }
    const long cycles = std::lround(hours * 3600 * host::CYCLES_PER_SECOND);

    host::TokenStore tokens;
    host::Panel panel(tokens);
    host::Renderer renderer;
    host::PanelView view(panel, renderer, PANEL_MODULE_DIR, std::cerr);
    panel.attach_sound_library(PANEL_SOUND_LIBRARY);
    view.load(PANEL_SOURCE_DIR "/layouts/cockpit.toml");
    panel.start();
    tokens.set_number(tok::MASTER_BATTERY, 1);
    tokens.set_number(tok::BATTERY_VOLTAGE, 24);
    tokens.set_number(tok::FUEL_LEFT, 1100);
    tokens.set_number(tok::FUEL_RIGHT, 1100);
    panel.cycle(3);
    // Both starters to START: the bar darkens the knob, the knob turns it.
    for (const char* starter : {"left_starter", "right_starter"}) {
        click(panel, starter, 0);
        click(panel, starter, 1);
    }
    panel.cycle();
    cairo_surface_destroy(view.draw());

    const double start_mib = resident_mib(), start_allocated = allocated_mib();
    std::printf("soak: %ld cycles (%.2f simulated hours), the layout drawn every %d cycles\n", cycles, hours,
                render_every);
    std::printf("resident at the start: %.1f MiB (allocated %.1f MiB)\n", start_mib, start_allocated);
    const auto began = std::chrono::steady_clock::now();
    long renders = 0;
    for (long n = 1; n <= cycles; ++n) {
        const double t = static_cast<double>(n) / host::CYCLES_PER_SECOND;  // simulated seconds
        tokens.set_number(tok::HEADING, std::fmod(t * 3, 360));
        tokens.set_number(tok::PITCH, 10 * std::sin(t / 20));
        tokens.set_number(tok::BANK, 30 * std::sin(t / 13));
        tokens.set_number(tok::AIRSPEED, 150 + 100 * std::sin(t / 300));
        tokens.set_number(tok::ALTITUDE, 15000 + 15000 * std::sin(t / 900));
        tokens.set_number(tok::N1_ENG1, 50 + 40 * std::sin(t / 60));
        tokens.set_number(tok::N2_ENG1, 20);  // below 24: the starters keep sending
        tokens.set_number(tok::N2_ENG2, 20);
        if (n % (60 * host::CYCLES_PER_SECOND) == 0)  // once a simulated minute, hands on the overhead
            for (const char* g : {"fuel_panel", "electrical_panel", "extinguisher_panel_1", "apu_panel"})
                for (std::size_t area = 0; area < 4; ++area) click(panel, g, area);
        panel.cycle();
        if (n % render_every == 0) {
            bool complete = true;
            cairo_surface_destroy(view.draw(1.0, &complete));
            ++renders;
        }
        if (n % (3600L * host::CYCLES_PER_SECOND) == 0)
            std::printf("after %ld simulated hour(s): resident %.1f MiB (allocated %.1f MiB)\n",
                        n / (3600L * host::CYCLES_PER_SECOND), resident_mib(), allocated_mib());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const double end_mib = resident_mib(), end_allocated = allocated_mib();
    std::printf("resident at the end: %.1f MiB (%+.1f MiB; allocated %.1f MiB, %+.1f MiB)\n", end_mib,
                end_mib - start_mib, end_allocated, end_allocated - start_allocated);
    std::printf("%ld cycles and %ld renders in %.1f s; %zu key events kept by the simulator stand-in, %zu warnings\n",
                cycles, renders, seconds, tokens.received().size(), panel.warnings().size());
    return 0;
}

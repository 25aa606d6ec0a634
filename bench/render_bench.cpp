// Redraw costs at scale 1, one core: each gauge of the default layout on its own, the
// whole layout, and one panel cycle (updates, draw calls, element evaluation).
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <iostream>
#include <sstream>

#include "host/layout.h"
#include "host/panel.h"
#include "host/renderer.h"
#include "host/simulator.h"

namespace {

struct Cockpit {
    Cockpit() : panel(tokens), view(panel, renderer, PANEL_MODULE_DIR, std::cerr) {
        panel.attach_sound_library(PANEL_SOUND_LIBRARY);
        view.load(PANEL_SOURCE_DIR "/layouts/cockpit.toml");
        panel.start();
        tokens.set_number(frame::tok::MASTER_BATTERY, 1);
        tokens.set_number(frame::tok::BATTERY_VOLTAGE, 24);
        panel.cycle(3);
    }
    host::TokenStore tokens;
    host::Panel panel;
    host::Renderer renderer;
    host::PanelView view;
};

Cockpit& cockpit() {
    static Cockpit c;
    return c;
}

void redraw_gauge(benchmark::State& state, const host::Gauge* gauge) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gauge->width(), gauge->height());
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_restore(cr);
        cockpit().renderer.draw(cr, *gauge);
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void redraw_layout(benchmark::State& state) {
    for (auto _ : state) cairo_surface_destroy(cockpit().view.draw());
}

void panel_cycle(benchmark::State& state) {
    for (auto _ : state) cockpit().panel.cycle();
}

}  // namespace

int main(int argc, char** argv) {
    for (const auto& gauge : cockpit().panel.gauges())
        benchmark::RegisterBenchmark(("redraw/" + gauge->name()).c_str(), redraw_gauge, gauge.get());
    benchmark::RegisterBenchmark("redraw/layout", redraw_layout);
    benchmark::RegisterBenchmark("panel_cycle", panel_cycle);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

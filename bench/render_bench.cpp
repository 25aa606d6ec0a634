// Redraw costs at scale 1, one core: each gauge of the default layout on its own, the
// whole layout, and one panel cycle (updates, draw calls, element evaluation); and the
// aircraft model's step, alone and inside the panel cycle.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <iostream>
#include <optional>
#include <sstream>

#include "aircraft_model/aircraft_model.h"
#include "host/layout.h"
#include "host/panel.h"
#include "host/renderer.h"
#include "host/simulator.h"

namespace {

// The default layout on the token store, or with the aircraft model in an initial state.
struct Cockpit {
    explicit Cockpit(const char* state = nullptr) : panel(tokens), view(panel, renderer, PANEL_MODULE_DIR, std::cerr) {
        panel.attach_sound_library(PANEL_SOUND_LIBRARY);
        view.load(PANEL_SOURCE_DIR "/layouts/cockpit.toml");
        panel.start();
        if (state) {
            model.emplace(tokens, state);
            panel.set_simulator(*model);
        } else {
            tokens.set_number(frame::tok::MASTER_BATTERY, 1);
            tokens.set_number(frame::tok::BATTERY_VOLTAGE, 24);
        }
        panel.cycle(3);
    }
    host::TokenStore tokens;
    std::optional<aircraft_model::AircraftModel> model;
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

void panel_cycle_with_model(benchmark::State& state) {
    static Cockpit c("cruise");
    for (auto _ : state) c.panel.cycle();
}

// One step of the model, as a panel cycle makes it (no events).
void model_step(benchmark::State& state, const char* initial) {
    host::TokenStore tokens;
    aircraft_model::AircraftModel model(tokens, initial);
    for (auto _ : state) model.advance_tick();
}

}  // namespace

int main(int argc, char** argv) {
    for (const auto& gauge : cockpit().panel.gauges())
        benchmark::RegisterBenchmark(("redraw/" + gauge->name()).c_str(), redraw_gauge, gauge.get());
    benchmark::RegisterBenchmark("redraw/layout", redraw_layout);
    benchmark::RegisterBenchmark("panel_cycle", panel_cycle);
    benchmark::RegisterBenchmark("panel_cycle/aircraft_model_cruise", panel_cycle_with_model);
    benchmark::RegisterBenchmark("model_step/cold-and-dark", model_step, "cold-and-dark");
    benchmark::RegisterBenchmark("model_step/cruise", model_step, "cruise");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

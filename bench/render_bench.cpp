// Drawing and cycle costs on one core, the default layout in cruise:
//   - the full redraw of the layout at scales 1, 2 and 3, against the limit of copying
//     the same picture once (memcpy);
//   - a cruise frame drawn incrementally (only what changed) against a full redraw: flown
//     by the aircraft model (attitude, tapes and roses move every tick), and steady
//     (the same state held, only the engines' needles moving);
//   - the panel cycle against the same modules' callbacks called in a bare loop;
//   - each gauge drawn on its own at scale 1, and the aircraft model's step.
// The ratios, which are what we hold as modules land, are printed at the end.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft_model/aircraft_model.h"
#include "host/kinds.h"
#include "host/layout.h"
#include "host/panel.h"
#include "host/picture.h"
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

Cockpit& cruise() {
    static Cockpit c("cruise");
    return c;
}

// The whole picture, every pixel drawn again, on a kept surface.
void redraw_layout(benchmark::State& state, double scale) {
    host::PanelPicture picture(cruise().view, scale);
    picture.draw_all();  // the artwork of this scale decodes on first use
    for (auto _ : state) picture.draw_all();
    state.counters["pixels"] = picture.width() * picture.height();
}

// The floor of any redraw: copying the picture's pixels once.
void copy_picture(benchmark::State& state, double scale) {
    host::PanelPicture picture(cruise().view, scale);
    const std::size_t bytes = static_cast<std::size_t>(picture.width()) * picture.height() * 4;
    std::vector<unsigned char> from(bytes, 1), to(bytes, 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// One cruise frame: a panel cycle (not timed), then the picture drawn again, all of it
// or only what changed.
void cruise_frame(benchmark::State& state, double scale, bool changed_only) {
    Cockpit& c = cruise();
    host::PanelPicture picture(c.view, scale);
    picture.draw_all();
    std::size_t rects = 0, pixels = 0;
    for (auto _ : state) {
        c.panel.cycle();
        const auto start = std::chrono::steady_clock::now();
        const auto changed = changed_only ? picture.draw_changed() : picture.draw_all();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        rects += changed.size();
        for (const host::PixelRect& r : changed) pixels += static_cast<std::size_t>(r.width) * r.height;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["rects"] = static_cast<double>(rects) / frames;
    state.counters["share"] = static_cast<double>(pixels) / frames / (picture.width() * picture.height());
}

// A steady cruise: the model's cruise state held still, with only the engines' needles
// and readouts moving (N1 and fuel flow wander a little every frame); the clock runs.
void steady_cruise_frame(benchmark::State& state, double scale, bool changed_only) {
    static Cockpit c("cruise");
    static bool held = (c.panel.set_simulator(c.tokens), true);
    benchmark::DoNotOptimize(held);
    host::PanelPicture picture(c.view, scale);
    picture.draw_all();
    std::size_t rects = 0, pixels = 0, frame = 0;
    for (auto _ : state) {
        const double wander = 0.2 * static_cast<double>(++frame % 7);
        c.tokens.set_number(frame::tok::N1_ENG1, 80 + wander);
        c.tokens.set_number(frame::tok::N1_ENG2, 80.3 - wander);
        c.tokens.set_number(frame::tok::FUEL_FLOW_ENG1, 1200 + 10 * wander);
        c.tokens.set_number(frame::tok::FUEL_FLOW_ENG2, 1210 - 10 * wander);
        c.panel.cycle();
        const auto start = std::chrono::steady_clock::now();
        const auto changed = changed_only ? picture.draw_changed() : picture.draw_all();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        rects += changed.size();
        for (const host::PixelRect& r : changed) pixels += static_cast<std::size_t>(r.width) * r.height;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["rects"] = static_cast<double>(rects) / frames;
    state.counters["share"] = static_cast<double>(pixels) / frames / (picture.width() * picture.height());
}

// What the panel cycle costs beyond the modules: their gauge callbacks (update, draw)
// and element callbacks, called in a bare loop with nothing of the host between.
void bare_callbacks(benchmark::State& state) {
    Cockpit& c = cruise();
    for (auto _ : state) {
        for (const auto& g : c.panel.gauges()) {
            frame::GaugeHeader& header = g->header();
            header.callback(&header, frame::GAUGE_SERVICE_UPDATE, 0);
            header.callback(&header, frame::GAUGE_SERVICE_DRAW, 0);
            for (frame::ElementHeader* e : g->elements())
                host::visit_kind(*e, [](auto kind, auto& record) {
                    for (const auto callback : decltype(kind)::axes)
                        if (record.*callback) benchmark::DoNotOptimize((record.*callback)(&record));
                });
        }
    }
}

void panel_cycle(benchmark::State& state) {
    for (auto _ : state) cockpit().panel.cycle();
}

void panel_cycle_with_model(benchmark::State& state) {
    for (auto _ : state) cruise().panel.cycle();
}

// One step of the model, as a panel cycle makes it (no events).
void model_step(benchmark::State& state, const char* initial) {
    host::TokenStore tokens;
    aircraft_model::AircraftModel model(tokens, initial);
    for (auto _ : state) model.advance_tick();
}

}  // namespace

// Keeps every result's time per iteration, for the ratios.
class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                seconds[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
    }
    std::map<std::string, double> seconds;
};

void ratio(const Recorder& recorder, const char* what, const std::string& a, const std::string& b) {
    const auto x = recorder.seconds.find(a), y = recorder.seconds.find(b);
    if (x == recorder.seconds.end() || y == recorder.seconds.end()) return;
    std::printf("  %-44s %8.2f   (%.3f ms / %.3f ms)\n", what, x->second / y->second, x->second * 1e3, y->second * 1e3);
}

int main(int argc, char** argv) {
    const double scales[] = {1, 2, 3};
    for (double s : scales) {
        const std::string at = "/scale:" + std::to_string(int(s));
        benchmark::RegisterBenchmark(("redraw/layout" + at).c_str(), redraw_layout, s)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("memcpy/layout" + at).c_str(), copy_picture, s)->Unit(benchmark::kMillisecond);
    }
    for (double s : {1.0, 2.0}) {
        const std::string at = "/scale:" + std::to_string(int(s));
        benchmark::RegisterBenchmark(("cruise_frame/full" + at).c_str(), cruise_frame, s, false)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("cruise_frame/changed" + at).c_str(), cruise_frame, s, true)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (double s : {1.0, 2.0}) {
        const std::string at = "/scale:" + std::to_string(int(s));
        benchmark::RegisterBenchmark(("steady_cruise_frame/full" + at).c_str(), steady_cruise_frame, s, false)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("steady_cruise_frame/changed" + at).c_str(), steady_cruise_frame, s, true)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("cycle/panel", panel_cycle_with_model)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("cycle/bare_callbacks", bare_callbacks)->Unit(benchmark::kMicrosecond);
    for (const auto& gauge : cockpit().panel.gauges())
        benchmark::RegisterBenchmark(("redraw/" + gauge->name()).c_str(), redraw_gauge, gauge.get());
    benchmark::RegisterBenchmark("panel_cycle", panel_cycle);
    benchmark::RegisterBenchmark("model_step/cold-and-dark", model_step, "cold-and-dark");
    benchmark::RegisterBenchmark("model_step/cruise", model_step, "cruise");
    benchmark::Initialize(&argc, argv);
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    std::printf("\nRatios (what we hold as modules land)\n");
    for (double s : scales) {
        const std::string at = "/scale:" + std::to_string(int(s));
        ratio(recorder, ("full redraw / memcpy, scale " + std::to_string(int(s))).c_str(), "redraw/layout" + at,
              "memcpy/layout" + at);
    }
    ratio(recorder, "scale-2 redraw / scale-1 redraw", "redraw/layout/scale:2", "redraw/layout/scale:1");
    for (double s : {1.0, 2.0}) {
        const std::string at = "/scale:" + std::to_string(int(s));
        ratio(recorder, ("cruise frame, changed / full, scale " + std::to_string(int(s))).c_str(),
              "cruise_frame/changed" + at + "/manual_time", "cruise_frame/full" + at + "/manual_time");
    }
    for (double s : {1.0, 2.0}) {
        const std::string at = "/scale:" + std::to_string(int(s));
        ratio(recorder, ("steady cruise frame, changed / full, scale " + std::to_string(int(s))).c_str(),
              "steady_cruise_frame/changed" + at + "/manual_time", "steady_cruise_frame/full" + at + "/manual_time");
    }
    ratio(recorder, "panel cycle / bare callbacks", "cycle/panel", "cycle/bare_callbacks");
    benchmark::Shutdown();
}

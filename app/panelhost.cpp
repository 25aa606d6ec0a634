// panelhost: loads gauge modules, feeds them simulator state, runs their cycles and
// scripts, and draws them.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "host/layout.h"
#include "host/panel.h"
#include "host/renderer.h"
#include "host/script.h"
#include "host/simulator.h"

namespace fs = std::filesystem;

namespace {

// Defaults relative to the program: <prefix>/bin/panelhost, <prefix>/modules, <prefix>/lib.
fs::path program_prefix() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : self.parent_path().parent_path();
}

struct Options {
    fs::path modules = program_prefix() / "modules";
    fs::path sound_library = program_prefix() / "lib" / "libGaugeSound.so";
    fs::path fonts = host::DEFAULT_FONT_DIR;
    bool no_sound = false;
    bool night = false;
};

void add_common(CLI::App& command, Options& options) {
    command.add_option("--modules", options.modules, "folder of the gauge modules (<name>.so)")
        ->capture_default_str();
    command.add_option("--sound-library", options.sound_library, "the sound library the modules load by name")
        ->capture_default_str();
    command.add_flag("--no-sound", options.no_sound, "run with the sound library absent: every gauge stays silent");
    command.add_option("--fonts", options.fonts, "folder of the Liberation font files")->capture_default_str();
    command.add_flag("--night", options.night, "night lighting: dim everything not lit");
}

// One panel with its simulator stand-in, sound, renderer and view.
struct Session {
    explicit Session(const Options& options)
        : panel(tokens), renderer(options.fonts), view(panel, renderer, options.modules, std::cerr) {
        view.options.night = options.night;
        const bool silent = !options.no_sound && !panel.attach_sound_library(options.sound_library);
        report_warnings();  // why the library was refused, if it was
        if (silent) std::cerr << "warning: running without sound\n";
    }
    // The panel's warnings not shown yet (a script shows those of its own lines).
    void report_warnings() {
        for (; warnings_shown < panel.warnings().size(); ++warnings_shown)
            std::cerr << "warning: " << panel.warnings()[warnings_shown] << "\n";
    }
    int run_script(const fs::path& file, const Options& options) {
        host::Script script(panel, tokens, options.modules, std::cout, std::cerr, view.hooks());
        const int failures = script.run_file(file);
        warnings_shown = panel.warnings().size();
        if (failures) std::cerr << file.string() << ": " << failures << " expectation(s) failed\n";
        return failures;
    }
    host::TokenStore tokens;
    host::Panel panel;
    host::Renderer renderer;
    host::PanelView view;
    std::size_t warnings_shown = 0;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"panelhost: runs the panel's gauge modules outside the simulator"};
    app.require_subcommand(1);
    Options options;

    fs::path script_file;
    CLI::App* run = app.add_subcommand("run", "run a panel script; exit 0 only when every expect held");
    run->footer("Exit status: 0 when every expect held, 1 when one failed, 2 on an error (named by file and line).");
    run->add_option("script", script_file, "the script file")->required();
    add_common(*run, options);

    fs::path layout_file, png_file;
    int cycles = 1;
    CLI::App* render = app.add_subcommand("render", "draw a layout to a PNG");
    render->footer(
        "Exit status: 0 when the whole layout was drawn; 1 when the picture was written without some of it (a gauge "
        "left out, an element that failed) or an expect of the script failed; 2 on an error.");
    render->add_option("layout", layout_file, "the layout file (.toml)")->required();
    render->add_option("-o,--output", png_file, "the PNG to write")->required();
    render->add_option("--script", script_file, "a script to run after loading the layout, before drawing");
    render->add_option("--cycles", cycles, "panel cycles to run before drawing (after the script)")
        ->capture_default_str()
        ->check(CLI::Range(0, 1000000));
    add_common(*render, options);

    CLI11_PARSE(app, argc, argv);
    try {
        Session session(options);
        if (run->parsed()) return session.run_script(script_file, options) ? 1 : 0;

        session.view.load(layout_file);
        session.panel.start();
        session.report_warnings();
        const int failures = script_file.empty() ? 0 : session.run_script(script_file, options);
        session.panel.cycle(cycles);
        const bool complete = session.view.render(png_file);
        session.report_warnings();
        if (!complete) std::cerr << png_file.string() << ": written without part of the layout\n";
        return failures || !complete ? 1 : 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
}

// panelhost: loads gauge modules, feeds them simulator state, runs their cycles and
// scripts, and draws them.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "host/panel.h"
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
    bool no_sound = false;
};

void add_common(CLI::App& command, Options& options) {
    command.add_option("--modules", options.modules, "folder of the gauge modules (<name>.so)")
        ->capture_default_str();
    command.add_option("--sound-library", options.sound_library, "the sound library the modules load by name")
        ->capture_default_str();
    command.add_flag("--no-sound", options.no_sound, "run with the sound library absent: every gauge stays silent");
}

void attach_sound(host::Panel& panel, const Options& options) {
    if (!options.no_sound && !panel.attach_sound_library(options.sound_library))
        std::cerr << "warning: " << options.sound_library.string()
                  << ": sound library will not load; running without sound\n";
}

int run(const fs::path& script_file, const Options& options) {
    host::TokenStore tokens;
    host::Panel panel(tokens);
    attach_sound(panel, options);
    host::Script script(panel, tokens, options.modules, std::cout, std::cerr);
    const int failures = script.run_file(script_file);
    panel.stop();
    if (failures) std::cerr << script_file.string() << ": " << failures << " expectation(s) failed\n";
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"panelhost: runs the panel's gauge modules outside the simulator"};
    app.require_subcommand(1);
    Options options;

    fs::path script_file;
    CLI::App* run_command = app.add_subcommand("run", "run a panel script; exit 0 only when every expect held");
    run_command->add_option("script", script_file, "the script file")->required();
    add_common(*run_command, options);

    CLI11_PARSE(app, argc, argv);
    try {
        if (run_command->parsed()) return run(script_file, options);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
    return 0;
}

// The script parser on any text, with the panel's modules and sound library at hand:
// a run, failed expectations or an error naming the file and line, never anything
// else. `render` draws into memory; `layout` is refused (layouts have a target of their
// own). Inputs that would run long (more than MAX_CYCLES cycles on a line) or load a
// module by path are skipped: the parser is fuzzed, not the machine's libraries.
#include <cairo.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/layout.h"
#include "host/renderer.h"
#include "host/script.h"
#include "host/utf8.h"

namespace {

constexpr unsigned long long MAX_CYCLES = 200;

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::string word;
    for (const char c : line) {
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else if (c != '"') {
            word += c;
        }
    }
    if (!word.empty()) out.push_back(word);
    return out;
}

// A count as the script reads it, or more than MAX_CYCLES when it cannot tell.
unsigned long long count(std::string word) {
    if (!word.empty() && word[0] == '-') return 0;  // refused by the script
    const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    errno = 0;
    const unsigned long long n = std::strtoull(word.c_str() + (hex ? 2 : 0), nullptr, hex ? 16 : 10);
    return errno ? MAX_CYCLES + 1 : n;
}

bool acceptable(std::string_view text) {
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::vector<std::string> w = words(text.substr(start, end - start));
        start = end + 1;
        if (w.empty()) continue;
        if (w[0] == "load")
            for (std::size_t i = 1; i < w.size(); ++i)
                if (w[i].find('/') != std::string::npos || w[i].find(".so") != std::string::npos) return false;
        if (w[0] == "tick" && w.size() > 1 && count(w[1]) > MAX_CYCLES) return false;
        if (w[0] == "hold" && w.size() > 4 && count(w[4]) > MAX_CYCLES) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!acceptable(text)) return -1;
    static const host::Renderer renderer;
    host::TokenStore tokens;
    host::Panel panel(tokens);
    panel.attach_sound_library(PANEL_SOUND_LIBRARY);
    std::ostringstream out, err;
    host::PanelView view(panel, renderer, PANEL_MODULE_DIR, err);
    host::ScriptHooks hooks{
        [](const std::filesystem::path&) { throw std::runtime_error("no layouts here"); },
        [&](const std::filesystem::path&, const host::Gauge*) { cairo_surface_destroy(view.draw()); }};
    host::Script script(panel, tokens, PANEL_MODULE_DIR, out, err, hooks);
    try {
        script.run_text(text, "fuzz.panel");
    } catch (const host::ScriptError&) {
    }
    if (!host::is_utf8(out.str())) {
        std::fprintf(stderr, "dump wrote text that is not UTF-8\n");
        std::abort();
    }
    if (err.str().find("could not be drawn") != std::string::npos) {
        std::fprintf(stderr, "%s", err.str().c_str());
        std::abort();
    }
    return 0;
}

// Every module of the panel, freshly loaded for each input, driven by the input as a
// stream of operations: tokens set to random and extreme values, cycles, clicks at
// area centres and at any point, holds, drags, shared variables written, renders by
// day and by night, dumps. A renderer fault or a dump that is not UTF-8 is a finding:
// nothing a module or the simulator produces may break drawing.
#include <cairo.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "frame/catalogue.h"
#include "host/conventions.h"
#include "host/dump.h"
#include "host/panel.h"
#include "host/renderer.h"
#include "host/simulator.h"
#include "host/utf8.h"

namespace {

// Operations per input, so that no input runs for long.
constexpr int MAX_OPERATIONS = 400;

// The modules and their images, decoded once: loading a module is what the host does
// for every input, decoding the same pictures again is not worth the time.
std::vector<std::pair<std::filesystem::path, host::ImageStore>> modules;

// Panel cycles run over all inputs, told at exit beside libFuzzer's count of inputs.
struct CycleCount {
    std::uint64_t cycles = 0;
    // Runs when static objects are destroyed at a normal exit, so a run that ends in abort prints
    // no count.
    ~CycleCount() { std::fprintf(stderr, "fuzz_gauges: %llu panel cycles\n", static_cast<unsigned long long>(cycles)); }
} cycle_count;

// Reads the fuzzer's bytes front to back. at_ never passes size_, and reads beyond the end give
// zeros, so an operation cut short by the end of the input still completes with defined values.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    template <class T>
    T raw() {
        // Zeroed first because a short tail fills only the leading bytes: with size 10 and at_ 7,
        // a double takes 3 bytes from the input and keeps 5 zero bytes. T must be trivially
        // copyable for the memcpy.
        T value{};
        const std::size_t n = std::min(sizeof value, size_ - std::min(at_, size_));
        std::memcpy(&value, data_ + at_, n);
        at_ += n;
        return value;
    }
    template <class T>
    const T& pick(const std::vector<T>& items) {
        // The list must not be empty, as the remainder would divide by zero; callers test for that
        // or rely on LLVMFuzzerInitialize. One byte reaches the first 256 items at most.
        return items[byte() % items.size()];
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

constexpr double inf = std::numeric_limits<double>::infinity();
const double extremes[] = {0,
                           1,
                           -1,
                           0.5,
                           0.9999,
                           2,
                           17,
                           17.5,
                           24,
                           99.9,
                           100,
                           359.9,
                           360,
                           -360,
                           720,
                           16383,
                           16384,
                           -16384,
                           1e4,
                           -1e4,
                           1e6,
                           1e9,
                           -1e9,
                           1e15,
                           1e308,
                           -1e308,
                           DBL_MAX,
                           -DBL_MAX,
                           DBL_MIN,
                           5e-324,
                           -0.0,
                           inf,
                           -inf,
                           NAN,
                           2147483648.0,
                           -2147483649.0,
                           9.3e18,
                           1.8446744073709552e19};

// The first byte chooses the kind of value: 160 of its 256 values take a listed extreme (40 gives
// 40 % 38 = 2, so -1), 64 take a fraction between -128 and just under 128, and 32 take eight raw
// bytes, which may form a NaN or an infinity.
double number(Input& in) {
    const std::uint8_t kind = in.byte();
    if (kind < 0xA0) return extremes[kind % std::size(extremes)];
    if (kind < 0xE0) return (in.byte() - 128) + in.byte() / 256.0;  // ordinary values
    return in.raw<double>();                                        // any bit pattern
}

// Half of the first byte's values scale into the gauge: with extent 200, 64 gives 64 * 200 / 128 =
// 100 and 127 gives 198, so the result stays below the extent. A quarter pick an edge or overflow
// case (0x83 gives 131 % 8 = 3, the extent itself, just outside), and the rest take any 32-bit
// value.
std::int32_t coordinate(Input& in, int extent) {
    const std::int32_t values[] = {0, -1, extent - 1, extent, INT_MIN, INT_MAX, INT_MIN + 1, 1 << 20};
    const std::uint8_t kind = in.byte();
    if (kind < 0x80) return kind * std::max(extent, 1) / 0x80;  // inside the gauge
    if (kind < 0xC0) return values[kind % std::size(values)];
    return in.raw<std::int32_t>();
}

// Aims at the middle of the area's rectangle, but the panel gives a click to the first area in
// list order that contains the point, so an overlapping earlier area may receive it instead.
frame::Point centre(const frame::MouseArea& area) {
    return {static_cast<std::int32_t>(area.box.x + area.box.width / 2),
            static_cast<std::int32_t>(area.box.y + area.box.height / 2)};
}

// Prints every fault before aborting, so that one finding names all the elements that failed in
// that drawing.
void check(const host::Gauge& gauge, const std::vector<host::DrawFault>& faults) {
    if (faults.empty()) return;
    for (const host::DrawFault& f : faults)
        std::fprintf(stderr, "%s: element %zu could not be drawn (%s)\n", gauge.name().c_str(), f.element,
                     f.reason.c_str());
    std::abort();
}

void render(const host::Renderer& renderer, const host::Gauge& gauge, bool night) {
    // A new surface for each call keeps one drawing from affecting the next. Its sides are at
    // least 1, so a gauge without width or height still has a surface to be drawn on.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(gauge.width(), 1), std::max(gauge.height(), 1));
    cairo_t* cr = cairo_create(surface);
    check(gauge, renderer.draw(cr, gauge, {.night = night}));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void dump(const host::Panel& panel) {
    std::ostringstream out;
    host::write_json(out, panel);
    // The JSON is gathered in memory first because the check needs the whole text; a multi-byte
    // character could otherwise be split between pieces.
    if (!host::is_utf8(out.str())) {
        std::fprintf(stderr, "dump wrote text that is not UTF-8\n");
        std::abort();
    }
}

// The catalogue's form for the token decides which setter is called and how many bytes are
// consumed, so a token is never set in a form other than its own.
void set_token(host::TokenStore& tokens, Input& in) {
    const frame::TokenInfo& token = frame::token_catalogue[in.byte() % std::size(frame::token_catalogue)];
    switch (token.form) {
        case frame::Form::Number: tokens.set_number(token.id, number(in)); break;
        case frame::Form::Packed: tokens.set_packed(token.id, in.raw<std::uint32_t>()); break;
        case frame::Form::Text: {
            // Lengths run from 0 to 299, past the 256 bytes of an element's text buffer, so
            // truncation is exercised too. The characters are any bytes, zeros and invalid UTF-8
            // included.
            std::string text(in.byte() % 300, '\0');
            for (char& c : text) c = static_cast<char>(in.byte());
            tokens.set_text(token.id, text);
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(PANEL_MODULE_DIR))
        if (entry.path().extension() == ".so") files.push_back(entry.path());
    // Directory order is unspecified, and an input selects gauges by their place in this list;
    // sorting makes the same input drive the same modules on every run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) modules.emplace_back(file, host::ImageStore::read(file));
    // Without modules the gauge list would be empty and the first pick would divide by zero, so
    // the run stops here with a message.
    if (modules.empty()) {
        std::fprintf(stderr, "no modules in %s\n", PANEL_MODULE_DIR);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Shared by all inputs, unlike the tokens and the panel, which are built anew so that no
    // simulator or module state carries over.
    static const host::Renderer renderer;
    Input in(data, size);
    // Declared before the panel that is built on it, so it is destroyed after it.
    host::TokenStore tokens;
    host::Panel panel(tokens);
    panel.attach_sound_library(PANEL_SOUND_LIBRARY);
    std::vector<host::Gauge*> gauges;
    for (const auto& [file, images] : modules) gauges.push_back(&panel.load(file, images));
    panel.start();

    for (int n = 0; n < MAX_OPERATIONS && !in.done(); ++n) {
        // Each round takes one byte for the gauge and one for the operation, even when the
        // operation concerns the whole panel. Bytes 3, 12, 40 pick gauge 3 (given more than
        // three), then 12 % 10 = 2, then run 1 + 40 % 32 = 9 cycles.
        host::Gauge& gauge = *in.pick(gauges);
        const auto& areas = gauge.areas();
        switch (in.byte() % 10) {
            case 0:
            case 1: set_token(tokens, in); break;
            case 2: panel.cycle(1 + in.byte() % 32); break;
            case 3:
                if (!areas.empty()) panel.press(gauge, centre(*in.pick(areas)));
                // Called even when the gauge has no areas and nothing was pressed, so a release
                // without a press is covered as well.
                panel.release();
                break;
            case 4:
                // Braces evaluate left to right, so x is always read from the input before y.
                panel.press(gauge, {coordinate(in, gauge.width()), coordinate(in, gauge.height())});
                panel.release();
                break;
            case 5:  // hold
                if (!areas.empty()) panel.press(gauge, centre(*in.pick(areas)));
                // Up to 23 cycles, beyond the 9 of REPEAT_DELAY_CYCLES, so a long hold reaches the
                // repeats and a short one ends before them.
                panel.cycle(in.byte() % 24);
                panel.release();
                break;
            case 6: {  // drag
                if (!areas.empty()) panel.press(gauge, centre(*in.pick(areas)));
                // Between 0 and 5 moves, each to a point that may lie far outside the gauge, all
                // before the button is let go.
                for (int moves = in.byte() % 6; moves > 0; --moves)
                    panel.move({coordinate(in, gauge.width()), coordinate(in, gauge.height())});
                panel.release();
                break;
            }
            case 7:
                if (!panel.shared().empty()) {
                    // The name is copied, so it does not refer into the list while set_shared
                    // works on the panel.
                    const std::string name = in.pick(panel.shared()).name;
                    panel.set_shared(name, in.raw<std::int32_t>());
                }
                break;
            case 8: render(renderer, gauge, in.byte() & 1); break;
            case 9: dump(panel); break;
        }
    }
    panel.cycle(host::CYCLES_PER_SECOND);  // one more simulated second, for what the last operations set going
    // Every gauge is drawn and the panel dumped at the end, so even an input that chose neither
    // operation has its final state checked.
    for (const host::Gauge* g : gauges) render(renderer, *g, false);
    dump(panel);
    panel.stop();
    cycle_count.cycles += panel.cycles();
    return 0;
}

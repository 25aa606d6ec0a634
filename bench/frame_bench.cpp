// The live cockpit's frame encodings measured on recorded cruise frames (a timed program
// run, not a test): the default layout flown by the aircraft model, seen as a browser of
// 1600 x 1000 sees it, its changed pixels each cycle (tight rectangles, server/stream.h)
// encoded by each candidate. Prints bytes and server time per cycle for each.
// Usage: frame_bench [cycles]
#include <cairo.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "aircraft_model/aircraft_model.h"
#include "host/layout.h"
#include "host/panel.h"
#include "host/renderer.h"
#include "png.h"
#include "server/pixels.h"
#include "server/stream.h"

namespace {

using Clock = std::chrono::steady_clock;
using server::FrameRect;

// One cycle's changes: the rectangles, the picture before and after (RGBA rows).
struct Recorded {
    std::vector<FrameRect> rects;
    // Both surfaces belong to the record but are plain pointers with no destructor; main destroys
    // them after the last candidate has run.
    cairo_surface_t* before;
    cairo_surface_t* after;
};

// Returns a new surface that the caller must destroy.
cairo_surface_t* copy(cairo_surface_t* s) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_surface_t* c = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(s);
    // Copies all rows in one block, padding included, which relies on both surfaces having the
    // same stride.
    std::memcpy(cairo_image_surface_get_data(c), cairo_image_surface_get_data(s),
                static_cast<std::size_t>(cairo_image_surface_get_stride(s)) * static_cast<std::size_t>(h));
    // Cairo has to be told that the pixels were written behind its back.
    cairo_surface_mark_dirty(c);
    return c;
}

// The difference against the canvas (XOR of the pixels), deflated.
bool xor_deflate(const Recorded& r, std::string& out) {
    // All rectangles go into one buffer, row by row and in list order, so the frame becomes a
    // single deflate stream.
    std::vector<unsigned char> raw;
    const int stride = cairo_image_surface_get_stride(r.after);
    for (const FrameRect& f : r.rects)
        for (int y = f.y; y < f.y + f.height; ++y) {
            const auto* a = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(r.after) + y * stride);
            const auto* b = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(r.before) + y * stride);
            for (int x = f.x; x < f.x + f.width; ++x) {
                const std::uint32_t d = a[x] ^ b[x];
                // Unchanged channels become 0, which deflates well. For example 0xFF203040 against
                // 0xFF203840 gives 0x00000800, stored as 0, 8, 0, 0; the fourth byte is a constant
                // 0, so alpha differences are dropped.
                raw.insert(raw.end(), {static_cast<unsigned char>(d >> 16), static_cast<unsigned char>(d >> 8),
                                       static_cast<unsigned char>(d), 0});
            }
        }
    // compress2 reads size as the room available and overwrites it with the length used, hence the
    // worst-case bound first and the second resize after it.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    out.resize(size);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, raw.data(), raw.size(), 1) != Z_OK) return false;
    out.resize(size);
    return true;
}

// Appends one complete PNG per rectangle to out, back to back, and stops at the first failure.
// With no rectangles it succeeds and adds nothing.
bool png(server::PngEncoder& encoder, const Recorded& r, std::string& out) {
    const int stride = cairo_image_surface_get_stride(r.after);
    for (const FrameRect& f : r.rects) {
        // The part is a window onto r.after, not a copy: it starts at the rectangle's first pixel
        // and keeps the whole picture's stride to step between rows. With a stride of 6400, x 10
        // and y 2 start at byte 2 * 6400 + 10 * 4 = 12840. Destroying it leaves the pixels alone,
        // and r.after must outlive it.
        cairo_surface_t* part = cairo_image_surface_create_for_data(
            cairo_image_surface_get_data(r.after) + static_cast<std::ptrdiff_t>(f.y) * stride + f.x * 4,
            CAIRO_FORMAT_RGB24, f.width, f.height, stride);
        const bool ok = encoder.encode(part, out);
        cairo_surface_destroy(part);
        if (!ok) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int cycles = argc > 1 ? std::stoi(argv[1]) : 180;
    host::TokenStore tokens;
    host::Panel panel(tokens);
    host::Renderer renderer;
    host::PanelView layout(panel, renderer, PANEL_MODULE_DIR, std::cerr);
    panel.attach_sound_library(PANEL_SOUND_LIBRARY);
    layout.load(PANEL_SOURCE_DIR "/layouts/cockpit.toml");
    panel.start();
    aircraft_model::AircraftModel model(tokens, "cruise");
    panel.set_simulator(model);
    panel.cycle(3);

    const server::View view(layout.layout(), "", 1600, 1000, 1);
    server::ViewStream stream(layout, view, std::cerr);
    // Gives the first recorded frame a picture to differ from; this draw itself is not recorded.
    stream.draw();
    std::vector<Recorded> recorded;
    std::size_t pixels = 0;
    for (int i = 0; i < cycles; ++i) {
        // Taken before draw() brings the picture up to date, as the XOR candidate needs the old
        // pixels.
        cairo_surface_t* before = copy(stream.picture());
        panel.cycle();
        const std::uint32_t g = stream.generation();
        stream.draw();
        // An unchanged generation means the draw brought nothing new, so the cycle is dropped. The
        // averages below are therefore per changed frame: if 150 of 180 cycles change the picture,
        // they divide by 150.
        if (stream.generation() == g) {
            cairo_surface_destroy(before);
            continue;
        }
        recorded.push_back({stream.changed(), before, copy(stream.picture())});
        // Widened before multiplying, so the product is computed in size_t.
        for (const FrameRect& f : stream.changed()) pixels += std::size_t{f.width} * f.height;
    }
    const double whole = static_cast<double>(view.width()) * view.height();
    std::printf("%zu cruise frames of a %d x %d view: %.2f %% of its pixels changed per frame\n", recorded.size(),
                view.width(), view.height(),
                100.0 * static_cast<double>(pixels) / (whole * static_cast<double>(recorded.size())));

    // The encoders outlive the loop, since the table's lambdas hold references to them, and the
    // PNG ones keep their row buffer from frame to frame.
    server::PngEncoder png_sub(true), png_none(false);
    server::PixelEncoder deflate1(1), deflate6(6);
    const std::pair<const char*, std::function<bool(const Recorded&, std::string&)>> candidates[] = {
        {"PNG level 1, Sub filter (one per rectangle)",
         [&](const Recorded& r, std::string& o) { return png(png_sub, r, o); }},
        {"PNG level 1, no filter (one per rectangle)",
         [&](const Recorded& r, std::string& o) { return png(png_none, r, o); }},
        {"RGBA pixels, deflate level 1 (one stream)",
         [&](const Recorded& r, std::string& o) { return deflate1.encode(r.after, r.rects, o); }},
        {"RGBA pixels, deflate level 6 (one stream)",
         [&](const Recorded& r, std::string& o) { return deflate6.encode(r.after, r.rects, o); }},
        {"XOR against the canvas, deflate level 1", xor_deflate},
    };
    std::printf("| encoding | bytes per frame | server ms per frame |\n|---|---|---|\n");
    for (const auto& [name, encode] : candidates) {
        std::size_t bytes = 0;
        // Recording is finished by now, so the clock covers encoding alone, over the same frames
        // for each candidate.
        const auto start = Clock::now();
        for (const Recorded& r : recorded) {
            // A fresh string per frame matters because the PNG encoder appends; a reused one would
            // count earlier frames again.
            std::string out;
            if (!encode(r, out)) {
                std::fprintf(stderr, "%s failed\n", name);
                return 1;
            }
            bytes += out.size();
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const double n = static_cast<double>(recorded.size());
        std::printf("| %s | %.0f | %.2f |\n", name, static_cast<double>(bytes) / n, ms / n);
    }
    for (Recorded& r : recorded) {
        cairo_surface_destroy(r.before);
        cairo_surface_destroy(r.after);
    }
    // A run in which no cycle changed the picture has measured nothing and exits with 1.
    return recorded.empty() ? 1 : 0;
}

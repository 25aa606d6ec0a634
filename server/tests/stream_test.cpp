// A view's stream: whatever frames a browser takes (every one, some, none for a long
// while, or from the middle of a flight), its canvas ends up exactly the picture the
// host draws of that view.
#include <gtest/gtest.h>

#include <cairo.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft_model/aircraft_model.h"
#include "frame/catalogue.h"
#include "panel_test.h"
#include "server/stream.h"

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Cairo clears a new image surface, so a canvas starts as transparent black. The deleter travels
// with the pointer and frees the surface.
Surface blank(int width, int height) {
    return {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy};
}

// Reads four little-endian bytes from the highest down: 4, 3, 2, 1 gives 0x01020304. The cast to
// unsigned char keeps a byte of 0x80 or more from being sign-extended over the others.
std::uint32_t u32(const std::string& m, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(m[at + static_cast<std::size_t>(i)]);
    return v;
}
int u16(const std::string& m, std::size_t at) {
    return static_cast<unsigned char>(m[at]) | static_cast<unsigned char>(m[at + 1]) << 8;
}

// A page's canvas: applies frames as the page does.
struct Canvas {
    // The canvas has the size of its view, and its frame stays 0, meaning it shows nothing, until
    // a message is applied.
    explicit Canvas(const server::View& view) : pixels(blank(view.width(), view.height())) {}

    // A message is a header, a table of rectangles and one zlib stream holding the RGBA pixels of
    // all the rectangles in table order. A failed ASSERT returns from this function only, so the
    // test goes on with an incomplete canvas.
    void apply(const std::string& m) {
        frame = u32(m, 0);
        const int count = u16(m, 4);
        const bool difference = u16(m, 6) & server::FRAME_DIFFERENCE;
        differences += difference;
        // The compressed pixels start after the table: with two rectangles, at 8 + 2 * 8 = 24
        // bytes.
        const std::size_t table =
            server::FRAME_HEADER_BYTES + server::FRAME_RECT_BYTES * static_cast<std::size_t>(count);
        // The unpacked size is not in the message but follows from the table, at four bytes a
        // pixel: a rectangle of 2 by 3 adds 24.
        uLongf raw = 0;
        for (int i = 0; i < count; ++i) {
            const std::size_t at = server::FRAME_HEADER_BYTES + server::FRAME_RECT_BYTES * static_cast<std::size_t>(i);
            raw += static_cast<uLongf>(u16(m, at + 4) * u16(m, at + 6) * 4);
        }
        std::vector<unsigned char> rgba(raw);
        // The variable goes in as the room in the buffer and comes out as the bytes written, so
        // the check after unpacking catches a stream that is too short.
        uLongf got = raw;
        ASSERT_EQ(uncompress(rgba.data(), &got, reinterpret_cast<const Bytef*>(m.data() + table), m.size() - table),
                  Z_OK);
        ASSERT_EQ(got, raw);
        const unsigned char* p = rgba.data();
        // Cairo requires a flush before its pixels are touched directly, and the mark_dirty at the
        // end after they have changed.
        cairo_surface_flush(pixels.get());
        for (int i = 0; i < count; ++i) {
            const std::size_t at = server::FRAME_HEADER_BYTES + server::FRAME_RECT_BYTES * static_cast<std::size_t>(i);
            const int x = u16(m, at), y = u16(m, at + 2), w = u16(m, at + 4), h = u16(m, at + 6);
            for (int r = y; r < y + h; ++r) {
                auto* out = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(pixels.get()) +
                                                             r * cairo_image_surface_get_stride(pixels.get()));
                for (int c = x; c < x + w; ++c, p += 4) {
                    // A difference carries alpha 0, so that the XOR leaves the canvas's own alpha
                    // of 0xFF as it was.
                    ASSERT_EQ(p[3], difference ? 0 : 0xFF) << "opaque";
                    const std::uint32_t v =
                        std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
                    // A difference is right only on top of the picture it was made from:
                    // 0xFF102030 with 0x00000010 gives 0xFF102020, and on any other pixel a wrong
                    // colour.
                    out[c] = difference ? out[c] ^ v : v;
                }
            }
        }
        cairo_surface_mark_dirty(pixels.get());
        rects += static_cast<std::size_t>(count);
    }

    std::size_t rects = 0, differences = 0;
    Surface pixels;
    // The generation this canvas shows, handed back to the stream to ask for what came after it.
    std::uint32_t frame = 0;
};

class Stream : public panel_test::PanelFixture {
protected:
    // Loading reports its problems to err, so anything written there fails the setup and the test
    // body does not run.
    void SetUp() override {
        panel.attach_sound_library(panel_test::sound_library);
        layout.load(PANEL_SOURCE_DIR "/layouts/cockpit.toml");
        ASSERT_TRUE(err.str().empty()) << err.str();
        panel.start();
        panel.set_simulator(model);
    }

    // The view drawn whole, as a browser's canvas should show it.
    Surface expected(const server::View& view) {
        // Drawn straight from the layout, without the stream, so that an error in the stream
        // cannot appear on both sides of the comparison.
        Surface s = blank(view.width(), view.height());
        cairo_t* cr = cairo_create(s.get());
        view.transform(cr, view.whole());
        layout.draw(cr, host::DrawOptions{.night = view.night});
        cairo_destroy(cr);
        cairo_surface_flush(s.get());
        return s;
    }

    // Takes the size from the first surface, so the second must be at least as large. Alpha is
    // masked out and only the colours count.
    static ::testing::AssertionResult same(cairo_surface_t* a, cairo_surface_t* b) {
        const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
        for (int y = 0; y < h; ++y) {
            const auto* ra = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(a) +
                                                                    y * cairo_image_surface_get_stride(a));
            const auto* rb = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(b) +
                                                                    y * cairo_image_surface_get_stride(b));
            for (int x = 0; x < w; ++x)
                if ((ra[x] ^ rb[x]) & 0xFFFFFF)
                    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
        }
        return ::testing::AssertionSuccess();
    }

    // The layout is built from the renderer and err, so it has to be declared after them.
    aircraft_model::AircraftModel model{tokens, "cruise"};
    host::Renderer renderer;
    std::ostringstream err;
    host::PanelView layout{panel, renderer, PANEL_MODULE_DIR, err};
};

TEST_F(Stream, EveryCanvasEndsUpThePictureWhateverFramesItTook) {
    // The whole panel at a whole scale, and a region at night at a fractional one.
    server::View whole(layout.layout(), "", 900, 575, 2);
    server::View main(layout.layout(), "main", 700, 400, 1.25);
    // The night setting must be made before the loop, whose list copies the views.
    main.night = true;
    for (const server::View& view : {whole, main}) {
        SCOPED_TRACE(view.region());
        server::ViewStream stream(layout, view, err);
        std::vector<server::ViewStream::Message> messages;
        // Brings a canvas up to date from the generation it shows. Applying a message moves that
        // generation on, so the next call asks only for what is newer.
        auto bring = [&](Canvas& c) {
            messages.clear();
            stream.frames(c.frame, true, messages);
            for (const auto& m : messages) c.apply(*m);
            return messages.size();
        };
        Canvas none(view);
        EXPECT_EQ(bring(none), 0u) << "nothing before the first drawing";
        // One canvas takes every frame, one every fourth, one only two in the whole run, and one
        // joins at cycle 30.
        Canvas every(view), sometimes(view), asleep(view), late(view);
        std::size_t changed = 0;  // pixels sent after the first frame

        for (int cycle = 1; cycle <= 60; ++cycle) {
            panel.cycle();
            // The click comes between the cycle and the drawing, adding a change made by hand to
            // those of the flight.
            if (cycle == 20) click_middle("range_selector", {0, 0, 14, 12});
            const std::uint32_t before = stream.generation();
            stream.draw();
            // The first drawing is left out of the count, and so is a cycle that made no new
            // generation.
            if (cycle > 1 && stream.generation() != before)
                for (const server::FrameRect& r : stream.changed()) changed += std::size_t{r.width} * r.height;
            bring(every);
            if (cycle % 4 == 0) bring(sometimes);
            if (cycle == 2 || cycle == 60) bring(asleep);  // 58 cycles asleep: beyond what the stream keeps
            if (cycle >= 30) bring(late);
        }
        EXPECT_EQ(bring(every), 0u) << "a current canvas is brought nothing";
        bring(sometimes);
        // Cruise moves tapes, roses and needles every cycle: a small share of the view.
        const double share = static_cast<double>(changed) / (59.0 * view.width() * view.height());
        // The limit is a tenth of redrawing the view for 59 cycles: at 900 by 575, about 3 million
        // of 30.5 million pixels.
        EXPECT_LT(share, 0.1);
        // No cycle runs between the last stream drawing and this one, so both show the same
        // moment.
        const Surface want = expected(view);
        EXPECT_GT(every.differences, 50u) << "a canvas that keeps up is sent differences";
        for (Canvas* c : {&every, &sometimes, &asleep, &late}) {
            EXPECT_EQ(c->frame, stream.generation());
            EXPECT_TRUE(same(c->pixels.get(), want.get()));
        }
    }
}

}  // namespace

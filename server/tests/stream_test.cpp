// A view's stream: whatever frames a browser takes (every one, some, none for a long
// while, or from the middle of a flight), its canvas ends up exactly the picture the
// host draws of that view.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "aircraft_model/aircraft_model.h"
#include "frame/catalogue.h"
#include "panel_test.h"
#include "server/stream.h"

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface blank(int width, int height) {
    return {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy};
}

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
    explicit Canvas(const server::View& view) : pixels(blank(view.width(), view.height())) {}

    void apply(const std::string& m) {
        frame = u32(m, 0);
        const int count = u16(m, 4);
        std::size_t offset = server::FRAME_HEADER_BYTES + server::FRAME_RECT_BYTES * static_cast<std::size_t>(count);
        cairo_t* cr = cairo_create(pixels.get());
        for (int i = 0; i < count; ++i) {
            const std::size_t at = server::FRAME_HEADER_BYTES + server::FRAME_RECT_BYTES * static_cast<std::size_t>(i);
            struct Reader {
                const char* data;
                std::size_t left;
            } reader{m.data() + offset, u32(m, at + 8)};
            offset += reader.left;
            cairo_surface_t* png = cairo_image_surface_create_from_png_stream(
                [](void* closure, unsigned char* out, unsigned int length) {
                    auto* r = static_cast<Reader*>(closure);
                    if (length > r->left) return CAIRO_STATUS_READ_ERROR;
                    std::memcpy(out, r->data, length);
                    r->data += length;
                    r->left -= length;
                    return CAIRO_STATUS_SUCCESS;
                },
                &reader);
            ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
            cairo_set_source_surface(cr, png, u16(m, at), u16(m, at + 2));
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_rectangle(cr, u16(m, at), u16(m, at + 2), u16(m, at + 4), u16(m, at + 6));
            cairo_fill(cr);
            cairo_surface_destroy(png);
        }
        cairo_destroy(cr);
        cairo_surface_flush(pixels.get());
    }

    Surface pixels;
    std::uint32_t frame = 0;
};

class Stream : public panel_test::PanelFixture {
protected:
    void SetUp() override {
        panel.attach_sound_library(panel_test::sound_library);
        layout.load(PANEL_SOURCE_DIR "/layouts/cockpit.toml");
        ASSERT_TRUE(err.str().empty()) << err.str();
        panel.start();
        panel.set_simulator(model);
    }

    // The view drawn whole, as a browser's canvas should show it.
    Surface expected(const server::View& view) {
        Surface s = blank(view.width(), view.height());
        cairo_t* cr = cairo_create(s.get());
        view.transform(cr, view.whole());
        layout.draw(cr, host::DrawOptions{.night = view.night});
        cairo_destroy(cr);
        cairo_surface_flush(s.get());
        return s;
    }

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

    aircraft_model::AircraftModel model{tokens, "cruise"};
    host::Renderer renderer;
    std::ostringstream err;
    host::PanelView layout{panel, renderer, PANEL_MODULE_DIR, err};
};

TEST_F(Stream, EveryCanvasEndsUpThePictureWhateverFramesItTook) {
    // The whole panel at a whole scale, and a region at night at a fractional one.
    server::View whole(layout.layout(), "", 900, 575, 2);
    server::View main(layout.layout(), "main", 700, 400, 1.25);
    main.night = true;
    for (const server::View& view : {whole, main}) {
        SCOPED_TRACE(view.region());
        server::ViewStream stream(layout, view, err);
        EXPECT_EQ(stream.frame(0), nullptr) << "nothing before the first drawing";
        Canvas every(view), sometimes(view), asleep(view), late(view);

        for (int cycle = 1; cycle <= 60; ++cycle) {
            panel.cycle();
            if (cycle == 20) click_middle("range_selector", {0, 0, 14, 12});
            stream.draw();
            if (auto m = stream.frame(every.frame)) every.apply(*m);
            if (cycle % 4 == 0)
                if (auto m = stream.frame(sometimes.frame)) sometimes.apply(*m);
            if (cycle == 2 || cycle == 60)  // 58 cycles asleep: beyond what the stream keeps
                if (auto m = stream.frame(asleep.frame)) asleep.apply(*m);
            if (cycle >= 30)
                if (auto m = stream.frame(late.frame)) late.apply(*m);
        }
        EXPECT_EQ(stream.frame(every.frame), nullptr) << "a current canvas is brought nothing";
        if (auto m = stream.frame(sometimes.frame)) sometimes.apply(*m);
        const Surface want = expected(view);
        for (Canvas* c : {&every, &sometimes, &asleep, &late}) {
            EXPECT_EQ(c->frame, stream.generation());
            EXPECT_TRUE(same(c->pixels.get(), want.get()));
        }
    }
}

}  // namespace

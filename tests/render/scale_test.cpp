// Drawing at other scales: artwork drawn for the scale, and kept pictures redrawn only
// where the panel changed, pixel for pixel what a full drawing makes.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <sstream>

#include "aircraft_model/aircraft_model.h"
#include "host/layout.h"
#include "host/picture.h"
#include "host/renderer.h"
#include "panel_test.h"

namespace {

namespace tok = frame::tok;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A part of a gauge, gauge pixels x, y, w, h, drawn at `scale`.
Surface draw_crop(const host::Renderer& renderer, const host::Gauge& gauge, int x, int y, int w, int h, int scale) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w * scale, h * scale));
    cairo_t* cr = cairo_create(s.get());
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -x, -y);
    renderer.draw(cr, gauge);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

// How sharp a picture is: the summed colour steps between horizontal neighbours.
double edge_energy(cairo_surface_t* s) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    double sum = 0;
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
        for (int x = 1; x < cairo_image_surface_get_width(s); ++x)
            for (int c = 0; c < 3; ++c)
                sum += std::abs(data[y * stride + x * 4 + c] - data[y * stride + x * 4 - 4 + c]);
    return sum;
}

// `from` enlarged by `factor` with the given filter.
Surface enlarged(cairo_surface_t* from, int factor, cairo_filter_t filter) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(from) * factor,
                                         cairo_image_surface_get_height(from) * factor));
    cairo_t* cr = cairo_create(s.get());
    cairo_scale(cr, factor, factor);
    cairo_set_source_surface(cr, from, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

class ScaledArtwork : public panel_test::PanelFixture {};

TEST_F(ScaledArtwork, ScaleTwoDrawsArtworkOfItsOwnNotScaleOneStretched) {
    start({"panel_state", "clock"});
    tokens.set_number(tok::MASTER_BATTERY, 1);
    tokens.set_number(tok::BATTERY_VOLTAGE, 24);
    panel.cycle(3);
    const host::Renderer renderer;
    const host::Gauge& clock = gauge("clock");
    // The upper left of the dial: the SEL knob and its caption, the bezel and the ticks.
    const int x = 0, y = 0, w = 72, h = 72;
    const Surface one = draw_crop(renderer, clock, x, y, w, h, 1);
    const Surface two = draw_crop(renderer, clock, x, y, w, h, 2);

    // Sharper than scale-1 pixels stretched smoothly, as a host without the larger
    // artwork would show them.
    const Surface stretched = enlarged(one.get(), 2, CAIRO_FILTER_BILINEAR);
    EXPECT_GT(edge_energy(two.get()), 1.3 * edge_energy(stretched.get()));

    // Side by side for a look: scale 1 (each pixel doubled), then scale 2.
    const Surface doubled = enlarged(one.get(), 2, CAIRO_FILTER_NEAREST);
    Surface both(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4 * w + 4, 2 * h));
    cairo_t* cr = cairo_create(both.get());
    cairo_set_source_surface(cr, doubled.get(), 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, two.get(), 2 * w + 4, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    const std::filesystem::path golden = MODULE_SOURCE_DIR "/golden/clock_scale_1_and_2.png";
    const std::filesystem::path actual = panel_test::actual_picture(golden);
    ASSERT_EQ(cairo_surface_write_to_png(both.get(), actual.c_str()), CAIRO_STATUS_SUCCESS);
    EXPECT_TRUE(panel_test::matches_golden_file(actual, golden));
}

TEST_F(ScaledArtwork, ImagesPickTheSmallestArtworkAtOrAboveTheScale) {
    start({"clock"});
    const host::Image& face = *gauge("clock").images().find(gauge("clock").elements()[0]->resource_id);
    ASSERT_EQ(face.scales(), (std::vector<int>{1, 2, 3}));
    const struct {
        double scale;
        int artwork;
    } cases[] = {{0.5, 1}, {1, 1}, {1.0000000001, 1}, {1.25, 2}, {2, 2}, {2.5, 3}, {3, 3}, {4, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const host::Artwork art = face.fit(c.scale);
        EXPECT_EQ(art.scale, c.artwork);
        EXPECT_EQ(cairo_image_surface_get_width(art.surface), face.width() * c.artwork);
    }
}

// The default cockpit flown by the aircraft model, drawn as a live view does.
class KeptPicture : public panel_test::PanelFixture {
protected:
    void SetUp() override {
        panel.attach_sound_library(panel_test::sound_library);
        view.load(PANEL_SOURCE_DIR "/layouts/cockpit.toml");
        ASSERT_TRUE(err.str().empty()) << err.str();
        panel.start();
        panel.set_simulator(model);
    }

    // Whether the kept picture holds exactly what a full drawing makes now.
    ::testing::AssertionResult same_as_full(const host::PanelPicture& kept) {
        const Surface full(view.draw(kept.scale()));
        cairo_surface_t* k = kept.surface();
        const int h = cairo_image_surface_get_height(k), stride = cairo_image_surface_get_stride(k);
        if (cairo_image_surface_get_stride(full.get()) != stride || cairo_image_surface_get_height(full.get()) != h)
            return ::testing::AssertionFailure() << "sizes differ";
        const unsigned char* a = cairo_image_surface_get_data(k);
        const unsigned char* b = cairo_image_surface_get_data(full.get());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < stride / 4; ++x)
                if (std::memcmp(a + y * stride + x * 4, b + y * stride + x * 4, 4) != 0)
                    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
        return ::testing::AssertionSuccess();
    }

    aircraft_model::AircraftModel model{tokens, "cruise"};
    host::Renderer renderer;
    std::ostringstream err;
    host::PanelView view{panel, renderer, PANEL_MODULE_DIR, err};
};

TEST_F(KeptPicture, DrawnWhereItChangedIsPixelForPixelAFullDrawingThroughAFlight) {
    // Whole and fractional scales: fractional ones put gauge edges inside device pixels.
    for (const double scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(scale);
        host::PanelPicture kept(view, scale);
        kept.draw_changed();
        std::size_t partial_frames = 0;
        for (int cycle = 1; cycle <= 24; ++cycle) {
            panel.cycle();
            if (cycle == 10) click_middle("range_selector", {0, 0, 14, 12});  // the display's range changes
            if (cycle == 14) view.options.night = true;                       // all of it changes
            if (cycle == 17) view.options.night = false;
            const auto changed = kept.draw_changed();
            std::size_t pixels = 0;
            for (const host::PixelRect& r : changed) pixels += static_cast<std::size_t>(r.width) * r.height;
            partial_frames += pixels < static_cast<std::size_t>(kept.width()) * kept.height();
            if (cycle % 6 == 0 || cycle == 11 || cycle == 15 || cycle == 17) {
                SCOPED_TRACE(cycle);
                ASSERT_TRUE(same_as_full(kept));
            }
        }
        EXPECT_GT(partial_frames, 18u) << "drawn whole nearly every frame";
    }
}

TEST_F(KeptPicture, ReportsNothingWhenNothingChangedAndRectanglesThatDoNotOverlap) {
    host::PanelPicture kept(view, 1.0);
    panel.cycle();
    ASSERT_EQ(kept.draw_changed().size(), 1u) << "the first drawing is all of it";
    panel.set_simulator(tokens);  // the model stops: the tokens stay as it left them
    panel.cycle(2);
    kept.draw_changed();
    panel.cycle();
    EXPECT_TRUE(kept.draw_changed().empty());

    tokens.set_number(tok::N1_ENG1, 61);  // one needle and its readout
    panel.cycle();
    const auto changed = kept.draw_changed();
    ASSERT_FALSE(changed.empty());
    std::size_t pixels = 0;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        pixels += static_cast<std::size_t>(changed[i].width) * changed[i].height;
        for (std::size_t j = i + 1; j < changed.size(); ++j) {
            const auto &a = changed[i], &b = changed[j];
            EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height);
        }
    }
    EXPECT_LT(pixels, static_cast<std::size_t>(kept.width()) * kept.height() / 50);
    EXPECT_TRUE(same_as_full(kept));
}

// The kept picture leaves the backdrop out under gauges that hide it: what shows is
// still what the layout drawn onto any context shows, backdrop and all, to the last bit
// at any scale, of the whole panel or a part whose corner lies inside a device pixel.
TEST_F(KeptPicture, AgreesWithTheLayoutDrawnOntoAContext) {
    panel.cycle(2);
    const host::Box whole{};
    const host::Box main{0, 100, 1300, 640};  // below the glareshield
    const struct {
        bool night;
        double scale;
        host::Box part;
    } cases[] = {{false, 1.0, whole}, {true, 1.0, whole},  {false, 2.0, whole},
                 {true, 2.0, whole},  {false, 1.5, whole}, {false, 875.0 / 1300, main}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "night " << c.night << ", scale " << c.scale << ", top " << c.part.y0);
        view.options.night = c.night;
        host::PanelPicture kept(view, c.part, c.scale, view.options);
        kept.draw_all();
        Surface drawn(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kept.width(), kept.height()));
        cairo_t* cr = cairo_create(drawn.get());
        cairo_scale(cr, c.scale, c.scale);
        cairo_translate(cr, -c.part.x0, -c.part.y0);
        view.draw(cr, view.options);
        cairo_destroy(cr);
        cairo_surface_flush(drawn.get());
        const unsigned char* a = cairo_image_surface_get_data(kept.surface());
        const unsigned char* b = cairo_image_surface_get_data(drawn.get());
        const std::size_t bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(drawn.get())) * kept.height();
        int worst = 0;
        for (std::size_t i = 0; i < bytes; ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
        EXPECT_EQ(worst, 0);
    }
}

}  // namespace

#pragma once
// Test support for gauge modules: a panel with the built modules loaded through the
// real loader, the simulator stand-in, the sound library, and picture comparison.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <unistd.h>

#include "frame/abi.h"
#include "host/panel.h"
#include "host/renderer.h"
#include "host/simulator.h"

namespace panel_test {

inline std::filesystem::path module_file(const std::string& name) {
    return std::filesystem::path(PANEL_MODULE_DIR) / (name + ".so");
}

// A started panel of the named modules, with sound.
class PanelFixture : public ::testing::Test {
protected:
    void start(std::initializer_list<const char*> modules) {
        panel.attach_sound_library(PANEL_SOUND_LIBRARY);
        for (const char* m : modules) panel.load(module_file(m));
        panel.start();
    }
    host::Gauge& gauge(const std::string& name) {
        host::Gauge* g = panel.find(name);
        if (!g) throw std::runtime_error("gauge not loaded: " + name);
        return *g;
    }

    // What the last draw made of element i of a gauge.
    bool hidden(const std::string& g, std::size_t i) {
        return gauge(g).elements().at(i)->image_flags & frame::IMAGE_FLAG_HIDDEN;
    }
    bool bright(const std::string& g, std::size_t i) {
        return gauge(g).elements().at(i)->image_flags & frame::IMAGE_FLAG_BRIGHT;
    }
    std::string text(const std::string& g, std::size_t i) { return std::string(gauge(g).text(i)); }
    double value(const std::string& g, std::size_t i, std::size_t axis = 0) {
        return gauge(g).states().at(i).values.at(axis);
    }
    std::int64_t image(const std::string& g, std::size_t i) { return gauge(g).states().at(i).image; }
    std::int32_t shared(const std::string& name) { return panel.shared(name).value_or(-999999); }
    // A left click in the middle of a box; fails the test when no area takes it.
    void click_middle(const std::string& g, const frame::Rect& box) {
        ASSERT_TRUE(panel.press(gauge(g), {box.x + box.width / 2, box.y + box.height / 2}))
            << "no area at the middle of " << box.x << "," << box.y;
        panel.release();
    }
    bool sent(std::uint32_t event, std::uint32_t value = 0) {
        for (const host::SentEvent& e : panel.events())
            if (e.id == event && e.value == value) return true;
        return false;
    }

    host::TokenStore tokens;
    host::Panel panel{tokens};
};

// The gauge's child areas are these boxes, in this order, all with one cursor and
// trigger.
inline void expect_areas(const host::Gauge& gauge, std::initializer_list<frame::Rect> boxes,
                         std::int32_t cursor = frame::CURSOR_HAND,
                         std::uint32_t trigger = frame::TRIGGER_LEFT_SINGLE) {
    ASSERT_EQ(gauge.areas().size(), boxes.size());
    std::size_t i = 0;
    for (const frame::Rect& box : boxes) {
        SCOPED_TRACE("area " + std::to_string(i));
        const frame::MouseArea& area = *gauge.areas()[i++];
        EXPECT_EQ(area.box.x, box.x);
        EXPECT_EQ(area.box.y, box.y);
        EXPECT_EQ(area.box.width, box.width);
        EXPECT_EQ(area.box.height, box.height);
        EXPECT_EQ(area.cursor, cursor);
        EXPECT_EQ(area.trigger_flags, trigger);
    }
}

// A gauge drawn into memory, as evaluated at its last draw, for reading pixels.
class Picture {
public:
    struct Rgba {
        int r, g, b, a;
        bool operator==(const Rgba&) const = default;
    };

    explicit Picture(const host::Gauge& gauge, host::DrawOptions options = {}) {
        static const host::Renderer renderer;
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gauge.width(), gauge.height());
        cairo_t* cr = cairo_create(surface_);
        renderer.draw(cr, gauge, options);
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
    }
    ~Picture() { cairo_surface_destroy(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    // Channels 0..255, premultiplied by alpha.
    Rgba at(int x, int y) const {
        const auto* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
        return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF), int(p >> 24)};
    }
    int red(int x, int y) const { return at(x, y).r; }
    int green(int x, int y) const { return at(x, y).g; }
    int blue(int x, int y) const { return at(x, y).b; }
    cairo_surface_t* surface() const { return surface_; }

private:
    cairo_surface_t* surface_;
};

inline std::ostream& operator<<(std::ostream& out, const Picture::Rgba& c) {
    return out << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Compares a gauge's picture with a stored PNG: every channel of every pixel within
// `tolerance` (0..255). With UPDATE_GOLDEN=1 in the environment the stored picture is
// written anew instead. The picture drawn is left beside the build as <name>.actual.png.
inline ::testing::AssertionResult matches_golden(const host::Gauge& gauge, const std::filesystem::path& golden,
                                                 int tolerance = 8, host::DrawOptions options = {}) {
    static const host::Renderer renderer;
    // Named after the module folder, the state and the process: tests run in parallel.
    const std::filesystem::path actual =
        std::filesystem::temp_directory_path() /
        (golden.parent_path().parent_path().filename().string() + "_" + golden.stem().string() + "." +
         std::to_string(getpid()) + ".actual.png");
    host::write_png(renderer, gauge, actual, 1.0, options);
    if (const char* update = std::getenv("UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::filesystem::create_directories(golden.parent_path());
        std::filesystem::copy_file(actual, golden, std::filesystem::copy_options::overwrite_existing);
        return ::testing::AssertionSuccess() << "updated " << golden;
    }
    cairo_surface_t* a = cairo_image_surface_create_from_png(actual.c_str());
    cairo_surface_t* b = cairo_image_surface_create_from_png(golden.c_str());
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    if (cairo_surface_status(b) != CAIRO_STATUS_SUCCESS) {
        result = ::testing::AssertionFailure() << "no stored picture " << golden << " (run with UPDATE_GOLDEN=1)";
    } else if (cairo_image_surface_get_width(a) != cairo_image_surface_get_width(b) ||
               cairo_image_surface_get_height(a) != cairo_image_surface_get_height(b)) {
        result = ::testing::AssertionFailure() << "picture size differs from " << golden;
    } else {
        const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
        const int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
        const unsigned char* pa = cairo_image_surface_get_data(a);
        const unsigned char* pb = cairo_image_surface_get_data(b);
        int worst = 0, off = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w * 4; ++x) {
                const int d = std::abs(pa[y * sa + x] - pb[y * sb + x]);
                worst = std::max(worst, d);
                off += d > tolerance;
            }
        if (off) result = ::testing::AssertionFailure() << off << " channel values differ by more than " << tolerance
                                                        << " (worst " << worst << ") from " << golden << "; drawn: " << actual;
    }
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
    return result;
}

}  // namespace panel_test

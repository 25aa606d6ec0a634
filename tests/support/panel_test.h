#pragma once
// What every test shares: where the built files are, a panel on the token store with
// the built modules loaded through the real loader, element access checked by kind, the
// order a module refreshes its tokens in, the checkers of a gauge's declaration (element
// table, text styles, needles, moving images, sprites, mouse areas), and pictures
// compared with stored PNGs.
#include <gtest/gtest.h>

#include <cairo.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/abi.h"
#include "frame/catalogue.h"
#include "host/conventions.h"
#include "host/panel.h"
#include "host/renderer.h"
#include "host/simulator.h"

namespace panel_test {

namespace fs = std::filesystem;

inline fs::path module_file(std::string_view name) { return fs::path(PANEL_MODULE_DIR) / (std::string(name) + ".so"); }
#ifdef PANEL_TEST_MODULE_DIR
inline fs::path test_module_file(std::string_view name) {
    return fs::path(PANEL_TEST_MODULE_DIR) / (std::string(name) + ".so");
}
#endif
inline const fs::path sound_library{PANEL_SOUND_LIBRARY};
inline const fs::path source_dir{PANEL_SOURCE_DIR};

// The twenty shared variables of the panel, in registration order.
inline std::vector<std::string> panel_variables() {
    std::vector<std::string> names;
    for (const frame::SharedInfo& v : frame::shared_catalogue) names.emplace_back(v.name.text);
    return names;
}

// A gauge named by its module, or the gauge itself.
class GaugeRef {
public:
    GaugeRef(const host::Gauge& gauge) : gauge_(&gauge) {}
    GaugeRef(const char* name) : name_(name) {}
    GaugeRef(const std::string& name) : name_(name) {}
    const host::Gauge& in(const host::Panel& panel) const {
        if (gauge_) return *gauge_;
        const host::Gauge* g = panel.find(name_);
        if (!g) throw std::runtime_error("gauge not loaded: " + name_);
        return *g;
    }

private:
    const host::Gauge* gauge_ = nullptr;
    std::string name_;
};

// An element header as its record, checked by kind: a mismatch fails the test instead of
// reading a record of another kind.
template <class E>
const E* checked(const frame::ElementHeader* header) {
    const E* e = frame::element_as<E>(header);
    if (!e)
        throw std::runtime_error(std::string("element is a ") + std::to_string(header ? header->kind : 99) +
                                 ", not of the kind asked for");
    return e;
}

// An element of a gauge as its record, checked by kind.
template <class E>
const E& element(const host::Gauge& gauge, std::size_t index) {
    return *checked<E>(gauge.elements().at(index));
}

// A panel on the built-in token store.
class PanelFixture : public ::testing::Test {
protected:
    // Loads the named modules with the sound library beside them, then starts the panel.
    void start(std::initializer_list<const char*> modules) {
        panel.attach_sound_library(sound_library);
        for (const char* m : modules) panel.load(module_file(m));
        panel.start();
    }
    host::Gauge& load_module(std::string_view name) { return panel.load(module_file(name)); }
#ifdef PANEL_TEST_MODULE_DIR
    host::Gauge& load_probe() { return panel.load(test_module_file("probe")); }
#endif
    host::Gauge& gauge(const std::string& name) { return const_cast<host::Gauge&>(GaugeRef(name).in(panel)); }

    // What the last draw made of element i of a gauge.
    bool hidden(GaugeRef g, std::size_t i) const {
        return g.in(panel).elements().at(i)->image_flags & frame::IMAGE_FLAG_HIDDEN;
    }
    bool bright(GaugeRef g, std::size_t i) const {
        return g.in(panel).elements().at(i)->image_flags & frame::IMAGE_FLAG_BRIGHT;
    }
    std::string text(GaugeRef g, std::size_t i) const { return std::string(g.in(panel).text(i)); }
    double value(GaugeRef g, std::size_t i, std::size_t axis = 0) const {
        return g.in(panel).states().at(i).values.at(axis);
    }
    std::int64_t image(GaugeRef g, std::size_t i) const { return g.in(panel).states().at(i).image; }

    // A shared variable read through the host; -1 while it is not registered.
    std::int32_t shared(std::string_view name) const { return panel.shared(name).value_or(-1); }
    std::int32_t shared(frame::SharedName name) const { return shared(std::string_view(name.text)); }

    void click(host::Gauge& g, frame::Point point) {
        panel.press(g, point);
        panel.release();
    }
    // A left click near the top left corner of an area, well inside it.
    void click(host::Gauge& g, const frame::Rect& area) { click(g, frame::Point{area.x + 2, area.y + 2}); }
    // A left click in the middle of a box; fails the test when no area takes it.
    void click_middle(const std::string& g, const frame::Rect& box) {
        ASSERT_TRUE(panel.press(gauge(g), {box.x + box.width / 2, box.y + box.height / 2}))
            << "no area at the middle of " << box.x << "," << box.y;
        panel.release();
    }
    void click_middle(host::Gauge& g, const frame::Rect& box) { click_middle(g.name(), box); }

    // This event with this value was sent since the last cycle began.
    bool sent(std::uint32_t event, std::uint32_t value = 0) const {
        return std::any_of(panel.events().begin(), panel.events().end(),
                           [&](const host::SentEvent& e) { return e.id == event && e.value == value; });
    }

    host::TokenStore tokens;
    host::Panel panel{tokens};
};

// Sound calls of one kind from one gauge (any gauge when null), oldest first.
inline std::vector<std::string> sounds(const host::Panel& panel, host::SoundCall call,
                                       const host::Gauge* from = nullptr) {
    std::vector<std::string> files;
    for (const host::PlayedSound& s : panel.sounds())
        if (s.call == call && (!from || s.gauge == from)) files.emplace_back(s.file.data());
    return files;
}

// Events as (id, value).
using Events = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// Events sent since the last cycle began.
inline Events events(const host::Panel& panel) {
    Events sent;
    for (const host::SentEvent& e : panel.events()) sent.emplace_back(e.id, e.value);
    return sent;
}

inline std::size_t count_containing(const std::vector<std::string>& lines, std::string_view a, std::string_view b) {
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
    }));
}

// Holds the left button down at a point for `cycles` cycles, then releases: the number
// of events and of sounds sent at the press and after each cycle, the press first.
struct Fired {
    std::size_t events, sounds;
    bool operator==(const Fired&) const = default;
};
inline std::vector<Fired> hold(host::Panel& panel, host::Gauge& gauge, frame::Point point, int cycles) {
    std::vector<Fired> fired;
    panel.cycle();  // clear the logs
    panel.press(gauge, point);
    fired.push_back({panel.events().size(), panel.sounds().size()});
    for (int i = 0; i < cycles; ++i) {
        panel.cycle();
        fired.push_back({panel.events().size(), panel.sounds().size()});
    }
    panel.release();
    return fired;
}
inline std::ostream& operator<<(std::ostream& out, const Fired& f) {
    return out << "{" << f.events << " events, " << f.sounds << " sounds}";
}

// One half of a knob or wheel that steps a value: its area and the event it sends.
struct Half {
    const char* what;
    frame::Rect area;
    std::uint32_t event;
};

// Each half sends its event with value 0, then the click sound, on a click; held, it
// fires on the press, rests for the host's repeat delay, then fires after every cycle.
inline void expect_repeating_halves(host::Panel& panel, host::Gauge& gauge, std::initializer_list<Half> halves) {
    for (const Half& half : halves) {
        SCOPED_TRACE(half.what);
        panel.cycle();
        const frame::Point middle{half.area.x + half.area.width / 2, half.area.y + half.area.height / 2};
        ASSERT_TRUE(panel.press(gauge, middle)) << "no area at the middle of the half";
        panel.release();
        EXPECT_EQ(events(panel), (Events{{half.event, 0}}));
        EXPECT_EQ(sounds(panel, host::SoundCall::Play), std::vector<std::string>{"sound\\CLICK.WAV"});

        const auto fired = hold(panel, gauge, middle, 14);
        ASSERT_EQ(fired.size(), 15u);
        for (std::size_t i = 0; i < fired.size(); ++i) {
            const std::size_t n = i == 0 || i >= host::REPEAT_DELAY_CYCLES ? 1 : 0;
            EXPECT_EQ(fired[i], (Fired{n, n})) << "after cycle " << i;
        }
    }
}

// A simulator that serves no token and notes every token the panel asks it for: with
// nothing served, every refresh asks again, so one update shows the refresh order.
class AskedTokens final : public host::Simulator {
public:
    const host::TokenSlot* slot(std::uint32_t token) override {
        asked.push_back(token);
        return nullptr;
    }
    void key_event(const host::KeyEvent&) override {}
    void advance_tick() override {}
    std::vector<std::uint32_t> asked;
};

// The tokens one update of a module refreshes, in order, the module loaded alone; empty
// when it refreshes nothing. Fails the test when anything is refreshed before.
inline std::vector<std::uint32_t> refresh_order(const fs::path& module) {
    AskedTokens simulator;
    host::Panel panel{simulator};
    host::Gauge& gauge = panel.load(module);
    panel.start();
    EXPECT_TRUE(simulator.asked.empty()) << "nothing is refreshed before the first update";
    panel.service(gauge, frame::GAUGE_SERVICE_UPDATE);
    return simulator.asked;
}

// ---------------------------------------------------------------------------
// The element table

// One row of a gauge's element table, as a gauge's table gives it: the kind, the image
// (or, for strings, the text shown; null for a readout whose text the row leaves to other
// tests), the position (a sprite's texture centre; a needle's pivot), the size (of the
// image, or the string's box) and, for icons, the image count.
struct Row {
    std::size_t element;
    std::uint32_t kind;
    std::uint32_t image = frame::NO_RESOURCE;
    const char* text = nullptr;
    frame::Point at{};
    frame::Point size{};
    std::uint32_t count = 0;

    // An image element: static image, needle, slider, icon (with its count), moving
    // image or sprite.
    Row(std::size_t index, std::uint32_t element_kind, std::uint32_t image_id, frame::Point position,
        frame::Point image_size, std::uint32_t icon_count = 0)
        : element(index), kind(element_kind), image(image_id), at(position), size(image_size), count(icon_count) {}
    // A string element showing this text in this box.
    Row(std::size_t index, const char* shown, frame::Point position, frame::Point box)
        : element(index), kind(frame::KIND_STRING), text(shown), at(position), size(box) {}
};

using host::kind_name;

// The gauge's elements are these rows (after the draws so far, for the texts). Rows
// may leave elements out; each row names its element.
inline void expect_elements(const host::Gauge& gauge, std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(gauge.name() + " element " + std::to_string(row.element));
        ASSERT_LT(row.element, gauge.elements().size());
        const frame::ElementHeader& e = *gauge.elements()[row.element];
        ASSERT_EQ(e.kind, row.kind) << "is a " << kind_name(e.kind) << ", not a " << kind_name(row.kind);
        const frame::Point at = row.kind == frame::KIND_SPRITE ? e.image_offset : e.position;
        EXPECT_EQ(at.x, row.at.x);
        EXPECT_EQ(at.y, row.at.y);
        if (row.kind == frame::KIND_STRING) {
            const auto& s = element<frame::String>(gauge, row.element);
            if (row.text) {
                EXPECT_EQ(gauge.text(row.element), std::string_view(row.text));
            }
            EXPECT_EQ(s.width, row.size.x);
            EXPECT_EQ(s.height, row.size.y);
            continue;
        }
        EXPECT_EQ(e.resource_id, row.image) << std::hex << "image 0x" << e.resource_id << ", not 0x" << row.image;
        if (const host::Image* image = gauge.images().find(row.image)) {
            EXPECT_EQ(image->width(), row.size.x) << "image width";
            EXPECT_EQ(image->height(), row.size.y) << "image height";
        } else {
            ADD_FAILURE() << std::hex << "the module holds no image 0x" << row.image;
        }
        if (row.kind == frame::KIND_ICON) {
            EXPECT_EQ(element<frame::Icon>(gauge, row.element).count, row.count);
        }
    }
}

// Every element still carries the declared image flags 0x83; callbacks change only the
// hidden and bright bits.
inline void expect_declared_flags(const host::Gauge& gauge) {
    for (std::size_t i = 0; i < gauge.elements().size(); ++i)
        EXPECT_EQ(gauge.elements()[i]->image_flags & ~(frame::IMAGE_FLAG_BRIGHT | frame::IMAGE_FLAG_HIDDEN), 0x83u)
            << gauge.name() << " element " << i;
}

// How a string element is declared beyond its row: the panel's caption style unless
// the gauge's table says otherwise.
struct TextStyle {
    const char* font = "Arial";
    std::uint32_t colour = 0xFFFFFF;
    std::uint32_t background = 0xFFFFFF;
    std::uint32_t highlight = 0;
    std::int32_t weight = 500;
    std::optional<std::uint32_t> token = frame::TOKEN_NONE;  // the token the text shows; unset: not checked
};

// These string elements are declared in this style, with character set 1, size 0, the
// text flags 0x4240 and no second or third token, and were drawn bright.
inline void expect_text_style(const host::Gauge& gauge, const std::vector<std::size_t>& elements,
                              TextStyle style = {}) {
    for (std::size_t i : elements) {
        SCOPED_TRACE(gauge.name() + " element " + std::to_string(i));
        const auto& s = element<frame::String>(gauge, i);
        EXPECT_STREQ(s.font, style.font);
        EXPECT_EQ(s.text_colour, style.colour);
        EXPECT_EQ(s.background_colour, style.background);
        EXPECT_EQ(s.highlight_colour, style.highlight);
        EXPECT_EQ(s.weight, style.weight);
        if (style.token) {
            EXPECT_EQ(s.vars[0].id, *style.token);
        }
        EXPECT_EQ(s.vars[1].id, frame::TOKEN_NONE);
        EXPECT_EQ(s.vars[2].id, frame::TOKEN_NONE);
        EXPECT_EQ(s.charset, 1u);
        EXPECT_EQ(s.size, 0);
        EXPECT_EQ(s.text_flags, 0x4240u);
        EXPECT_TRUE(s.header.image_flags & frame::IMAGE_FLAG_BRIGHT) << "drawn bright";
    }
}

// The elements first to last, both included.
inline std::vector<std::size_t> element_range(std::size_t first, std::size_t last) {
    std::vector<std::size_t> elements;
    for (std::size_t i = first; i <= last; ++i) elements.push_back(i);
    return elements;
}

// A needle as a gauge's table declares it beyond its row: the pivot in its image, its
// token and its point table, with no limit to its turn.
struct NeedleRow {
    std::size_t element;
    frame::Point image_pivot;
    std::uint32_t token;
    std::vector<frame::NeedlePoint> points;  // x, y, value; the angle is the host's
};

inline void expect_needles(const host::Gauge& gauge, const std::vector<NeedleRow>& rows) {
    for (const NeedleRow& row : rows) {
        SCOPED_TRACE(gauge.name() + " needle " + std::to_string(row.element));
        const auto& n = element<frame::Needle>(gauge, row.element);
        EXPECT_EQ(n.header.image_offset.x, row.image_pivot.x);
        EXPECT_EQ(n.header.image_offset.y, row.image_pivot.y);
        EXPECT_EQ(n.var.id, row.token);
        EXPECT_EQ(n.max_turn, 0);
        ASSERT_EQ(n.point_count, row.points.size());
        for (std::size_t i = 0; i < row.points.size(); ++i) {
            EXPECT_EQ(n.points[i].x, row.points[i].x) << "point " << i;
            EXPECT_EQ(n.points[i].y, row.points[i].y) << "point " << i;
            EXPECT_EQ(n.points[i].value, row.points[i].value) << "point " << i;
        }
    }
}

// A moving image as a gauge's table declares it beyond its row: the ranges of its two
// axes and their tokens.
struct TravelRow {
    std::size_t element;
    double x_min, x_max, y_min, y_max;
    std::uint32_t x_token, y_token;
};

inline void expect_travels(const host::Gauge& gauge, const std::vector<TravelRow>& rows) {
    for (const TravelRow& row : rows) {
        SCOPED_TRACE(gauge.name() + " moving image " + std::to_string(row.element));
        const auto& m = element<frame::MovingImage>(gauge, row.element);
        EXPECT_EQ(m.x_var.id, row.x_token);
        EXPECT_EQ(m.y_var.id, row.y_token);
        EXPECT_EQ(m.x_min, row.x_min);
        EXPECT_EQ(m.x_max, row.x_max);
        EXPECT_EQ(m.y_min, row.y_min);
        EXPECT_EQ(m.y_max, row.y_max);
    }
}

// A sprite as a gauge's table declares it beyond its row: its scales and the tokens of
// its axes, the element at the origin and its texture unscaled.
struct SpriteRow {
    std::size_t element;
    double x_scale, y_scale, rotation_scale;
    std::uint32_t x_token, y_token, rotation_token;
};

inline void expect_sprites(const host::Gauge& gauge, const std::vector<SpriteRow>& rows) {
    for (const SpriteRow& row : rows) {
        SCOPED_TRACE(gauge.name() + " sprite " + std::to_string(row.element));
        const auto& s = element<frame::Sprite>(gauge, row.element);
        EXPECT_EQ(s.header.position.x, 0);
        EXPECT_EQ(s.header.position.y, 0);
        EXPECT_DOUBLE_EQ(s.x_scale, row.x_scale);
        EXPECT_DOUBLE_EQ(s.y_scale, row.y_scale);
        EXPECT_DOUBLE_EQ(s.rotation_scale, row.rotation_scale);
        EXPECT_EQ(s.texture_scale_x, 1.0f);
        EXPECT_EQ(s.texture_scale_y, 1.0f);
        EXPECT_EQ(s.x_var.id, row.x_token);
        EXPECT_EQ(s.y_var.id, row.y_token);
        EXPECT_EQ(s.rotation_var.id, row.rotation_token);
    }
}

// One child area as a gauge's table gives it, for areas of mixed cursors and triggers.
struct AreaRow {
    frame::Rect box;
    std::int32_t cursor;
    std::uint32_t trigger;
};

// The gauge's child areas are these rows, in this order.
inline void expect_area_rows(const host::Gauge& gauge, const std::vector<AreaRow>& rows) {
    ASSERT_EQ(gauge.areas().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("area " + std::to_string(i));
        const frame::MouseArea& area = *gauge.areas()[i];
        EXPECT_EQ(area.box.x, rows[i].box.x);
        EXPECT_EQ(area.box.y, rows[i].box.y);
        EXPECT_EQ(area.box.width, rows[i].box.width);
        EXPECT_EQ(area.box.height, rows[i].box.height);
        EXPECT_EQ(area.cursor, rows[i].cursor);
        EXPECT_EQ(area.trigger_flags, rows[i].trigger);
    }
}

// The gauge's child areas are these boxes, in this order, all with one cursor and
// trigger.
inline void expect_areas(const host::Gauge& gauge, std::initializer_list<frame::Rect> boxes,
                         std::int32_t cursor = frame::CURSOR_HAND, std::uint32_t trigger = frame::TRIGGER_LEFT_SINGLE) {
    std::vector<AreaRow> rows;
    for (const frame::Rect& box : boxes) rows.push_back({box, cursor, trigger});
    expect_area_rows(gauge, rows);
}

// ---------------------------------------------------------------------------
// Pictures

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

// Pixels of a gauge's picture that are not fully transparent: 0 for the invisible click
// strips laid over the displays.
inline int visible_pixels(const host::Gauge& gauge) {
    const Picture picture(gauge);
    int visible = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) visible += picture.at(x, y).a != 0;
    return visible;
}

// Compares a picture file just drawn with a stored PNG: every channel of every pixel
// within `tolerance` (0..255). With UPDATE_GOLDEN=1 in the environment the stored
// picture is written anew instead.
inline ::testing::AssertionResult matches_golden_file(const fs::path& actual, const fs::path& golden,
                                                      int tolerance = 8) {
    if (const char* update = std::getenv("UPDATE_GOLDEN"); update && std::string(update) == "1") {
        fs::create_directories(golden.parent_path());
        fs::copy_file(actual, golden, fs::copy_options::overwrite_existing);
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
        if (off)
            result = ::testing::AssertionFailure()
                     << off << " channel values differ by more than " << tolerance << " (worst " << worst << ") from "
                     << golden << "; drawn: " << actual;
    }
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
    return result;
}

// Where a picture drawn for comparison with `golden` is left: named after the module
// folder, the state and the process, since tests run in parallel.
inline fs::path actual_picture(const fs::path& golden) {
    return fs::temp_directory_path() / (golden.parent_path().parent_path().filename().string() + "_" +
                                        golden.stem().string() + "." + std::to_string(getpid()) + ".actual.png");
}

// Compares a gauge's picture with a stored PNG (matches_golden_file). The picture drawn
// is left beside the build as <name>.actual.png.
inline ::testing::AssertionResult matches_golden(const host::Gauge& gauge, const fs::path& golden, int tolerance = 8,
                                                 host::DrawOptions options = {}) {
    static const host::Renderer renderer;
    const fs::path actual = actual_picture(golden);
    host::write_png(renderer, gauge, actual, 1.0, options);
    return matches_golden_file(actual, golden, tolerance);
}

// Compares a box of a gauge's picture (gauge pixels) with a stored PNG of that box, as
// matches_golden does for the whole gauge.
inline ::testing::AssertionResult matches_golden_crop(const host::Gauge& gauge, const frame::Rect& box,
                                                      const fs::path& golden, int tolerance = 8,
                                                      host::DrawOptions options = {}) {
    const Picture picture(gauge, options);
    cairo_surface_t* crop = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.width, box.height);
    cairo_t* cr = cairo_create(crop);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, picture.surface(), -box.x, -box.y);
    cairo_paint(cr);
    cairo_destroy(cr);
    const fs::path actual = actual_picture(golden);
    const cairo_status_t written = cairo_surface_write_to_png(crop, actual.c_str());
    cairo_surface_destroy(crop);
    if (written != CAIRO_STATUS_SUCCESS) return ::testing::AssertionFailure() << "cannot write " << actual;
    return matches_golden_file(actual, golden, tolerance);
}

}  // namespace panel_test

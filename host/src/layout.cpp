/*
 * Reads a panel layout from TOML and paints the panel it describes. parse_layout() first screens
 * the text, then lets toml++ parse it and checks the values while filling plates, regions and
 * gauges; its errors name the file and, where known, the line. PanelView::load() takes such a
 * layout and loads the modules it names into the Panel. Drawing goes from the backdrop, with
 * background and plates, to the gauges in layout order, each under its own transform, and tells
 * whether the picture came out complete.
 */
#include "host/layout.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "host/conventions.h"
#include "host/files.h"
#include "host/picture.h"
#include "host/utf8.h"

namespace host {
namespace {

std::string where(const std::filesystem::path& file, const toml::source_region& at) {
    std::ostringstream s;
    s << file.string() << ":" << at.begin.line;
    return s.str();
}

// A node's value as T, only from a node of that kind (a whole number, any number, a
// string). toml++ would also turn a float into an integer, with undefined results for
// one out of range.
template <class T>
std::optional<T> value_of(const toml::node& node) {
    // A whole number is accepted where a double is wanted, so x = 10 works, but 10.0 is refused
    // where an integer is wanted.
    if constexpr (std::is_same_v<T, std::int64_t>)
        return node.is_integer() ? std::optional<T>(node.as_integer()->get()) : std::nullopt;
    else if constexpr (std::is_same_v<T, double>)
        return node.is_number() ? node.value<double>() : std::nullopt;
    else
        return node.is_string() ? node.value<T>() : std::nullopt;
}

template <class T>
T required(const toml::table& table, const char* key, const std::filesystem::path& file, const char* what) {
    // A missing key is reported at the line of its table, a value of the wrong type at its own
    // line.
    const toml::node* node = table.get(key);
    if (!node) throw std::runtime_error(where(file, table.source()) + ": " + what + " needs '" + key + "'");
    std::optional<T> value = value_of<T>(*node);
    if (!value)
        throw std::runtime_error(where(file, node->source()) + ": '" + key + "' must be a " +
                                 (std::is_same_v<T, std::string> ? "string" : "number"));
    return *value;
}

template <class T>
T optional_value(const toml::table& table, const char* key, T fallback, const std::filesystem::path& file) {
    // Only an absent key takes the fallback; a key with a value of the wrong type is still an
    // error.
    const toml::node* node = table.get(key);
    if (!node) return fallback;
    std::optional<T> value = value_of<T>(*node);
    if (!value)
        throw std::runtime_error(where(file, node->source()) + ": '" + key + "' must be a " +
                                 (std::is_same_v<T, std::int64_t> ? "whole number" : "number"));
    return *value;
}

std::uint32_t colour(const toml::table& table, const char* key, std::uint32_t fallback,
                     const std::filesystem::path& file) {
    // Read as a signed 64-bit number, so that -1 or 0x1000000 is caught here and not cut down to a
    // valid colour. The fallbacks passed are in range, so on failure the key exists and get() is
    // not null.
    const std::int64_t value = optional_value<std::int64_t>(table, key, fallback, file);
    if (value < 0 || value > 0xFFFFFF)
        throw std::runtime_error(where(file, table.get(key)->source()) + ": '" + key + "' must be 0xRRGGBB");
    return static_cast<std::uint32_t>(value);
}

// The [[key]] tables of the root, none when absent. Pointers, not copies: a copy of a
// table forgets where in the file it stood.
std::vector<const toml::table*> tables(const toml::table& root, const char* key, const std::filesystem::path& file) {
    std::vector<const toml::table*> out;
    const toml::node* node = root.get(key);
    if (!node) return out;
    const toml::array* list = node->as_array();
    if (!list) throw std::runtime_error(where(file, node->source()) + ": '" + key + "' must be [[" + key + "]] tables");
    for (const toml::node& item : *list) {
        const toml::table* t = item.as_table();
        if (!t) throw std::runtime_error(where(file, item.source()) + ": a [[" + key + "]] must be a table");
        out.push_back(t);
    }
    return out;
}

// A number from `low` to `high`, naming the line of the value otherwise.
double ranged(const toml::table& table, const char* key, double value, double low, double high,
              const std::filesystem::path& file, const char* what) {
    // NaN fails both comparisons and so is refused as well. If the key is absent and the value
    // came from a default, the table's line is named.
    if (value >= low && value <= high) return value;
    std::ostringstream s;
    s.precision(15);
    s << where(file, table.get(key) ? table.get(key)->source() : table.source()) << ": " << what << " '" << key
      << "' is " << value << ", out of range (" << low << " to " << high << ")";
    throw std::runtime_error(s.str());
}

// A module name is a plain name, looked up in the module folder only: no path, no way out.
bool plain_module_name(std::string_view name) {
    // Dots and slashes are not in the set, so '../x' is refused and the file name that load()
    // builds stays directly in module_dir_.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// The parser this is read with (toml++ 3.3) runs into an unreachable path when it meets
// some non-ASCII characters where TOML allows none: outside quotes and comments, and
// after a backslash in a string. Valid TOML has none there, so such text is refused
// before it is parsed, as is text that is not UTF-8.
void check_toml_text(std::string_view text, const std::filesystem::path& file) {
    auto refuse = [&](std::size_t at, const char* why) {
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + why);
    };
    if (!is_utf8(text)) {
        std::size_t good = 0;  // the longest valid prefix ends at the first bad byte
        for (std::size_t step = text.size(); step; step /= 2)
            while (good + step <= text.size() && is_utf8(text.substr(0, good + step))) good += step;
        refuse(good, "the layout is not UTF-8 text");
    }
    // A small scanner follows just enough TOML to know whether a byte stands in plain text, a
    // comment or one of four kinds of string. Syntax errors are left to the parser.
    enum { Plain, Comment, Basic, Literal, MultiBasic, MultiLiteral } state = Plain;
    auto opens = [&](std::size_t i, char quote) { return text.substr(i, 3) == std::string(3, quote); };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool ascii = static_cast<unsigned char>(c) < 0x80;
        switch (state) {
            case Plain:
                if (!ascii) refuse(i, "characters other than ASCII belong only in quotes and comments");
                if (c == '#') state = Comment;
                // Three quotes open a multi-line string: i moves over two of them and the loop
                // over the third. An empty string enters Basic at its first quote and leaves at
                // the second.
                if (c == '"') state = opens(i, '"') ? (i += 2, MultiBasic) : Basic;
                if (c == '\'') state = opens(i, '\'') ? (i += 2, MultiLiteral) : Literal;
                break;
            case Comment:
                if (c == '\n') state = Plain;
                break;
            case Basic:
            case MultiBasic:
                if (c == '\\') {
                    // An escape, or in a multi-line string a line-ending backslash: what
                    // follows, past any white space, must be ASCII.
                    std::size_t next = i + 1;
                    while (state == MultiBasic && next < text.size() &&
                           std::string_view(" \t\r\n").find(text[next]) != std::string_view::npos)
                        ++next;
                    if (next < text.size() && static_cast<unsigned char>(text[next]) >= 0x80)
                        refuse(next, "a backslash in a string must be followed by an ASCII escape");
                    // The loop goes on past the escaped character, so an escaped quote does not
                    // end the string.
                    i = next;
                } else if (c == '"' && (state == Basic || opens(i, '"'))) {
                    if (state == MultiBasic) i += 2;
                    state = Plain;
                } else if (c == '\n' && state == Basic) {
                    state = Plain;  // unterminated: the parser says so
                }
                break;
            case Literal:
                // Literal strings have no escapes, so the next quote ends one. A line break also
                // ends it, because these strings cannot span lines.
                if (c == '\'' || c == '\n') state = Plain;
                break;
            case MultiLiteral:
                if (c == '\'' && opens(i, '\'')) {
                    i += 2;
                    state = Plain;
                }
                break;
        }
    }
}

}  // namespace

Layout read_layout(const std::filesystem::path& file) {
    return parse_layout(read_file(file, MAX_LAYOUT_BYTES, "layout"), file);
}

// The path serves for messages and for layout.file; nothing is read from it here. The text check
// must stay ahead of toml::parse().
Layout parse_layout(std::string_view text, const std::filesystem::path& file) {
    check_toml_text(text, file);
    toml::table root;
    try {
        root = toml::parse(text, file.string());
    } catch (const toml::parse_error& e) {
        std::ostringstream s;
        s << file.string() << ":" << e.source().begin.line << ": " << e.description();
        throw std::runtime_error(s.str());
    }
    Layout layout;
    layout.file = file;
    const toml::table* panel = root["panel"].as_table();
    if (!panel) throw std::runtime_error(file.string() + ": no [panel] table");
    const double width = required<double>(*panel, "width", file, "[panel]");
    const double height = required<double>(*panel, "height", file, "[panel]");
    // The range is tested while the size is still a double, as casting a value too large for int
    // is undefined. The cast drops a fraction: 1279.6 gives 1279.
    layout.width = static_cast<int>(ranged(*panel, "width", width, 1, MAX_PANEL_SIDE, file, "[panel]"));
    layout.height = static_cast<int>(ranged(*panel, "height", height, 1, MAX_PANEL_SIDE, file, "[panel]"));
    layout.background = colour(*panel, "background", 0x1C1F22, file);

    for (const toml::table* t : tables(root, "plate", file)) {
        // A plate may begin left of or above the panel, reach past its edges or have no area; only
        // the size of the numbers is limited.
        Plate p;
        p.x = ranged(*t, "x", required<double>(*t, "x", file, "[[plate]]"), -MAX_PANEL_SIDE, MAX_PANEL_SIDE, file,
                     "[[plate]]");
        p.y = ranged(*t, "y", required<double>(*t, "y", file, "[[plate]]"), -MAX_PANEL_SIDE, MAX_PANEL_SIDE, file,
                     "[[plate]]");
        p.width =
            ranged(*t, "width", required<double>(*t, "width", file, "[[plate]]"), 0, MAX_PANEL_SIDE, file, "[[plate]]");
        p.height = ranged(*t, "height", required<double>(*t, "height", file, "[[plate]]"), 0, MAX_PANEL_SIDE, file,
                          "[[plate]]");
        p.colour = colour(*t, "colour", 0x2B2F33, file);
        layout.plates.push_back(p);
    }

    for (const toml::table* region : tables(root, "region", file)) {
        const toml::table& t = *region;
        Region r;
        r.name = required<std::string>(t, "name", file, "[[region]]");
        r.x = required<double>(t, "x", file, "[[region]]");
        r.y = required<double>(t, "y", file, "[[region]]");
        r.width = required<double>(t, "width", file, "[[region]]");
        r.height = required<double>(t, "height", file, "[[region]]");
        // The lookup covers the regions read so far, so the second of two equal names is the one
        // reported.
        if (r.name.empty() || layout.region(r.name))
            throw std::runtime_error(where(file, t.source()) + ": region name '" + r.name + "' is empty or taken");
        // Written as a negated list of conditions so that NaN is refused too. In a panel 150 wide,
        // a region 100 wide fits at x = 50 and is refused at x = 51.
        if (!(r.x >= 0 && r.y >= 0 && r.width >= 1 && r.height >= 1 && r.x + r.width <= width &&
              r.y + r.height <= height))
            throw std::runtime_error(where(file, t.source()) + ": region '" + r.name + "' is not inside the panel");
        layout.regions.push_back(std::move(r));
    }

    for (const toml::table* g : tables(root, "gauge", file)) {
        // The order in the file is kept, and paint() draws in that order, so later gauges lie on
        // top. The same module may be placed more than once.
        Placement p;
        p.module = required<std::string>(*g, "module", file, "[[gauge]]");
        if (!plain_module_name(p.module))
            throw std::runtime_error(where(file, g->get("module")->source()) +
                                     ": 'module' must be a plain module name " +
                                     "(letters, digits, '_' and '-'), got '" + to_utf8(p.module) + "'");
        p.x = ranged(*g, "x", required<double>(*g, "x", file, "[[gauge]]"), -MAX_PANEL_SIDE, MAX_PANEL_SIDE, file,
                     "[[gauge]]");
        p.y = ranged(*g, "y", required<double>(*g, "y", file, "[[gauge]]"), -MAX_PANEL_SIDE, MAX_PANEL_SIDE, file,
                     "[[gauge]]");
        p.scale = ranged(*g, "scale", optional_value<double>(*g, "scale", 1.0, file), MIN_GAUGE_SCALE, MAX_GAUGE_SCALE,
                         file, "[[gauge]]");
        layout.gauges.push_back(std::move(p));
    }
    return layout;
}

// The pointer leads into regions and lasts only until that vector changes; names are unique in a
// parsed layout, so the first match is the only one.
const Region* Layout::region(std::string_view name) const {
    for (const Region& r : regions)
        if (r.name == name) return &r;
    return nullptr;
}

PanelView::PanelView(Panel& panel, const Renderer& renderer, std::filesystem::path module_dir, std::ostream& err)
    : panel_(panel), renderer_(renderer), module_dir_(std::move(module_dir)), err_(err) {}

void PanelView::load(const std::filesystem::path& layout_file) {
    // If the layout is bad, read_layout() throws before the assignment: the old layout and
    // revision_ stay as they were.
    layout_ = read_layout(layout_file);
    ++revision_;
    for (const Placement& p : layout_.gauges) {
        // A module already in the panel is not loaded again, which also covers a module placed
        // twice.
        if (panel_.find(p.module)) continue;
        const std::filesystem::path file = module_dir_ / (p.module + ".so");
        try {
            std::error_code unreadable;
            // With an error_code, exists() reports trouble without throwing, and a path that
            // cannot be examined counts as missing. A LoadError costs only that gauge: it is
            // written to err_ and the next one is tried.
            if (!std::filesystem::exists(file, unreadable)) throw LoadError(file.string() + ": no such module file");
            panel_.load(file);
        } catch (const LoadError& e) {
            err_ << layout_file.string() << ": gauge '" << p.module << "' left out: " << to_utf8(e.what()) << "\n";
        }
    }
}

namespace {

// Clips to the region's rectangles (device pixels).
void clip_to(cairo_t* cr, const cairo_region_t* region) {
    // The region is in device pixels, so the rectangles are added under the identity matrix and
    // the caller's matrix is put back. The clip can only narrow what was there, an empty region
    // leaves nothing to paint on, and undoing it takes a cairo_save() by the caller.
    cairo_matrix_t user;
    cairo_get_matrix(cr, &user);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    for (int i = 0; i < cairo_region_num_rectangles(region); ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region, i, &r);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
    cairo_clip(cr);
    cairo_set_matrix(cr, &user);
}

// Rounds outwards to cover every pixel touched: 1.2 to 3.5 becomes left 1 and width 3.
cairo_rectangle_int_t whole_pixels(double x0, double y0, double x1, double y1) {
    const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
    return {left, top, static_cast<int>(std::ceil(x1)) - left, static_cast<int>(std::ceil(y1)) - top};
}

}  // namespace

// The scale applies to the gauge's own points, not to its position. Placed at (100, 50) with scale
// 2, the gauge's point (10, 10) lands on panel point (120, 70).
cairo_matrix_t gauge_to_device(const cairo_matrix_t& panel_to_device, const Placement& placement) {
    cairo_matrix_t m = panel_to_device;
    cairo_matrix_translate(&m, placement.x, placement.y);
    cairo_matrix_scale(&m, placement.scale, placement.scale);
    return m;
}

void paint_backdrop(cairo_t* cr, const Layout& layout, DrawOptions options, std::span<const Box> covered) {
    auto fill = [cr](std::uint32_t rgb) {
        cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    };
    // Only the pixels that stay bare: the clip less what will be painted over, and for
    // the background also less the plates' inner pixels. Filling is most of the cost of
    // a backdrop at large sizes.
    cairo_save(cr);
    cairo_matrix_t user;
    cairo_get_matrix(cr, &user);
    cairo_identity_matrix(cr);
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    const cairo_rectangle_int_t clip = whole_pixels(x0, y0, x1, y1);
    cairo_set_matrix(cr, &user);
    cairo_region_t* bare =
        clip.width > 0 && clip.height > 0 ? cairo_region_create_rectangle(&clip) : cairo_region_create();
    // The covered boxes are taken as device pixels, unlike the plates, which are in panel units
    // and go through the matrix.
    for (const Box& b : covered) {
        if (b.empty()) continue;
        const cairo_rectangle_int_t r = whole_pixels(b.x0, b.y0, b.x1, b.y1);
        cairo_region_subtract_rectangle(bare, &r);
    }
    clip_to(cr, bare);
    cairo_region_t* background = cairo_region_copy(bare);
    if (user.xy == 0 && user.yx == 0)  // plates are upright on the device: their inner pixels are known
        for (const Plate& p : layout.plates) {
            double px0 = p.x, py0 = p.y, px1 = p.x + p.width, py1 = p.y + p.height;
            cairo_user_to_device(cr, &px0, &py0);
            cairo_user_to_device(cr, &px1, &py1);
            // Rounded inwards, the opposite of whole_pixels(): a plate from 10.3 to 20.7 spares
            // the background only pixels 11 to 19. Its edge pixels are covered in part and still
            // need the background beneath.
            const double left = std::ceil(std::min(px0, px1)), top = std::ceil(std::min(py0, py1));
            const double right = std::floor(std::max(px0, px1)), bottom = std::floor(std::max(py0, py1));
            if (right <= left || bottom <= top) continue;
            const cairo_rectangle_int_t inner{static_cast<int>(left), static_cast<int>(top),
                                              static_cast<int>(right - left), static_cast<int>(bottom - top)};
            cairo_region_subtract_rectangle(background, &inner);
        }
    // The narrower background clip must be lifted again before the plates, which need all the bare
    // pixels.
    cairo_save(cr);
    clip_to(cr, background);
    fill(layout.background);
    cairo_paint(cr);
    cairo_restore(cr);
    for (const Plate& p : layout.plates) {
        fill(p.colour);
        cairo_rectangle(cr, p.x, p.y, p.width, p.height);
        cairo_fill(cr);
    }
    if (options.night) {  // the panel itself is unlit, like every element not bright
        // Painted once over background and plates, still inside the bare clip, so covered pixels
        // are not darkened.
        cairo_set_source_rgba(cr, 0, 0, 0, options.dimming());
        cairo_paint(cr);
    }
    cairo_region_destroy(background);
    cairo_region_destroy(bare);
    cairo_restore(cr);
}

namespace {

// Background, plates, then the gauges in layout order; gauges wholly outside the clip are
// skipped. False when the picture is incomplete: a gauge of the layout is not loaded
// (reported when the layout was loaded), an element failed (`report` tells), or the
// context failed.
template <class Report>
bool paint(cairo_t* cr, const Layout& layout, const Panel& panel, const Renderer& renderer, DrawOptions options,
           std::ostream& err, Report report) {
    // Taken in panel units, before any gauge's transform, so that it can be compared with the
    // placements below.
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    cairo_save(cr);
    paint_backdrop(cr, layout, options);
    cairo_matrix_t panel_to_device;
    cairo_get_matrix(cr, &panel_to_device);
    bool whole = true;
    for (const Placement& p : layout.gauges) {
        const Gauge* gauge = panel.find(p.module);
        if (!gauge) {
            whole = false;
            continue;
        }
        const double w = gauge->width() * p.scale, h = gauge->height() * p.scale;
        // A gauge that only touches the clip's edge is skipped: at x = 100 and 50 wide, it is left
        // out when the clip starts at 150.
        if (p.x >= x1 || p.y >= y1 || p.x + w <= x0 || p.y + h <= y0) continue;
        cairo_save(cr);
        const cairo_matrix_t to_device = gauge_to_device(panel_to_device, p);
        cairo_set_matrix(cr, &to_device);
        cairo_rectangle(cr, 0, 0, gauge->width(), gauge->height());
        cairo_clip(cr);
        // The right side of &= is evaluated even when whole is already false, so gauges after a
        // failed one are still drawn and reported.
        whole &= report(*gauge, renderer.draw(cr, *gauge, options));
        cairo_restore(cr);
    }
    cairo_restore(cr);
    // An error sticks to a Cairo context, so one test at the end covers all the drawing above.
    if (const cairo_status_t status = cairo_status(cr); status != CAIRO_STATUS_SUCCESS) {
        err << "the panel could not be drawn: " << cairo_status_to_string(status) << "\n";
        whole = false;
    }
    return whole;
}

}  // namespace

Layout PanelView::shown() const {
    // A width of 0 stands for no layout, since parse_layout() accepts none below 1. The loaded
    // gauges are then set in a row: two that are 200 and 300 wide sit at x 0 and 200, on a panel
    // 500 wide and as high as the taller one.
    if (layout_.width != 0) return layout_;
    Layout layout = layout_;
    double x = 0;
    layout.height = 1;
    for (const auto& g : panel_.gauges()) {
        layout.gauges.push_back({g->name(), x, 0, 1.0});
        x += g->width();
        layout.height = std::max(layout.height, g->height());
    }
    layout.width = std::clamp(static_cast<int>(x), 1, static_cast<int>(MAX_IMAGE_SIDE));
    return layout;
}

// The caller owns the returned surface and has to destroy it, as render() does; complete may be
// null.
cairo_surface_t* PanelView::draw(double scale, bool* complete) const {
    PanelPicture picture(*this, scale);
    picture.draw_all();
    if (complete) *complete = picture.complete();
    return picture.release();
}

// The lights count as on only when the slot exists and its number is exactly 1; without the slot
// the panel is unlit.
DrawOptions lit_by(const Panel& panel, DrawOptions options) {
    const TokenSlot* lights = panel.simulator().slot(frame::tok::PANEL_LIGHTS);
    options.panel_lights = lights && lights->value.number == 1;
    return options;
}

// Draws layout_ itself, so the row of gauges that shown() makes up without a layout does not
// appear here.
bool PanelView::draw(cairo_t* cr, DrawOptions draw_options) const {
    return paint(cr, layout_, panel_, renderer_, lit_by(panel_, draw_options), err_,
                 [this](const Gauge& g, const std::vector<DrawFault>& f) { return report(g, f); });
}

bool PanelView::report(const Gauge& gauge, const std::vector<DrawFault>& faults) const {
    for (const DrawFault& f : faults)
        err_ << gauge.name() << ": element " << f.element << " could not be drawn (" << f.reason << ")\n";
    return faults.empty();
}

bool PanelView::render(const std::filesystem::path& png, const Gauge* only) const {
    if (only) return report(*only, write_png(renderer_, *only, png, 1.0, lit_by(panel_, options)));
    bool complete = true;
    cairo_surface_t* surface = draw(1.0, &complete);
    // save_png() may throw, and the surface has to be freed on that path too before the error goes
    // on to the caller.
    try {
        save_png(surface, png);
    } catch (...) {
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_surface_destroy(surface);
    return complete;
}

ScriptHooks PanelView::hooks() {
    // The hooks capture this view's address, so the view must outlive them and must not be moved.
    ScriptHooks hooks;
    hooks.layout = [this](const std::filesystem::path& file) { load(file); };
    hooks.render = [this](const std::filesystem::path& png, const Gauge* only) { render(png, only); };
    hooks.renderer = &renderer_;
    return hooks;
}

}  // namespace host

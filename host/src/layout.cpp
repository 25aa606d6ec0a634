#include "host/layout.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "host/picture.h"

namespace host {
namespace {

std::string where(const std::filesystem::path& file, const toml::source_region& at) {
    std::ostringstream s;
    s << file.string() << ":" << at.begin.line;
    return s.str();
}

template <class T>
T required(const toml::table& table, const char* key, const std::filesystem::path& file, const char* what) {
    const toml::node* node = table.get(key);
    if (!node) throw std::runtime_error(where(file, table.source()) + ": " + what + " needs '" + key + "'");
    std::optional<T> value = node->value<T>();
    if (!value)
        throw std::runtime_error(where(file, node->source()) + ": '" + key + "' must be a " +
                                 (std::is_same_v<T, std::string> ? "string" : "number"));
    return *value;
}

template <class T>
T optional_value(const toml::table& table, const char* key, T fallback, const std::filesystem::path& file) {
    const toml::node* node = table.get(key);
    if (!node) return fallback;
    std::optional<T> value = node->value<T>();
    if (!value) throw std::runtime_error(where(file, node->source()) + ": '" + key + "' must be a number");
    return *value;
}

std::uint32_t colour(const toml::table& table, const char* key, std::uint32_t fallback,
                     const std::filesystem::path& file) {
    const std::int64_t value = optional_value<std::int64_t>(table, key, fallback, file);
    if (value < 0 || value > 0xFFFFFF)
        throw std::runtime_error(where(file, table.get(key)->source()) + ": '" + key + "' must be 0xRRGGBB");
    return static_cast<std::uint32_t>(value);
}

// The [[key]] tables of the root, none when absent. Pointers into the root, so that they
// keep their place in the file for error messages.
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

}  // namespace

Layout read_layout(const std::filesystem::path& file) {
    toml::table root;
    try {
        root = toml::parse_file(file.string());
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
    if (!(width >= 1 && width <= 16384 && height >= 1 && height <= 16384))
        throw std::runtime_error(where(file, panel->source()) + ": panel size " + std::to_string(width) + "x" +
                                 std::to_string(height) + " out of range (1 to 16384)");
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    layout.background = colour(*panel, "background", 0x1C1F22, file);

    for (const toml::table* plate : tables(root, "plate", file)) {
        const toml::table& t = *plate;
        Plate p;
        p.x = required<double>(t, "x", file, "[[plate]]");
        p.y = required<double>(t, "y", file, "[[plate]]");
        p.width = required<double>(t, "width", file, "[[plate]]");
        p.height = required<double>(t, "height", file, "[[plate]]");
        p.colour = colour(t, "colour", 0x2B2F33, file);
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
        if (r.name.empty() || layout.region(r.name))
            throw std::runtime_error(where(file, t.source()) + ": region name '" + r.name + "' is empty or taken");
        if (!(r.x >= 0 && r.y >= 0 && r.width >= 1 && r.height >= 1 && r.x + r.width <= width &&
              r.y + r.height <= height))
            throw std::runtime_error(where(file, t.source()) + ": region '" + r.name + "' is not inside the panel");
        layout.regions.push_back(std::move(r));
    }

    for (const toml::table* gauge : tables(root, "gauge", file)) {
        const toml::table& g = *gauge;
        Placement p;
        p.module = required<std::string>(g, "module", file, "[[gauge]]");
        p.x = required<double>(g, "x", file, "[[gauge]]");
        p.y = required<double>(g, "y", file, "[[gauge]]");
        p.scale = optional_value<double>(g, "scale", 1.0, file);
        if (!(p.scale > 0 && p.scale <= 16) || !std::isfinite(p.x) || !std::isfinite(p.y))
            throw std::runtime_error(where(file, g.source()) + ": gauge '" + p.module + "' has a bad position or scale");
        layout.gauges.push_back(std::move(p));
    }
    return layout;
}

const Region* Layout::region(std::string_view name) const {
    for (const Region& r : regions)
        if (r.name == name) return &r;
    return nullptr;
}

PanelView::PanelView(Panel& panel, const Renderer& renderer, std::filesystem::path module_dir, std::ostream& err)
    : panel_(panel), renderer_(renderer), module_dir_(std::move(module_dir)), err_(err) {}

void PanelView::load(const std::filesystem::path& layout_file) {
    layout_ = read_layout(layout_file);
    ++revision_;
    for (const Placement& p : layout_.gauges) {
        if (panel_.find(p.module)) continue;
        const std::filesystem::path file = module_dir_ / (p.module + ".so");
        try {
            if (!std::filesystem::exists(file)) throw LoadError(file.string() + ": no such module file");
            panel_.load(file);
        } catch (const LoadError& e) {
            err_ << layout_file.string() << ": gauge '" << p.module << "' left out: " << e.what() << "\n";
        }
    }
}

void paint_backdrop(cairo_t* cr, const Layout& layout, DrawOptions options) {
    auto fill = [cr](std::uint32_t rgb) {
        cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    };
    fill(layout.background);
    cairo_paint(cr);
    for (const Plate& p : layout.plates) {
        fill(p.colour);
        cairo_rectangle(cr, p.x, p.y, p.width, p.height);
        cairo_fill(cr);
    }
    if (options.night) {  // the panel itself is unlit, like every element not bright
        cairo_set_source_rgba(cr, 0, 0, 0, NIGHT_DIMMING);
        cairo_paint(cr);
    }
}

namespace {

// Background, plates, then the gauges in layout order; gauges wholly outside the clip are
// skipped.
void paint(cairo_t* cr, const Layout& layout, const Panel& panel, const Renderer& renderer, DrawOptions options) {
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    cairo_save(cr);
    paint_backdrop(cr, layout, options);
    for (const Placement& p : layout.gauges) {
        const Gauge* gauge = panel.find(p.module);
        if (!gauge) continue;
        const double w = gauge->width() * p.scale, h = gauge->height() * p.scale;
        if (p.x >= x1 || p.y >= y1 || p.x + w <= x0 || p.y + h <= y0) continue;
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, p.scale, p.scale);
        cairo_rectangle(cr, 0, 0, gauge->width(), gauge->height());
        cairo_clip(cr);
        renderer.draw(cr, *gauge, options);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

}  // namespace

Layout PanelView::shown() const {
    if (layout_.width != 0) return layout_;
    Layout layout = layout_;
    double x = 0;
    layout.height = 1;
    for (const auto& g : panel_.gauges()) {
        layout.gauges.push_back({g->name(), x, 0, 1.0});
        x += g->width();
        layout.height = std::max(layout.height, g->height());
    }
    layout.width = std::max(1, static_cast<int>(x));
    return layout;
}

cairo_surface_t* PanelView::draw(double scale) const {
    PanelPicture picture(*this, scale);
    picture.draw_all();
    return picture.release();
}

void PanelView::draw(cairo_t* cr, DrawOptions draw_options) const {
    paint(cr, layout_, panel_, renderer_, draw_options);
}

void PanelView::render(const std::filesystem::path& png, const Gauge* only) const {
    if (only) return write_png(renderer_, *only, png, 1.0, options);
    cairo_surface_t* surface = draw();
    try {
        save_png(surface, png);
    } catch (...) {
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_surface_destroy(surface);
}

ScriptHooks PanelView::hooks() {
    ScriptHooks hooks;
    hooks.layout = [this](const std::filesystem::path& file) { load(file); };
    hooks.render = [this](const std::filesystem::path& png, const Gauge* only) { render(png, only); };
    return hooks;
}

}  // namespace host

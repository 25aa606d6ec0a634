#pragma once
// Layout files place gauges on a panel of a given size:
//
//   [panel]
//   width = 1600            # pixels
//   height = 1000
//   background = 0x1C1F22   # 0xRRGGBB, optional
//
//   [[plate]]               # optional: a painted panel area, drawn under the gauges
//   x = 0
//   y = 0
//   width = 800
//   height = 600
//   colour = 0x2B2F33       # 0xRRGGBB
//
//   [[region]]              # optional: a named part of the panel that a view can show alone
//   name = "overhead"
//   x = 1110
//   y = 0
//   width = 490
//   height = 620
//
//   [[gauge]]
//   module = "eicas_display" # a module of the module folder, by its plain name
//   x = 100                 # top left, panel pixels
//   y = 40
//   scale = 1.0             # optional
//
// Ranges: panel sides 1 to MAX_PANEL_SIDE; plate and gauge positions within
// MAX_PANEL_SIDE either side of the origin; plate sides 0 to MAX_PANEL_SIDE; gauge
// scales MIN_GAUGE_SCALE to MAX_GAUGE_SCALE. A module name is letters, digits, '_' and
// '-' (no path). Anything else is refused, naming the file, the line and the value. The
// file is at most MAX_LAYOUT_BYTES of UTF-8 text.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/panel.h"
#include "host/renderer.h"
#include "host/script.h"

namespace host {

inline constexpr double MAX_PANEL_SIDE = 16384;
inline constexpr double MIN_GAUGE_SCALE = 1.0 / 16;
inline constexpr double MAX_GAUGE_SCALE = 16;

struct Placement {
    std::string module;
    double x = 0, y = 0;
    double scale = 1.0;
};

struct Plate {
    double x = 0, y = 0, width = 0, height = 0;
    std::uint32_t colour = 0;
};

struct Region {
    std::string name;
    double x = 0, y = 0, width = 0, height = 0;
};

struct Layout {
    std::filesystem::path file;
    int width = 0;
    int height = 0;
    std::uint32_t background = 0x1C1F22;
    std::vector<Plate> plates;
    std::vector<Region> regions;
    std::vector<Placement> gauges;

    // The named region, null when there is none by that name.
    const Region* region(std::string_view name) const;
};

// Reads a layout file; throws std::runtime_error naming the file, line and value.
Layout read_layout(const std::filesystem::path& file);
// The same from text already read; `file` names it in messages.
Layout parse_layout(std::string_view text, const std::filesystem::path& file);

// The layout's background and plates, and at night their dimming, in panel pixels.
// `covered` are boxes of whole device pixels that the caller paints over with opaque
// pixels afterwards: the backdrop leaves them out.
void paint_backdrop(cairo_t* cr, const Layout& layout, DrawOptions options, std::span<const Box> covered = {});

// A placed gauge's pixels to device pixels, from the panel's. Every drawing of the panel
// composes it this one way, so that all put a gauge at the same device offset to the last
// bit: at fractional scales Cairo snaps glyphs and resampled images by it.
cairo_matrix_t gauge_to_device(const cairo_matrix_t& panel_to_device, const Placement& placement);

// The panel as a layout shows it: loads the gauges a layout places and draws them.
// The options as the panel's state has them: the panel's lights on while its simulator's
// panel-light token reads 1, as the light switch shows it. Every drawing of a view takes
// its options through here.
DrawOptions lit_by(const Panel& panel, DrawOptions options);

class PanelView {
public:
    PanelView(Panel& panel, const Renderer& renderer, std::filesystem::path module_dir, std::ostream& err);

    // Loads the layout's modules that are not loaded yet. A module that is missing or
    // refused is reported and left out; the others load.
    void load(const std::filesystem::path& layout_file);
    // Draws the layout, or one gauge when `only` is set, to a PNG. Without a layout,
    // the loaded gauges stand side by side. Returns false, having reported why, when the
    // picture is incomplete: a gauge of the layout is not loaded, or an element failed.
    bool render(const std::filesystem::path& png, const Gauge* only = nullptr) const;
    // The same picture as a Cairo image surface (the caller destroys it), at `scale`
    // device pixels per panel pixel; the same result in `complete` when it is given. A
    // live view keeps a PanelPicture instead (host/picture.h), which redraws only what
    // changed.
    cairo_surface_t* draw(double scale = 1.0, bool* complete = nullptr) const;
    // Draws the layout onto a context in panel pixels: background, plates, then the gauges
    // in layout order. The caller's transform and clip choose scale and part; gauges wholly
    // outside the clip are skipped. False, having reported why, when the picture is incomplete.
    bool draw(cairo_t* cr, DrawOptions draw_options) const;

    const Layout& layout() const { return layout_; }
    // The layout as drawn: without a layout file, the loaded gauges side by side.
    Layout shown() const;
    // Grows with every layout loaded.
    std::uint64_t revision() const { return revision_; }
    Panel& panel() const { return panel_; }
    const Renderer& renderer() const { return renderer_; }
    DrawOptions options;
    // Hooks for the script verbs `layout` and `render`.
    ScriptHooks hooks();

    // Reports the elements that failed; true when none did.
    bool report(const Gauge& gauge, const std::vector<DrawFault>& faults) const;

private:
    Panel& panel_;
    const Renderer& renderer_;
    std::filesystem::path module_dir_;
    std::ostream& err_;
    Layout layout_;
    std::uint64_t revision_ = 0;
};

}  // namespace host

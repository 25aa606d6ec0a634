#pragma once
// The panel kept as one picture at one scale, redrawn where it changed: what a live view
// shows. A gauge's evaluation tells what changed (Gauge::revision() and each element's
// ElementState::revision); the picture redraws only the boxes of the elements that
// changed, as they were and as they are now, with everything of the panel that lies
// there, and reports those rectangles. Drawn only where it changed, the picture is
// pixel for pixel the one a full drawing makes.
#include <cairo.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/layout.h"
#include "host/renderer.h"

namespace host {

// A rectangle of the picture, device pixels.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

class PanelPicture {
public:
    // The view's panel at `scale` device pixels per panel pixel (layout and gauges
    // alike); the picture is the layout's size times the scale, rounded.
    PanelPicture(const PanelView& view, double scale = 1.0);
    // A part of the layout (panel pixels; its top left at the picture's origin) at
    // `scale`, drawn with options of its own rather than the view's: one live view of
    // several on the same panel.
    PanelPicture(const PanelView& view, const Box& part, double scale, DrawOptions options);
    ~PanelPicture();
    PanelPicture(const PanelPicture&) = delete;
    PanelPicture& operator=(const PanelPicture&) = delete;

    // The kept picture (ARGB32); it stays the picture's own.
    cairo_surface_t* surface() const { return surface_; }
    double scale() const { return scale_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws all of it; returns the whole picture as the one changed rectangle.
    std::span<const PixelRect> draw_all();
    // Redraws what changed since this picture last drew: the elements whose evaluation
    // changed, or everything the first time and after the view's options, layout or
    // gauges changed. Returns the rectangles redrawn: none overlap, and they stay valid
    // until the next drawing. Allocates nothing once the picture has drawn all once.
    std::span<const PixelRect> draw_changed();

    // Whether the last drawing showed everything: every gauge of the layout loaded and
    // every element drawn (the view reports what failed).
    bool complete() const { return complete_; }

    // Hands the surface to the caller (who destroys it); the picture is spent.
    cairo_surface_t* release();

private:
    struct Placed {
        const Gauge* gauge;
        cairo_matrix_t to_device;  // gauge pixels to device pixels
        Box rect;                  // the gauge's box on the picture, whole device pixels
        std::uint64_t drawn_revision = 0;
        std::vector<Box> drawn;  // each element's device box as last drawn
    };

    void place();
    bool stale() const;
    Box device_box(const Placed& p, const Box& gauge_box) const;
    void add_damage(Box box);
    bool copied_exactly(const Placed& p, std::size_t index) const;
    void close_damage();
    void repaint(const Box& rect);

    DrawOptions options() const { return own_options_ ? *own_options_ : view_.options; }

    const PanelView& view_;
    double scale_;
    Box part_;  // empty: the whole layout
    std::optional<DrawOptions> own_options_;
    int width_ = 1, height_ = 1;
    cairo_surface_t* surface_ = nullptr;
    Layout layout_;  // as drawn
    std::vector<Placed> placed_;
    std::vector<Box> damage_;
    std::vector<Box> covered_;  // what the gauges' opaque roots hide of the backdrop
    std::vector<PixelRect> changed_;
    bool drawn_ = false;
    bool missing_ = false;  // a gauge of the layout is not loaded
    bool complete_ = true;
    DrawOptions drawn_options_;
    std::uint64_t drawn_layout_ = 0;
    std::size_t drawn_gauges_ = 0;
};

}  // namespace host

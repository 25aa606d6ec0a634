#pragma once
// Drawing gauges with Cairo, as their declarations say.
//
//   - Every element of the chain is drawn in order, root first, each over those before
//     it; IMAGE_FLAG_HIDDEN elements are not drawn. At night every element not marked
//     IMAGE_FLAG_BRIGHT is darkened.
//   - Static image: at its position. Icon: image id + k at its position (nothing when
//     the evaluation found no image for k).
//   - Needle: the image points along +x from its pivot (the image offset), turned to
//     the direction from the element position to the table point of its value,
//     interpolated linearly in value between neighbouring points the short way round,
//     and continued at the nearest segment's rate beyond the first and last points.
//   - Slider: at position + (x * x scale, y * y scale); +x right, +y down.
//   - Moving image: seen through its window (image id + 1) at the element position. At
//     an axis minimum the image's top (left) edge lies on the window's top (left)
//     edge, at the maximum its bottom (right) edge on the window's bottom (right)
//     edge, linear between, clamped outside.
//   - Sprite: the texture's centre lies on the texture-centre point; x * x scale and
//     y * y scale shift its content along the texture's own axes (positive: left, up),
//     then it turns about that point by rotation * rotation scale degrees, positive
//     counter-clockwise. Seen through its window (image id + 1) at the element position.
//   - Windows clip the moving part to their rectangle; within it their transparent
//     pixels show the moving part and all others are drawn over it.
//   - A value that cannot be drawn draws its element nowhere: one that is not a finite
//     number, or that would put the element more than MAX_DRAW_OFFSET pixels from the
//     gauge's origin (where it could not be seen, and beyond which Cairo's fixed-point
//     coordinates would wrap). Angles are taken modulo 360 degrees.
//   - Each element is drawn with a Cairo context of its own: should Cairo fail on one
//     element, the failure stays there, is reported, and every other element and gauge
//     is drawn all the same.
//   - Images are drawn with the artwork drawn for the drawing scale (the device pixels
//     per gauge pixel of the context), or the next larger one (host/images.h). Artwork
//     on whole device pixels at its own scale is copied pixel for pixel; turned artwork
//     drawn onto a 32-bit image within a clip of whole pixels is resampled (bilinear) by
//     the renderer's own resampler, each pixel the same however the drawing is clipped;
//     everything else by Cairo's good filter.
//   - Text: "Arial" is Liberation Sans, "Arial Narrow" Liberation Sans Narrow, weights
//     from 600 up bold; size 0 is the largest size whose line fits the box height;
//     left-aligned at the box's left edge, top of the box, transparent background,
//     clipped to the box. Colours are 0x00BBGGRR. Bytes that are not UTF-8 show as
//     U+FFFD, or as "?" in faces without it (the Liberation faces have none). A box (or a size) above MAX_IMAGE_SIDE pixels is drawn nowhere.
#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/panel.h"

namespace host {

// Where the Liberation fonts are (Debian's fonts-liberation).
inline constexpr const char* DEFAULT_FONT_DIR = "/usr/share/fonts/truetype/liberation";

// Share of brightness that night lighting takes from everything not bright; with the
// panel's lights on, less: the plates and their captions stay readable.
inline constexpr double NIGHT_DIMMING = 0.7, NIGHT_DIMMING_LIT = 0.35;

struct DrawOptions {
    bool night = false;         // night lighting: dim all that is not bright
    bool panel_lights = false;  // the panel's lights on (host::lit_by sets it from the token)
    double dimming() const { return panel_lights ? NIGHT_DIMMING_LIT : NIGHT_DIMMING; }
    bool operator==(const DrawOptions&) const = default;
};

// A box in gauge (or device) pixels, x0 <= x1 and y0 <= y1; empty when it has no area.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return !(x1 > x0 && y1 > y0); }
    bool meets(const Box& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
};

// Farthest from the gauge's origin, in gauge pixels, that an element is drawn. With
// layout scales up to 16 and panels up to 16384 pixels, everything stays well inside
// the range of Cairo's coordinates.
inline constexpr double MAX_DRAW_OFFSET = 100000;

// An element that Cairo failed to draw; the others were drawn all the same.
struct DrawFault {
    std::size_t element;
    std::string reason;
};

class Renderer {
public:
    // Loads the four font files; throws std::runtime_error naming a missing one.
    explicit Renderer(const std::filesystem::path& font_dir = DEFAULT_FONT_DIR);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the gauge with its top left at the context's origin, in gauge pixels, on the
    // context's target, with its transformation and within its clip. With `within`, only
    // the elements that reach into that box (gauge pixels) are drawn: the caller has
    // clipped the context to it. Returns the elements that failed (none, normally).
    std::vector<DrawFault> draw(cairo_t* cr, const Gauge& gauge, DrawOptions options = {},
                                const Box* within = nullptr) const;

    // Where the element draws as last evaluated, gauge pixels: a box that holds every
    // pixel it touches (empty when it draws nothing).
    static Box bounds(const Gauge& gauge, std::size_t index);

    // The device box (whole pixels) that the gauge's root image hides with opaque pixels
    // when drawn by `to_device` (gauge to device pixels): artwork copied pixel for pixel
    // whose every pixel is opaque. Empty when the root hides nothing for certain.
    static Box opaque_cover(const Gauge& gauge, const cairo_matrix_t& to_device);

    // The direction, in degrees (screen: 0 along +x, clockwise positive), that a
    // needle points for a value.
    static double needle_angle(const frame::Needle& needle, double value);

    struct Fonts;  // the loaded faces, shared by all renderers of a font folder

private:
    void draw_element(cairo_t* cr, const Gauge& gauge, std::size_t index, double scale) const;
    void draw_text(cairo_t* cr, const Gauge& gauge, std::size_t index) const;
    Fonts* fonts_;
};

// Draws one gauge, as evaluated at its last draw, to a PNG file of its own size times
// `scale`; returns the elements that failed. Throws std::runtime_error when the file
// cannot be written.
std::vector<DrawFault> write_png(const Renderer& renderer, const Gauge& gauge, const std::filesystem::path& file,
               double scale = 1.0, DrawOptions options = {});

// Writes a Cairo image surface to a PNG file; throws std::runtime_error naming it.
void save_png(cairo_surface_t* surface, const std::filesystem::path& file);

}  // namespace host

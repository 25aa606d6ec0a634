#pragma once
// Drawing gauges with Cairo, as their declarations say.
//
//   - Every element of the chain is drawn in order, root first, each over those before
//     it; IMAGE_FLAG_HIDDEN elements are not drawn. At night every element not marked
//     IMAGE_FLAG_BRIGHT is darkened.
//   - Each kind draws as its traits type in host/kinds.h says, with the painting of
//     host/src/paint.h (images, text); the rules here hold for them all.
//   - A value that cannot be drawn draws its element nowhere: one that is not a finite
//     number, or that would put the element more than MAX_DRAW_OFFSET (host/kinds.h)
//     pixels from the gauge's origin (where it could not be seen, and beyond which
//     Cairo's fixed-point coordinates would wrap). Angles are taken modulo 360 degrees.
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
//     from 600 up bold; left-aligned at the box's left edge, its baseline one ascent
//     below the box's top, transparent background, clipped to the box. Colours are
//     0x00BBGGRR. Size 0 is the host's (its numbers in host/text_fit.h): one size per
//     face and box height, capitals TEXT_CAP_SHARE of the box height tall, made smaller
//     in steps of TEXT_SIZE_STEP until the text keeps within its room: its box, its
//     gauge's edges, and a word space short of the nearest text box to its right whose
//     text shows (not hidden, not blank, not under an opaque image drawn after it) and
//     whose line, the band its ink covers, meets the text's own; no space where the two
//     join as one number. Every figure, space and sign counts as the widest figure, so
//     that a readout keeps its size while its value changes. Never below TEXT_MIN_SIZE
//     gauge pixels, where a text that still does not fit is cut by its box or gauge; in
//     a box that starts above the gauge, never so small that its ink rises out of it.
//     Sizes are gauge pixels, alike at every scale, and follow from the declaration, the
//     texts and which of them show. Bytes that are not UTF-8 show as U+FFFD, or as "?"
//     in faces without it (the Liberation faces have none). A box (or a size) above
//     MAX_IMAGE_SIDE pixels is drawn nowhere.
#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/kinds.h"
#include "host/panel.h"

namespace host {

struct Fonts;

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

    // How string elements are lettered: the face of one (its font and weight), the font
    // options of all, and an element's text as drawn (UTF-8; bytes that are not show as
    // the replacement).
    cairo_font_face_t* face(const frame::String& string) const;
    const cairo_font_options_t* font_options() const;
    std::string shown_text(const Gauge& gauge, std::size_t index) const;

private:
    void draw_element(cairo_t* cr, const Gauge& gauge, std::size_t index, double scale) const;
    Fonts* fonts_;  // the loaded faces, shared by all renderers of a font folder
};

// Draws one gauge, as evaluated at its last draw, to a PNG file of its own size times
// `scale`; returns the elements that failed. Throws std::runtime_error when the file
// cannot be written.
std::vector<DrawFault> write_png(const Renderer& renderer, const Gauge& gauge, const std::filesystem::path& file,
                                 double scale = 1.0, DrawOptions options = {});

// Writes a Cairo image surface to a PNG file; throws std::runtime_error naming it.
void save_png(cairo_surface_t* surface, const std::filesystem::path& file);

}  // namespace host

#pragma once
// The drawing toolkit for module artwork, run at build time. Each module's art program
// draws its images at their exact pixel sizes and writes them into the image blob
// that the build embeds in the module file (frame/resources.h).
//
// Every image is drawn once per scale of frame::IMAGE_SCALES, so that the host can show
// it crisp at larger sizes: the Canvas is scaled, and art programs draw in gauge pixels
// whatever the scale. Anything drawn straight on the Canvas's Cairo context is scaled
// too; only code that reaches the surface's pixels sees the scale.
//
// Colours of artwork are plain RGB. Pure black (0,0,0) is the host's transparency
// key: draw dark screens with art::SCREEN, never with black.
//
// The Canvas draws the plain shapes; the parts built from them are found by purpose:
// art/shapes.h (boxes, polar points, radial ticks), art/display.h (glass, needles,
// drums, dial faces), art/overhead.h (the switch panels' plates, knobs, switches and
// lights) and art/pedestal.h (the pedestal's plates, slots and lever grips). The sampler
// (art/sampler.cpp) draws every part into <build>/art/sampler/ for a look.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace art {

struct Colour {
    double r, g, b, a = 1.0;
};

// 0xRRGGBB.
constexpr Colour rgb(std::uint32_t hex, double alpha = 1.0) {
    return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, alpha};
}

// The colour `t` of the way from `a` (0) to `b` (1), alpha too.
constexpr Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The cockpit's palette.
inline constexpr Colour KEY = {0, 0, 0};         // transparent for the host
inline constexpr Colour SCREEN = rgb(0x040608);  // near-black display glass
inline constexpr Colour SCREEN_EDGE = rgb(0x10161c);
inline constexpr Colour GLASS_TOP = rgb(0x0b0f14);  // the glass's lighter top edge
inline constexpr Colour BEZEL_LIGHT = rgb(0x4a5056);
inline constexpr Colour BEZEL_DARK = rgb(0x17191b);
inline constexpr Colour PANEL_GREY = rgb(0x3c4146);  // painted overhead panel
inline constexpr Colour PANEL_GREY_LIGHT = rgb(0x555b61);
inline constexpr Colour PANEL_GREY_DARK = rgb(0x26292c);
inline constexpr Colour MAIN_PANEL = rgb(0x2a2e32);  // the main panel's paint, round the displays' controls
inline constexpr Colour CAPTION = rgb(0xe8e8e0);     // engraved white captions
inline constexpr Colour WHITE = rgb(0xffffff);
inline constexpr Colour GREEN = rgb(0x00e040);
inline constexpr Colour AMBER = rgb(0xffb000);
inline constexpr Colour RED = rgb(0xff2020);
inline constexpr Colour CYAN = rgb(0x00e0ff);
inline constexpr Colour MAGENTA = rgb(0xff40ff);
inline constexpr Colour SKY = rgb(0x1d6fd1);
inline constexpr Colour GROUND = rgb(0x8a5a2b);

enum class Font { Sans, SansBold, Narrow, NarrowBold };
enum class Align { Left, Centre, Right };

// A point in image pixels: (0, 0) is the top left corner of the top left pixel.
struct Point {
    double x, y;
};

// A colour stop of a gradient: `at` from 0 (start) to 1 (end).
struct Stop {
    double at;
    Colour colour;
};

class Canvas {
public:
    // An image of width x height gauge pixels, drawn at `scale` image pixels per gauge pixel.
    Canvas(int width, int height, int scale = 1);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    // Gauge pixels, whatever the scale.
    int width() const { return width_; }
    int height() const { return height_; }
    int scale() const { return scale_; }

    // Sources: a colour, or a gradient through its stops, for the path the caller fills.
    void set(Colour c) const;
    void set_linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) const;
    void set_radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                    std::initializer_list<Stop> stops) const;

    // The whole image in one colour, replacing what is there (art::KEY clears it).
    void fill(Colour c) const;
    void rect(double x, double y, double w, double h, Colour c) const;
    // Starts a new rounded rectangle path (for a gradient fill); rounded_rect fills one.
    void rounded_path(double x, double y, double w, double h, double radius) const;
    void rounded_rect(double x, double y, double w, double h, double radius, Colour c) const;
    // A rectangle's outline `line` wide, inside the box.
    void frame_rect(double x, double y, double w, double h, double line, Colour c) const;
    void line(double x1, double y1, double x2, double y2, double width, Colour c) const;
    void circle(double cx, double cy, double r, Colour c) const;
    void ring(double cx, double cy, double r, double width, Colour c) const;
    // A disc lit from the upper left: `light` at the highlight, `dark` at the rim.
    void shaded_disc(double cx, double cy, double r, Colour light, Colour dark) const;
    // An arc in screen degrees: 0 points right, angles grow clockwise (y down).
    void arc(double cx, double cy, double r, double from_deg, double to_deg, double width, Colour c) const;
    // Closed polygons through the points: filled, filled with an edge, or edge only.
    void polygon(const std::vector<Point>& points, Colour c) const;
    void outlined_polygon(const std::vector<Point>& points, Colour fill, Colour edge, double width) const;
    void frame_polygon(const std::vector<Point>& points, double width, Colour c) const;

    // Text with its anchor at (x, baseline y).
    void text(double x, double y, std::string_view s, double size, Colour c, Align align = Align::Left,
              Font font = Font::Sans) const;
    // Text with its anchor at x and the ink of its digits centred on row `middle`:
    // figures on a scale mark or in a drum window.
    void text_at_middle(double x, double middle, std::string_view s, double size, Colour c, Align align = Align::Centre,
                        Font font = Font::Sans) const;
    // Text centred in a box (both directions, by the font's ascent and descent).
    void text_in(double x, double y, double w, double h, std::string_view s, double size, Colour c,
                 Font font = Font::Sans) const;
    double text_width(std::string_view s, double size, Font font = Font::Sans) const;

private:
    void select(Font font, double size) const;

    int width_;
    int height_;
    int scale_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

using Draw = std::function<void(Canvas&)>;

// The images of one module.
class ImageSet {
public:
    void add(std::uint32_t id, int width, int height, Draw draw);
    // Writes the blob, every image at every scale; also each image as <png_dir>/<id>.png
    // (scale 1) and <png_dir>/<id>@<scale>x.png when png_dir is not empty.
    void write(const std::string& blob_file, const std::string& png_dir) const;

private:
    struct Entry {
        std::uint32_t id;
        int width, height;
        Draw draw;
    };
    std::vector<Entry> entries_;
};

// The main of an art program: `<program> <blob file> [<png folder>]`.
int run(int argc, char** argv, void (*draw_images)(ImageSet&));

// Degrees to radians.
constexpr double radians(double degrees) { return degrees * 3.14159265358979323846 / 180.0; }

}  // namespace art

#define ART_PROGRAM(draw_images) \
    int main(int argc, char** argv) { return art::run(argc, argv, draw_images); }

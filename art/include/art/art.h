#pragma once
// The drawing toolkit for module artwork, run at build time. Each module's art program
// draws its images at their exact pixel sizes and writes them into the image blob
// that the build embeds in the module file (frame/resources.h).
//
// Colours of artwork are plain RGB. Pure black (0,0,0) is the host's transparency
// key: draw dark screens with art::SCREEN, never with black.
#include <cairo.h>

#include <cstdint>
#include <functional>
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

// The cockpit's palette.
inline constexpr Colour KEY = {0, 0, 0};                  // transparent for the host
inline constexpr Colour SCREEN = rgb(0x040608);           // near-black display glass
inline constexpr Colour SCREEN_EDGE = rgb(0x10161c);
inline constexpr Colour BEZEL = rgb(0x2b2f33);
inline constexpr Colour BEZEL_LIGHT = rgb(0x4a5056);
inline constexpr Colour BEZEL_DARK = rgb(0x17191b);
inline constexpr Colour PANEL_GREY = rgb(0x3c4146);       // painted overhead panel
inline constexpr Colour PANEL_GREY_LIGHT = rgb(0x555b61);
inline constexpr Colour PANEL_GREY_DARK = rgb(0x26292c);
inline constexpr Colour CAPTION = rgb(0xe8e8e0);          // engraved white captions
inline constexpr Colour WHITE = rgb(0xffffff);
inline constexpr Colour GREEN = rgb(0x00e040);
inline constexpr Colour AMBER = rgb(0xffb000);
inline constexpr Colour RED = rgb(0xff2020);
inline constexpr Colour CYAN = rgb(0x00e0ff);
inline constexpr Colour MAGENTA = rgb(0xff40ff);
inline constexpr Colour SKY = rgb(0x1d6fd1);
inline constexpr Colour GROUND = rgb(0x8a5a2b);
inline constexpr Colour DIM_GREY = rgb(0x707070);

enum class Font { Sans, SansBold, Narrow, NarrowBold };
enum class Align { Left, Centre, Right };

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    void set(Colour c) const;
    void fill(Colour c) const;
    void rect(double x, double y, double w, double h, Colour c) const;
    void rounded_rect(double x, double y, double w, double h, double radius, Colour c) const;
    void frame_rect(double x, double y, double w, double h, double line, Colour c) const;
    void line(double x1, double y1, double x2, double y2, double width, Colour c) const;
    void circle(double cx, double cy, double r, Colour c) const;
    void ring(double cx, double cy, double r, double width, Colour c) const;
    // A disc lit from the upper left: `light` at the highlight, `dark` at the rim.
    void shaded_disc(double cx, double cy, double r, Colour light, Colour dark) const;
    // An arc in screen degrees: 0 points right, angles grow clockwise (y down).
    void arc(double cx, double cy, double r, double from_deg, double to_deg, double width, Colour c) const;
    // Text with its anchor at (x, baseline y).
    void text(double x, double y, std::string_view s, double size, Colour c, Align align = Align::Left,
              Font font = Font::Sans) const;
    // Text centred in a box (both directions).
    void text_in(double x, double y, double w, double h, std::string_view s, double size, Colour c,
                 Font font = Font::Sans) const;
    double text_width(std::string_view s, double size, Font font = Font::Sans) const;

    // Cockpit parts.
    // A display bezel around a near-black screen rectangle.
    void screen(double x, double y, double w, double h) const;
    // A raised, lit-from-above panel face of the given colour.
    void panel_face(Colour c) const;
    // A screw head.
    void screw(double cx, double cy, double r = 3.0) const;
    // A round knob with a pointer at `pointer_deg` (screen degrees, 0 right, clockwise).
    void knob(double cx, double cy, double r, double pointer_deg) const;
    // A square push button with a caption and an optional lit legend colour.
    void push_button(double x, double y, double w, double h, std::string_view caption, Colour legend,
                     bool lit) const;
    // A small toggle lever, up or down.
    void toggle(double cx, double cy, bool up) const;

private:
    void select(Font font, double size) const;

    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

using Draw = std::function<void(Canvas&)>;

// The images of one module.
class ImageSet {
public:
    void add(std::uint32_t id, int width, int height, Draw draw);
    // Writes the blob; also each image as <png_dir>/<id>.png when png_dir is not empty.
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

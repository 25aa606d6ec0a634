#pragma once
// Geometry of the primary flight display that its declaration and its artwork share:
// where the moving parts sit, how far they travel, and the point tables of the
// needles. The artwork places every mark where the host's mapping puts its value:
//   - moving image: at the axis minimum the image's top edge lies on the window's top
//     edge, at the maximum its bottom edge on the window's bottom edge, linear between;
//   - needle: the direction from the pivot to the table point of the value,
//     interpolated linearly in value between neighbours (the short way round) and
//     continued at the nearest segment's rate beyond the ends;
//   - sprite: the texture centre on the texture-centre point, shifted along the
//     texture's own axes, turned counter-clockwise by rotation times rotation scale.
// Gauge pixels, origin at the top left of the background, y down.
#include <cmath>
#include <cstddef>
#include <numbers>

#include "frame/abi.h"
#include "frame/mapping.h"

namespace pfd::geo {

using Pt = frame::Point;

struct Size {
    int w, h;
};

inline constexpr Size GAUGE{395, 455};

// ---------------------------------------------------------------------------
// Moving images (vertical travel; the x range is 0 .. 0 on all of them)

struct Travel {
    Pt at;       // element position: the window's top left on the gauge
    double min;  // declared y minimum: image top on the window top
    double max;  // declared y maximum: image bottom on the window bottom
    Size image;
    Size window;

    // Share of the travel, 0 at the minimum and 1 at the maximum. The host clamps the
    // value into the range; beyond it the share continues, which places the marks a
    // tape shows beyond the value its read row can reach.
    constexpr double share(double value) const { return frame::travel_share(value, min, max); }
    // Image row that lies on window row `window_row` while the element shows `value`.
    constexpr double image_row(double value, double window_row) const {
        return window_row - share(value) * (window.h - image.h);
    }
    // Image row shown at the window's middle for `value`: where a drum digit stands.
    constexpr double middle_row(double value) const { return image_row(value, window.h / 2.0); }
};

// Gauge rows where the drum counters read their value: the middle of the drum
// windows. The tapes are graduated so that this row shows the drums' value.
inline constexpr double SPEED_READ_ROW = 144.0;
inline constexpr double ALTITUDE_READ_ROW = 141.0;

inline constexpr Travel SPEED_TAPE{{6, 8}, 363, 0, {49, 1129}, {49, 240}};
inline constexpr Travel SPEED_HUNDREDS{{8, 134}, 9, 0, {12, 209}, {12, 20}};
inline constexpr Travel SPEED_TENS{{20, 134}, 9, 0, {12, 209}, {12, 20}};
inline constexpr Travel SPEED_UNITS{{32, 124}, 9.9, 0, {12, 247}, {12, 39}};

inline constexpr Travel ALTITUDE_TAPE{{297, 4}, 42950, 0, {63, 8825}, {63, 240}};
inline constexpr Travel ALTITUDE_TEN_THOUSANDS{{309, 130}, 9, 0, {10, 220}, {10, 22}};
inline constexpr Travel ALTITUDE_THOUSANDS{{319, 130}, 9, 0, {10, 220}, {10, 22}};
inline constexpr Travel ALTITUDE_HUNDREDS{{329, 130}, 9, 0, {10, 220}, {10, 22}};
inline constexpr Travel ALTITUDE_LAST_TWO{{339, 117}, 99, 0, {19, 240}, {19, 48}};

// Height above ground in feet; the band's brown part is its lower 100 rows.
inline constexpr Travel GROUND_BAND{{299, 142}, 2500, 0, {61, 250}, {61, 100}};
inline constexpr double GROUND_BAND_LIMIT = 2300;
inline constexpr int GROUND_BAND_BROWN = 100;

// Tape row of a value: the row of the tape image standing on the read row.
constexpr double speed_tape_row(double knots) { return SPEED_TAPE.image_row(knots, SPEED_READ_ROW - SPEED_TAPE.at.y); }
constexpr double altitude_tape_row(double feet) {
    return ALTITUDE_TAPE.image_row(feet, ALTITUDE_READ_ROW - ALTITUDE_TAPE.at.y);
}

// Bottom of the row of selected-value readouts and annunciations along the top edge;
// the tapes are masked above it.
inline constexpr int READOUT_ROW_BOTTOM = 33;

// Blanking patches over the drums (a patch sits one pixel left of an altitude drum).
inline constexpr Pt ALTITUDE_PATCH_TEN_THOUSANDS{308, 130};
inline constexpr Pt ALTITUDE_PATCH_THOUSANDS{318, 130};
inline constexpr Pt ALTITUDE_PATCH_HUNDREDS{328, 130};

// ---------------------------------------------------------------------------
// Needles

struct NeedleGeometry {
    Pt pivot;        // on the gauge
    Pt image_pivot;  // inside the needle image, which points along +x
    Size image;
    frame::NeedlePoint points[3];
    std::size_t count;

    // Screen direction in degrees (0 along +x, clockwise positive) for a value, as the
    // host turns the needle.
    double angle(double value) const { return frame::needle_angle(pivot, {points, count}, value); }
};

// Roll pointer: bank + 60, the arc from bank -60 (left) over the top to +60.
inline constexpr NeedleGeometry ROLL_POINTER{
    {173, 142}, {2, 8}, {98, 17}, {{88, 93, 0, 0}, {173, 44, 60, 0}, {257, 94, 120, 0}}, 3};
// Heading marker: relative angle of the selected heading, 0 at the top of the rose.
inline constexpr NeedleGeometry HEADING_MARKER{
    {172, 354}, {3, 10}, {102, 22}, {{173, 265, 0, 0}, {257, 354, 90, 0}}, 2};
// Vertical speed: feet per minute + 4000, 0 .. 8000.
inline constexpr NeedleGeometry VERTICAL_SPEED{{391, 353}, {2, 4}, {87, 5}, {{352, 429, 0, 0}, {351, 277, 8000, 0}}, 2};
inline constexpr double VERTICAL_SPEED_LEVEL = 4000;
inline constexpr double VERTICAL_SPEED_RANGE = 8000;

// ---------------------------------------------------------------------------
// Attitude

inline constexpr Pt SPHERE_CENTRE{173, 142};
inline constexpr Size SPHERE_TEXTURE{360, 360};
inline constexpr Size SPHERE_WINDOW{274, 242};
inline constexpr double PITCH_PIXELS_PER_DEGREE = 4;
// The part of the sphere window through which the sphere is seen (gauge pixels).
inline constexpr int APERTURE_LEFT = 72, APERTURE_TOP = 34, APERTURE_RIGHT = 274, APERTURE_BOTTOM = 242;
inline constexpr int APERTURE_CORNER = 22;
// Roll scale on the window: the pointer's tip runs just inside the arc.
inline constexpr double ROLL_ARC_RADIUS = 99;

// Flight-director bars (sliders): pixels per degree of command and the limits.
inline constexpr Pt FD_PITCH_BAR{114, 141};
inline constexpr Size FD_PITCH_BAR_SIZE{117, 3};
inline constexpr double FD_PITCH_SCALE = 121.0 / 30.0;
inline constexpr double FD_PITCH_LIMIT = 15;
inline constexpr Pt FD_ROLL_BAR{173, 82};
inline constexpr Size FD_ROLL_BAR_SIZE{3, 117};
inline constexpr double FD_ROLL_SCALE = -29.0 / 15.0;
inline constexpr double FD_ROLL_LIMIT = 30;

// Selected speed and altitude markers beside the tapes (sliders).
inline constexpr Pt SPEED_MARKER{47, 131};
inline constexpr double SPEED_MARKER_SCALE = -31.0 / 14.0;
inline constexpr double SPEED_MARKER_LIMIT = 42;
inline constexpr Pt ALTITUDE_MARKER{292, 127};
inline constexpr double ALTITUDE_MARKER_SCALE = -93.0 / 580.0;
inline constexpr double ALTITUDE_MARKER_LIMIT = 580;
inline constexpr Size MARKER_SIZE{12, 26};

// ---------------------------------------------------------------------------
// Heading rose and navigation

inline constexpr Pt ROSE_CENTRE{173, 354};
inline constexpr Pt BEARING_CENTRE{172, 354};
inline constexpr Size ROSE_TEXTURE{182, 182};
inline constexpr Size ROSE_WINDOW{280, 455};
inline constexpr double ROSE_RADIUS = 90;

// Course deviation: 35 pixels for 127 units, full scale at the outer dot.
inline constexpr double DEVIATION_FULL_SCALE = 127;
inline constexpr double DEVIATION_SCALE = -35.0 / 127.0;
inline constexpr double DEVIATION_FULL_PIXELS = 35;

// Glideslope: the pointer's middle rests on the scale's centre line.
inline constexpr Pt GLIDESLOPE_SCALE{263, 91};
inline constexpr Size GLIDESLOPE_SCALE_SIZE{16, 103};
inline constexpr Pt GLIDESLOPE_POINTER{264, 133};
inline constexpr Size GLIDESLOPE_POINTER_SIZE{13, 20};
inline constexpr double GLIDESLOPE_SCALE_PIXELS = 89.0 / 240.0;
inline constexpr double GLIDESLOPE_FULL_SCALE = 127;

inline constexpr Pt VERTICAL_SPEED_SCALE{278, 272};
inline constexpr Size VERTICAL_SPEED_SCALE_SIZE{115, 168};

inline constexpr Pt BEARING_LEGEND{2, 357};
inline constexpr Size BEARING_LEGEND_SIZE{26, 52};
// Rows of the middles of the "ADF" and "VOR2" labels beside the legend.
inline constexpr double ADF_LABEL_MIDDLE = 358 + 12;
inline constexpr double VOR2_LABEL_MIDDLE = 383 + 12;

}  // namespace pfd::geo

#pragma once
// Geometry of the engine display that its declaration and its artwork share: the dial
// point tables and their scale marks, the travel of the bar-indicator markers and the
// places the covers and the gear picture stand. The artwork draws its scales with the
// same mapping the host applies to the elements, so a mark stands where the needle or
// marker points for that value.
#include <algorithm>
#include <cmath>

#include "frame/elements.h"
#include "frame/mapping.h"

namespace eicas {

// The gauge: background image 0x100.
inline constexpr int WIDTH = 216;
inline constexpr int HEIGHT = 223;

// ---------------------------------------------------------------------------
// Dials

// A needle's pivot on the gauge and its two-point table, lowest value first.
struct Dial {
    frame::Point pivot;
    frame::NeedlePoint table[2];
    constexpr const frame::NeedlePoint& low() const { return table[0]; }
    constexpr const frame::NeedlePoint& high() const { return table[1]; }
};

// Needle images: 29x5, pivot at 1,2 inside the image, pointing along +x.
inline constexpr int NEEDLE_WIDTH = 29;
inline constexpr int NEEDLE_HEIGHT = 5;
inline constexpr int NEEDLE_PIVOT_X = 1;
inline constexpr int NEEDLE_PIVOT_Y = 2;

// N1 in percent, ITT in degrees Celsius.
inline constexpr Dial N1_ENG1{{30, 33}, {{54, 22, 0.0, 0}, {4, 34, 114.0, 0}}};
inline constexpr Dial N1_ENG2{{102, 33}, {{126, 22, 0.0, 0}, {75, 34, 114.0, 0}}};
inline constexpr Dial ITT_ENG1{{31, 94}, {{55, 82, -20.0, 0}, {4, 94, 852.0, 0}}};
inline constexpr Dial ITT_ENG2{{103, 94}, {{127, 82, -20.0, 0}, {76, 94, 852.0, 0}}};

// The direction the host turns a dial's needle to for a value (screen degrees).
inline double dial_angle(const Dial& d, double value) { return frame::needle_angle(d.pivot, d.table, value); }

// Scale of the dials: the arc from the table's low value to its high value, marks
// every `minor` with longer ones every `major`, and coloured ranges.
struct DialRange {
    double from, to;
    enum Colour { Green, Amber, Red } colour;
};

struct DialScale {
    double minor, major;
    DialRange ranges[3];
    double red_line;
};

inline constexpr DialScale N1_SCALE{
    10.0,
    20.0,
    {{20.0, 96.0, DialRange::Green}, {96.0, 101.0, DialRange::Amber}, {101.0, 114.0, DialRange::Red}},
    101.0};
inline constexpr DialScale ITT_SCALE{
    100.0,
    200.0,
    {{200.0, 790.0, DialRange::Green}, {790.0, 830.0, DialRange::Amber}, {830.0, 852.0, DialRange::Red}},
    830.0};

// Radius of the white arc; the needle's tip reaches it from inside.
inline constexpr double DIAL_RADIUS = 29.0;

// ---------------------------------------------------------------------------
// Bar indicators
//
// Every marker is a small pointer moved up its column as its value rises; its value
// is read at the marker's middle row. Oil markers are 6x7, vibration markers 6x5.

inline constexpr int MARKER_WIDTH = 6;
inline constexpr int MARKER_HEIGHT = 7;
inline constexpr int VIBRATION_MARKER_HEIGHT = 5;

// A slider marker: drawn at y + value * scale.
struct SliderMarker {
    int x, y;
    double scale;  // pixels per unit, negative: up as the value rises
    double top(double value) const { return y + value * scale; }
    double middle(double value) const { return top(value) + MARKER_HEIGHT / 2.0; }
};

// A moving-image marker seen through its window: at `min` its top edge lies on the
// window's top edge, at `max` its bottom edge on the window's bottom edge, linear
// between and clamped outside.
struct WindowMarker {
    int x, y;
    int window_height;
    double min, max;
    int height = MARKER_HEIGHT;
    double top(double value) const {
        const double t = max == min ? 0.0 : std::clamp((value - min) / (max - min), 0.0, 1.0);
        return y + t * (window_height - height);
    }
    double middle(double value) const { return top(value) + height / 2.0; }
};

// Oil pressure, raw units. Bands: low red v < 1001, green 1000 < v < 9351, amber
// 9350 < v < 9401, high red v > 9400.
struct PressureMarkers {
    SliderMarker low_red, green;
    WindowMarker amber, high_red;
};
inline constexpr double PRESSURE_GREEN_SCALE = -0.00215594681997844;
inline constexpr PressureMarkers PRESSURE_ENG1{
    {14, 189, -0.004}, {14, 185, PRESSURE_GREEN_SCALE}, {14, 163, 10, 9400, 9351}, {14, 159, 10, 9500, 9401}};
inline constexpr PressureMarkers PRESSURE_ENG2{
    {25, 189, -0.004}, {25, 185, PRESSURE_GREEN_SCALE}, {25, 163, 10, 9400, 9351}, {25, 159, 10, 9500, 9401}};

// Oil temperature, whole degrees Celsius -20 .. 100. Bands: cold t <= 10, green
// 11 .. 50, warm 51 .. 80, red t >= 81. Engine 2's cold marker shares its image and
// 10-pixel window with its warm marker.
struct TemperatureMarkers {
    WindowMarker cold, green, warm, red;
};
inline constexpr TemperatureMarkers TEMPERATURE_ENG1{
    {59, 183, 13, 10, -20}, {59, 166, 23, 50, 11}, {59, 163, 10, 80, 51}, {59, 160, 9, 100, 81}};
inline constexpr TemperatureMarkers TEMPERATURE_ENG2{
    {72, 183, 10, 10, -20}, {72, 166, 23, 50, 11}, {72, 163, 10, 80, 51}, {72, 160, 9, 100, 81}};

// Vibration, 0 .. 2.4: the pair under LP, then the pair under HP.
inline constexpr WindowMarker VIBRATION_LP_ENG1{93, 180, 30, 2.4, 0.0, VIBRATION_MARKER_HEIGHT};
inline constexpr WindowMarker VIBRATION_LP_ENG2{106, 180, 30, 2.4, 0.0, VIBRATION_MARKER_HEIGHT};
inline constexpr WindowMarker VIBRATION_HP_ENG1{112, 189, 18, 2.4, 0.0, VIBRATION_MARKER_HEIGHT};
inline constexpr WindowMarker VIBRATION_HP_ENG2{124, 189, 18, 2.4, 0.0, VIBRATION_MARKER_HEIGHT};

// The coloured scales between each engine pair's columns (left edge, width).
inline constexpr int PRESSURE_SCALE_X = 21;
inline constexpr int TEMPERATURE_SCALE_X = 67;
inline constexpr int VIBRATION_LP_SCALE_X = 101;
inline constexpr int VIBRATION_HP_SCALE_X = 120;
inline constexpr int SCALE_WIDTH = 3;

// Readout boxes of the oil indicators (red 0x1900, amber 0x2000), 23x15 at y 196.
inline constexpr int BOX_WIDTH = 23;
inline constexpr int BOX_HEIGHT = 15;
inline constexpr int BOX_Y = 196;
inline constexpr int PRESSURE_BOX_ENG1_X = 0;
inline constexpr int PRESSURE_BOX_ENG2_X = 22;
inline constexpr int TEMPERATURE_BOX_ENG1_X = 46;
inline constexpr int TEMPERATURE_BOX_ENG2_X = 68;

// ---------------------------------------------------------------------------
// Gear picture and covers

inline constexpr int GEAR_X = 145, GEAR_Y = 157, GEAR_WIDTH = 66, GEAR_HEIGHT = 18;

inline constexpr frame::Box FLAP_COVER{{138, 175}, {73, 22}};
inline constexpr frame::Box SPOILER_COVER{{138, 198}, {73, 22}};

}  // namespace eicas

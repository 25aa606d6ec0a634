#pragma once
// Geometry of the cockpit clock, shared by the declaration and the artwork: the dial
// about the hands' pivot, the hands' point tables, the two windows the texts read in,
// the buttons and their mouse areas.
#include <cstdint>

#include "frame/abi.h"
#include "frame/mapping.h"

namespace clock_gauge {

using Pt = frame::Point;
struct Size {
    int w, h;
};

inline constexpr Size GAUGE{142, 141};

// Images.
inline constexpr std::uint32_t CASE = 0x100;
inline constexpr std::uint32_t DIAL = 0x1200;
inline constexpr std::uint32_t HOUR_HAND = 0x1300, MINUTE_HAND = 0x1400, SECOND_HAND = 0x1500;
inline constexpr std::uint32_t CHRONO_BUTTON = 0x1600;  // stopped; + 1 running
inline constexpr Size HAND{60, 13};
inline constexpr Size CHRONO_BUTTON_SIZE{28, 26};
inline constexpr Pt CHRONO_BUTTON_AT{1, 112};

// The hands turn about this point; the dial is drawn round it.
inline constexpr Pt PIVOT{72, 72};
inline constexpr Pt HOUR_IMAGE_PIVOT{6, 8}, MINUTE_IMAGE_PIVOT{7, 8}, SECOND_IMAGE_PIVOT{6, 8};

// The hour hand's table spans a day on the twelve-hour dial; minutes and seconds end
// at 45 and carry on at the same rate to the top.
inline constexpr frame::NeedlePoint HOUR_POINTS[] = {{73, 18, 0, 0},   {129, 73, 3, 0}, {18, 73, 9, 0}, {72, 18, 12, 0},
                                                     {72, 130, 18, 0}, {18, 72, 21, 0}, {45, 25, 23, 0}};
inline constexpr frame::NeedlePoint MINUTE_POINTS[] = {
    {72, 19, 0, 0}, {129, 72, 15, 0}, {72, 129, 30, 0}, {17, 73, 45, 0}};
inline constexpr frame::NeedlePoint SECOND_POINTS[] = {
    {72, 18, 0, 0}, {127, 72, 15, 0}, {72, 130, 30, 0}, {17, 73, 45, 0}};

// Screen directions (degrees, 0 along +x, clockwise) of the hands, as the host turns them.
inline double hour_angle(double hours) { return frame::needle_angle(PIVOT, HOUR_POINTS, hours); }
inline double minute_angle(double minutes) { return frame::needle_angle(PIVOT, MINUTE_POINTS, minutes); }
inline double second_angle(double seconds) { return frame::needle_angle(PIVOT, SECOND_POINTS, seconds); }

// The dial: the opening in the case, the minute marks out to the hour table's radius,
// the numerals inside them.
inline constexpr double OPENING_RADIUS = 61, DIAL_RADIUS = 59.5;
inline constexpr double MARKS_OUTER = 57, MARKS_INNER = 52.5, NUMERALS = 44.5;

// Windows on the dial round the texts: the chronometer's minutes, colon and seconds
// above the pivot, the two-digit value below it.
struct Window {
    double x, y, w, h;
};
inline constexpr Window CHRONO_WINDOW{46.5, 43.5, 57, 18};
inline constexpr Window LOWER_WINDOW{60.5, 87.5, 25, 18};

// The case's buttons: the chronometer button's centre (inside its image), the lower
// right button that carries the two event areas, and the two dummy buttons above.
inline constexpr double BUTTON_RADIUS = 11;
inline constexpr Pt CHRONO_BUTTON_CENTRE{14, 13};  // in the button image
inline constexpr double LOWER_RIGHT_X = 122.5, LOWER_RIGHT_Y = 125.5;
inline constexpr double UPPER_LEFT_X = 14.5, UPPER_LEFT_Y = 14.5;
inline constexpr double UPPER_RIGHT_X = 127.5, UPPER_RIGHT_Y = 14.5;

// Mouse areas: the chronometer button, and the lower right button's two halves.
inline constexpr frame::Rect CHRONO_AREA{2, 110, 27, 28};
inline constexpr frame::Rect DOWN_AREA{106, 116, 13, 19};
inline constexpr frame::Rect UP_AREA{125, 115, 14, 21};

}  // namespace clock_gauge

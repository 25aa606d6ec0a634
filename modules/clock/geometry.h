#pragma once
// Geometry of the cockpit clock, shared by the declaration and the artwork: the dial
// about the hands' pivot, the hands' point tables, the two windows the texts read in,
// the buttons and their mouse areas.
#include <cmath>
#include <cstdint>
#include <numbers>

namespace clock_gauge {

struct Pt {
    int x, y;
};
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

struct NeedlePoint {
    int x, y;
    double value;
};

// The hour hand's table spans a day on the twelve-hour dial; minutes and seconds end
// at 45 and carry on at the same rate to the top.
inline constexpr NeedlePoint HOUR_POINTS[] = {{73, 18, 0},   {129, 73, 3}, {18, 73, 9}, {72, 18, 12},
                                              {72, 130, 18}, {18, 72, 21}, {45, 25, 23}};
inline constexpr NeedlePoint MINUTE_POINTS[] = {{72, 19, 0}, {129, 72, 15}, {72, 129, 30}, {17, 73, 45}};
inline constexpr NeedlePoint SECOND_POINTS[] = {{72, 18, 0}, {127, 72, 15}, {72, 130, 30}, {17, 73, 45}};

// The dial: the opening in the case, the minute marks out to the hour table's radius,
// the numerals inside them.
inline constexpr double OPENING_RADIUS = 61, DIAL_RADIUS = 59.5;
inline constexpr double MARKS_OUTER = 57, MARKS_INNER = 52.5, NUMERALS = 44.5;

// Windows on the dial round the texts: the chronometer's minutes, colon and seconds
// above the pivot, the two-digit value below it.
struct Box {
    double x, y, w, h;
};
inline constexpr Box CHRONO_WINDOW{46.5, 43.5, 57, 18};
inline constexpr Box LOWER_WINDOW{60.5, 87.5, 25, 18};

// The case's buttons: the chronometer button's centre (inside its image), the lower
// right button that carries the two event areas, and the two dummy buttons above.
inline constexpr double BUTTON_RADIUS = 11;
inline constexpr Pt CHRONO_BUTTON_CENTRE{14, 13};  // in the button image
inline constexpr double LOWER_RIGHT_X = 122.5, LOWER_RIGHT_Y = 125.5;
inline constexpr double UPPER_LEFT_X = 14.5, UPPER_LEFT_Y = 14.5;
inline constexpr double UPPER_RIGHT_X = 127.5, UPPER_RIGHT_Y = 14.5;

}  // namespace clock_gauge

#pragma once
// Geometry of the multi-function display, shared by its declaration, its artwork and
// its tests. Gauge pixels, origin at the top left of the background, y down.
//
// The three sprites (rose, course symbol, heading marker) stand at 0,0 with their
// texture centre on the aircraft's own position. The host lays the texture's centre on
// that point, shifts the content along the texture's own axes by value times scale (a
// positive product moves it left, respectively up), then turns the texture
// counter-clockwise by rotation times rotation scale degrees, and draws the window over
// it. So, with the scales below:
//   - the rose turns counter-clockwise by the heading: the heading's mark stands at the
//     top, a bearing B at B - heading clockwise from the top;
//   - the heading marker and the course symbol turn clockwise by their relative angle;
//   - the course symbol's star moves COURSE_PIXELS_PER_UNIT up per unit of scaled
//     distance, so a distance equal to the range label stands on RANGE_RING_RADIUS.
#include <cstdint>

#include "frame/elements.h"

namespace mfd_display {

inline constexpr int WIDTH = 220, HEIGHT = 262;

// Images.
inline constexpr std::uint32_t BACKGROUND = 0x100;  // the glass; also the power cover
inline constexpr std::uint32_t ROSE = 0x1200;       // + 1: its window
inline constexpr std::uint32_t FUEL_FRAME = 0x1400;
inline constexpr std::uint32_t COURSE = 0x1600;  // + 1: its window
inline constexpr std::uint32_t LEFT_POINTER = 0x1800;
inline constexpr std::uint32_t HEADING_MARKER = 0x2000;  // + 1: its window, with the fixed symbols
inline constexpr std::uint32_t RIGHT_POINTER = 0x2100;
inline constexpr std::uint32_t SEPARATOR = 0x2200;
inline constexpr std::uint32_t SYNOPTIC = 0x2300;

inline constexpr frame::Point TEXTURE{299, 299};  // the three sprite textures
inline constexpr frame::Point WINDOW{220, 171};   // their windows, at 0,0

// ---------------------------------------------------------------------------
// Navigation part

// The aircraft's position: the rose's centre and the texture-centre point of the sprites.
inline constexpr frame::Point AIRCRAFT{110, 167};

inline constexpr double ROSE_RADIUS = 146;       // the graduated circle
inline constexpr double RANGE_RING_RADIUS = 75;  // where the range labels' distance stands
// The fan the map is seen through: half its opening either side of the nose, degrees.
inline constexpr double FAN_HALF_ANGLE = 70;

// Course symbol: pixels per unit of distance along the leg (y) and across it (x, a
// positive cross-track moves the symbol right), and the along-leg clamp.
inline constexpr double COURSE_PIXELS_PER_UNIT = 7.5;
inline constexpr double COURSE_X_SCALE = -7.475;
inline constexpr double COURSE_LIMIT = 20;
// Hidden while the course angle lies strictly between these.
inline constexpr double COURSE_HIDDEN_FROM = 80, COURSE_HIDDEN_TO = 280;

// Heading readout: its box, kept clear of the heading marker's window.
inline constexpr frame::Box HEADING_READOUT{{102, -3}, {120, 18}};

// The display's own click area: over the aircraft symbol, toggling the system page.
inline constexpr frame::Rect PAGE_TOGGLE_AREA{97, 141, 29, 24};

// ---------------------------------------------------------------------------
// System pages

inline constexpr frame::Point SEPARATOR_AT{4, 181};
inline constexpr frame::Point SEPARATOR_SIZE{213, 4};

inline constexpr frame::Point FUEL_FRAME_AT{9, 187};
inline constexpr frame::Point FUEL_FRAME_SIZE{201, 60};

// Quantity pointers: the pointer's top rests at the declared row for an empty tank
// and rises FUEL_PIXELS_PER_UNIT per unit of quantity; the scale runs to FUEL_SCALE_FULL.
inline constexpr frame::Point LEFT_POINTER_AT{10, 238};
inline constexpr frame::Point RIGHT_POINTER_AT{200, 238};
inline constexpr frame::Point POINTER_SIZE{4, 7};
inline constexpr double FUEL_Y_SCALE = -37.0 / 900.0;
inline constexpr double FUEL_PIXELS_PER_UNIT = 37.0 / 900.0;
inline constexpr double FUEL_SCALE_FULL = 900;
inline constexpr double FUEL_SCALE_LOW = 100;  // red below, amber to FUEL_SCALE_CAUTION
inline constexpr double FUEL_SCALE_CAUTION = 200;

// Gauge row of the middle of a pointer for a quantity.
constexpr double fuel_pointer_middle(double quantity) {
    return LEFT_POINTER_AT.y + POINTER_SIZE.y / 2.0 - quantity * FUEL_PIXELS_PER_UNIT;
}

inline constexpr frame::Point SYNOPTIC_AT{9, 184};
inline constexpr frame::Point SYNOPTIC_SIZE{201, 65};

// Electrical columns: the left edge of each column's caption on row 186.
inline constexpr int GEN1_COLUMN = 17, GEN2_COLUMN = 50, APU_COLUMN = 87, CPU_COLUMN = 121, MAIN_BUS_COLUMN = 149,
                     LOAD_COLUMN = 183;
inline constexpr int BATT1_CAPTION = 81, BATT2_CAPTION = 150;
inline constexpr int BATTERY_READOUTS = 49;  // the battery volts and amps, left of "BATT 1"

}  // namespace mfd_display

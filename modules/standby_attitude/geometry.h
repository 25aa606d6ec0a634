#pragma once
// Geometry of the integrated standby instrument, shared by the declaration and the
// artwork: the face inside the bezel, where each moving part sits and how far it
// travels, the roll pointer's table and the barometric knob. Marks on the tapes, the
// drum and the heading strip stand where the host's mapping puts their values.
// Gauge pixels, origin top left, y down.
#include <cstdint>
#include <span>

#include "frame/abi.h"
#include "frame/mapping.h"

namespace standby_attitude {

using Pt = frame::Point;
struct Size {
    int w, h;
};

inline constexpr Size GAUGE{132, 132};

// Images.
inline constexpr std::uint32_t BACKGROUND = 0x100;
inline constexpr std::uint32_t SPHERE = 0x1200, SPHERE_WINDOW = 0x1201;
inline constexpr std::uint32_t SPEED_TAPE = 0x1500, SPEED_WINDOW = 0x1501;
inline constexpr std::uint32_t ALTITUDE_TAPE = 0x1800, ALTITUDE_WINDOW = 0x1801;
inline constexpr std::uint32_t DRUM = 0x1600, DRUM_WINDOW = 0x1601;
inline constexpr std::uint32_t HEADING_STRIP = 0x2000, HEADING_WINDOW = 0x2001;
inline constexpr std::uint32_t ROLL_POINTER = 0x1400;
inline constexpr std::uint32_t COVER = 0x2200;

// The display face inside the bezel; the power cover lies exactly over it.
inline constexpr Pt FACE{16, 16};
inline constexpr Size FACE_SIZE{100, 99};
inline constexpr int FACE_RIGHT = FACE.x + FACE_SIZE.w, FACE_BOTTOM = FACE.y + FACE_SIZE.h;
inline constexpr double FACE_CORNER = 6;

// The barometric knob sits on the bezel's lower right corner, over the face's corner;
// the face is cut round it (and so is the cover, so the knob shows with the power off).
inline constexpr double KNOB_X = 110.5, KNOB_Y = 111, KNOB_RADIUS = 17, KNOB_CLEARANCE = 19;

// ---------------------------------------------------------------------------
// Moving images (frame/mapping.h: the image's leading edge on the window's at the axis
// minimum, its trailing edge on the window's at the maximum).

struct Travel {
    Pt at;       // element position: the window's top left on the gauge
    double min;  // declared minimum of the moving axis
    double max;  // declared maximum
    int image;   // image length along the moving axis
    int window;  // window length along it
    // Image row (column) that lies on window row `window_row` while the element shows
    // `value`. Beyond the range the scale continues, for the marks the ends never reach.
    constexpr double image_at(double value, double window_row) const {
        return window_row - frame::travel_share(value, min, max) * (window - image);
    }
    // The same for the middle of the window, where each scale is read.
    constexpr double middle(double value) const { return image_at(value, window / 2.0); }
    // Window row (column) where the mark of `mark` stands while the element shows `shown`.
    constexpr double seen_at(double shown, double mark) const { return middle(mark) - middle(shown) + window / 2.0; }
};

inline constexpr Size TAPE{15, 73};  // both tape windows
inline constexpr Travel SPEED{{17, 26}, 360, 0, 360, TAPE.h};
inline constexpr Travel ALTITUDE{{99, 26}, 43900, 0, 1831, TAPE.h};
inline constexpr Travel DRUM_TRAVEL{{106, 60}, 99, 0, 93, 13};
inline constexpr Travel HEADING{{43, 100}, 0, 359, 403, 43};
inline constexpr int TAPE_IMAGE_WIDTH = 15, DRUM_WIDTH = 9, HEADING_HEIGHT = 12;

// Gauge row where both tapes are read: the middle of their windows.
inline constexpr double TAPE_READ_ROW = SPEED.at.y + TAPE.h / 2.0;

// The altitude readout: a box over the altitude tape in which the hundreds text and
// the last-two-digits drum stand.
inline constexpr double READOUT_LEFT = 88.5, READOUT_TOP = 56.5, READOUT_BOTTOM = 74.5;

// The top band that carries the barometric setting, and the bottom band with the
// heading strip; the sphere shows between them.
inline constexpr int TOP_BAND_BOTTOM = 26;
inline constexpr int BOTTOM_BAND_TOP = 100;

// ---------------------------------------------------------------------------
// Attitude

inline constexpr Pt SPHERE_CENTRE{65, 64};  // the texture centre
inline constexpr Size SPHERE_SIZE{141, 141};
inline constexpr Size SPHERE_WINDOW_SIZE{101, 100};
inline constexpr double PITCH_SCALE = 2.13333333333333;  // pixels per degree of pitch (32/15)

// The roll pointer: bank + 60, the arc from bank -60 on the left over the top to +60.
inline constexpr Pt ROLL_PIVOT{65, 64};
inline constexpr Pt ROLL_IMAGE_PIVOT{2, 3};
inline constexpr Size ROLL_POINTER_SIZE{35, 7};
inline constexpr frame::NeedlePoint ROLL_POINTS[] = {{35, 46, 0, 0}, {65, 30, 60, 0}, {96, 45, 120, 0}};
inline constexpr double ROLL_OFFSET = 60, ROLL_LIMIT = 120;
// The pointer's tip runs just inside the roll scale's arc.
inline constexpr double ROLL_TIP = 31, ROLL_ARC = 33;

// Screen direction (degrees, 0 along +x, clockwise) of the roll pointer for a value.
inline double roll_angle(double value) { return frame::needle_angle(ROLL_PIVOT, ROLL_POINTS, value); }

// The barometric knob's two halves.
inline constexpr frame::Rect BARO_DOWN_AREA{90, 96, 17, 31};
inline constexpr frame::Rect BARO_UP_AREA{114, 95, 16, 31};

}  // namespace standby_attitude

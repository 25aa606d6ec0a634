#pragma once
// Geometry of the flight guidance panel, shared by the declaration, the artwork and the
// tests.
#include <cstdint>

#include "frame/abi.h"

namespace guidance_panel {

// Images.
inline constexpr std::uint32_t BACKGROUND = 0x100;  // 442 x 87, the panel face
inline constexpr int WIDTH = 442, HEIGHT = 87;

// The annunciator lights, 2 x 10 each: the lit bar of a push button.
inline constexpr std::uint32_t FD1_LIGHT = 0x1100;
inline constexpr std::uint32_t HDG_LIGHT = 0x1300;
inline constexpr std::uint32_t NAV_LIGHT = 0x1400;
inline constexpr std::uint32_t APP_LIGHT = 0x1500;
inline constexpr std::uint32_t BC_LIGHT = 0x1600;
inline constexpr std::uint32_t AP_LIGHT = 0x1700;
inline constexpr std::uint32_t SPD_LIGHT = 0x1800;
inline constexpr std::uint32_t MAC_LIGHT = 0x1900;
inline constexpr std::uint32_t ALT_LIGHT = 0x2000;
inline constexpr std::uint32_t YD_LIGHT = 0x2500;
inline constexpr int LIGHT_W = 2, LIGHT_H = 10;

inline constexpr frame::Point FD1_LIGHT_AT{32, 12};
inline constexpr frame::Point HDG_LIGHT_AT{93, 12};
inline constexpr frame::Point NAV_LIGHT_AT{137, 12};
inline constexpr frame::Point APP_LIGHT_AT{137, 38};
inline constexpr frame::Point BC_LIGHT_AT{137, 63};
inline constexpr frame::Point AP_LIGHT_AT{188, 12};
inline constexpr frame::Point SPD_LIGHT_AT{239, 12};
inline constexpr frame::Point MAC_LIGHT_AT{285, 12};
inline constexpr frame::Point ALT_LIGHT_AT{331, 12};
inline constexpr frame::Point YD_LIGHT_AT{188, 63};
// The FD2 button carries an empty slot: this panel has no light for it.
inline constexpr frame::Point FD2_SLOT_AT{389, 12};

// The knobs: a texture turned about its centre, seen through its window (texture id + 1),
// which the host lays at the gauge's top left.
struct Knob {
    std::uint32_t texture;
    int size;                // the texture is size x size
    frame::Point centre;     // texture centre on the gauge
    int window_w, window_h;  // the window image, at 0,0
    double radius;           // of the knob drawn in the texture
};
inline constexpr Knob CRS1_KNOB{0x1200, 27, {43, 53}, 59, 69, 12.5};
inline constexpr Knob HDG_KNOB{0x2100, 27, {106, 54}, 126, 74, 12.5};
inline constexpr Knob SPEED_KNOB{0x2200, 27, {251, 54}, 269, 72, 12.5};
inline constexpr Knob ASEL_KNOB{0x2600, 33, {343, 53}, 365, 75, 15.5};
// The second course knob has no sprite: it is part of the panel face.
inline constexpr frame::Point CRS2_KNOB_CENTRE{405, 53};

// The speed knob's angle in Mach mode: degrees per unit of Mach.
inline constexpr double MACH_KNOB_DEGREES = 400.0;
// The altitude knob's angle: feet per degree.
inline constexpr double ALTITUDE_FEET_PER_DEGREE = 110.0;

// The push buttons drawn on the face: lit-bar keys that carry their labels.
inline constexpr frame::Rect FD1_KEY{28, 7, 35, 19};
inline constexpr frame::Rect HDG_KEY{89, 7, 35, 19};
inline constexpr frame::Rect NAV_KEY{133, 7, 35, 19};
inline constexpr frame::Rect APP_KEY{133, 33, 35, 19};
inline constexpr frame::Rect BC_KEY{133, 58, 35, 19};
inline constexpr frame::Rect AP_KEY{184, 7, 35, 19};
inline constexpr frame::Rect CPL_KEY{184, 33, 35, 19};
inline constexpr frame::Rect YD_KEY{184, 58, 35, 19};
inline constexpr frame::Rect SPD_KEY{235, 7, 35, 19};
inline constexpr frame::Rect MAC_KEY{281, 7, 35, 19};
inline constexpr frame::Rect VS_KEY{281, 33, 35, 19};
inline constexpr frame::Rect ALT_KEY{327, 6, 35, 19};
inline constexpr frame::Rect FD2_KEY{385, 7, 35, 19};

// Every legend box is 13 high and reaches to x 444.
inline constexpr int LABEL_H = 13, LABEL_RIGHT = 444;

// Click boxes, in hit-test order.
inline constexpr frame::Rect FD1_AREA{28, 8, 32, 18};
inline constexpr frame::Rect CRS1_DOWN_AREA{16, 36, 21, 35};
inline constexpr frame::Rect CRS1_UP_AREA{46, 37, 20, 35};
inline constexpr frame::Rect HDG_AREA{90, 9, 30, 15};
inline constexpr frame::Rect HDG_DOWN_AREA{82, 34, 20, 35};
inline constexpr frame::Rect HDG_UP_AREA{105, 32, 20, 40};
inline constexpr frame::Rect NAV_AREA{134, 9, 30, 17};
inline constexpr frame::Rect APP_AREA{134, 35, 29, 17};
inline constexpr frame::Rect BC_AREA{132, 58, 32, 19};
inline constexpr frame::Rect AP_AREA{184, 8, 31, 18};
inline constexpr frame::Rect YD_AREA{184, 59, 33, 17};
inline constexpr frame::Rect SPD_AREA{233, 7, 33, 19};
inline constexpr frame::Rect MAC_AREA{281, 7, 31, 18};
inline constexpr frame::Rect ALT_AREA{326, 6, 32, 19};
inline constexpr frame::Rect SPEED_PUSH_AREA{242, 43, 18, 20};
inline constexpr frame::Rect SPEED_DOWN_AREA{227, 35, 13, 37};
inline constexpr frame::Rect SPEED_UP_AREA{263, 34, 14, 37};
inline constexpr frame::Rect ASEL_DOWN_AREA{319, 32, 19, 40};
inline constexpr frame::Rect ASEL_UP_AREA{344, 32, 21, 45};

}  // namespace guidance_panel

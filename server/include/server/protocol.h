#pragma once
// What the page and the server say to each other over the WebSocket.
//
// Page to server: one text message per command, words separated by spaces. Points are
// canvas pixels (device pixels of the page's canvas, origin top left).
//
//   view <width> <height> <ratio> [<region>]  the window's size in CSS pixels, its device
//                                             pixel ratio, and the region to show (the
//                                             whole panel when absent)
//   night 0|1                                 night lighting of this browser's view
//   down <x> <y>                              button pressed (or a finger down)
//   move <x> <y>                              pointer moved
//   up                                        button released
//   ping                                      nothing: the page is there (sent while the
//                                             button is held, see HOLD_SILENCE)
//   wheel <x> <y> <notches>                   wheel turned; each notch is a click there
//   ack <frame>                               the page has drawn this frame
//   pause 0|1                                 stop or run the panel cycles
//   reset <state>                             put the simulator and the panel in an initial
//                                             state or a saved flight (as the status lists them)
//   save                                      save the flight (the status then lists it)
//   control <name> <value>                    a flight control (host/simulator.h: pitch, roll,
//                                             yaw, pitch_trim, brake_left, brake_right,
//                                             thrust, steering), within its range
//   act <action>                              a named action (host/controls.h), from a key
//                                             or a game controller
//
// Server to page: frames as binary messages (below) and small JSON text messages, built
// by the functions at the end: {"type":"view",...}, {"type":"status",...},
// {"type":"sound","sound":"click"}, {"type":"cursor","cursor":"pointer"},
// {"type":"action","action":"turn guidance_panel.HDG 1"} for each named action done for
// this browser (with "error" when it was refused).
//
// Frame: little-endian. u32 frame number, u16 rectangle count, u16 flags; per rectangle
// u16 x, u16 y, u16 width, u16 height (canvas pixels); then one zlib stream of the
// rectangles' pixels, RGBA row by row, rectangle after rectangle (pixels.h). With the
// flag FRAME_DIFFERENCE the pixels are the difference (XOR) against what the canvas
// shows, the frame before; without, the pixels themselves. Either way each rectangle is
// the whole layout seen through it, so the page puts them where they say and draws
// nothing of its own.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/simulator.h"

namespace host {
struct Region;
}

namespace server {

// Longest command the page sends; anything longer is dropped.
inline constexpr std::size_t MAX_COMMAND_BYTES = 256;
// Largest window side (CSS pixels) and device pixel ratio a view may ask for.
inline constexpr double MAX_VIEW_SIDE = 8192;
inline constexpr double MAX_PIXEL_RATIO = 4;
// A button held by a browser that has sent nothing for this long is let go, as if its
// pointer had been lifted; the page pings more often than that while it holds one.
inline constexpr std::chrono::milliseconds HOLD_SILENCE{1000};

namespace command {
struct View {
    double width, height, ratio;
    std::string region;  // empty: the whole panel
};
struct Night {
    bool on;
};
struct Down {
    double x, y;
};
struct Move {
    double x, y;
};
struct Up {};
struct Ping {};
struct Wheel {
    double x, y;
    int notches;  // positive away from the user; at most 10 either way
};
struct Ack {
    std::uint32_t frame;
};
struct Pause {
    bool on;
};
struct Reset {
    std::string state;
};
struct Act {
    std::string action;
};
struct Save {};
struct Control {
    host::FlightControl control;
    double value;
};
}  // namespace command

using Command = std::variant<command::View, command::Night, command::Down, command::Move, command::Up, command::Ping,
                             command::Wheel, command::Ack, command::Pause, command::Reset, command::Act, command::Save,
                             command::Control>;

// Reads one command; nullopt for anything malformed: unknown verb, wrong word count,
// numbers that are not finite or out of range, text too long or not printable.
std::optional<Command> parse_command(std::string_view text);

// A rectangle of a frame, in canvas pixels.
struct FrameRect {
    std::uint16_t x, y, width, height;
};

inline constexpr std::size_t FRAME_HEADER_BYTES = 8;
inline constexpr std::size_t FRAME_RECT_BYTES = 8;
inline constexpr std::uint16_t FRAME_DIFFERENCE = 1;

// Appends the frame header, then the rectangle table; the caller appends the pixels.
void write_frame_header(std::string& out, std::uint32_t frame, std::size_t rects, std::uint16_t flags = 0);
void write_frame_rect(std::string& out, const FrameRect& rect);

// A gauge as a view shows it: its module and its canvas rectangle.
struct ShownGauge {
    std::string module;
    FrameRect rect;
};

// The view a browser asked for: its canvas size in device pixels, device pixels per panel
// pixel, the region it shows (empty: the whole panel), the regions there are and, when
// given, where each gauge shows (for tests and benchmarks; the page draws nothing itself).
std::string view_message(int width, int height, double scale, std::string_view region,
                         const std::vector<host::Region>& regions, const std::vector<ShownGauge>& gauges = {});

// The status strip: the simulator's model, its state and initial states, whether the
// panel's values are the simulator's now (false: the page flags its displays), whether the
// panel runs, its cycles per second, its cycle count and the browsers connected.
struct Status {
    std::string model{};
    std::string state{};
    std::vector<std::string> states{};
    bool current = true;
    bool paused = false;
    double rate = 0;
    std::uint64_t cycles = 0;
    std::size_t browsers = 0;
};
std::string status_message(const Status& status);

// A sound for the page to play, by the page's name for it.
std::string sound_message(std::string_view sound);
// A named action done for the browser, or refused with `error`.
std::string action_message(std::string_view action, std::string_view error = {});
// The CSS cursor over the pointer's place.
std::string cursor_message(std::string_view cursor);

}  // namespace server

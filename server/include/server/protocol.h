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
//   wheel <x> <y> <notches>                   wheel turned; each notch is a click there
//   ack <frame>                               the page has drawn this frame
//   pause 0|1                                 stop or run the panel cycles
//   reset <state>                             put the simulator in an initial state
//
// Server to page: frames as binary messages (below) and small JSON text messages, built
// by the functions at the end: {"type":"view",...}, {"type":"status",...},
// {"type":"sound","sound":"click"}, {"type":"cursor","cursor":"pointer"}.
//
// Frame: little-endian. u32 frame number, u16 rectangle count, u16 0; per rectangle
// u16 x, u16 y, u16 width, u16 height (canvas pixels), u32 byte count of its PNG; then
// the PNGs in the same order. Each PNG is the whole layout seen through that rectangle,
// so the page draws them where they say and draws nothing of its own.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace host {
struct Region;
}

namespace server {

// Longest command the page sends; anything longer is dropped.
inline constexpr std::size_t MAX_COMMAND_BYTES = 256;
// Largest window side (CSS pixels) and device pixel ratio a view may ask for.
inline constexpr double MAX_VIEW_SIDE = 8192;
inline constexpr double MAX_PIXEL_RATIO = 4;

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
}  // namespace command

using Command = std::variant<command::View, command::Night, command::Down, command::Move, command::Up,
                             command::Wheel, command::Ack, command::Pause, command::Reset>;

// Reads one command; nullopt for anything malformed: unknown verb, wrong word count,
// numbers that are not finite or out of range, text too long or not printable.
std::optional<Command> parse_command(std::string_view text);

// A rectangle of a frame, in canvas pixels.
struct FrameRect {
    std::uint16_t x, y, width, height;
};

inline constexpr std::size_t FRAME_HEADER_BYTES = 8;
inline constexpr std::size_t FRAME_RECT_BYTES = 12;

// Appends the frame header, then the rectangle table; the caller appends the PNGs.
void write_frame_header(std::string& out, std::uint32_t frame, std::size_t rects);
void write_frame_rect(std::string& out, const FrameRect& rect, std::uint32_t png_bytes);

// The view a browser asked for: its canvas size in device pixels, device pixels per panel
// pixel, the region it shows (empty: the whole panel) and the regions there are.
std::string view_message(int width, int height, double scale, std::string_view region,
                         const std::vector<host::Region>& regions);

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
// The CSS cursor over the pointer's place.
std::string cursor_message(std::string_view cursor);

}  // namespace server

#pragma once
// The host's own rules where the modules leave a choice to it. Kept here in one place.
//
// Time and order
//   - One panel cycle is one simulator tick: the tick token advances by exactly 1 per
//     cycle, CYCLES_PER_SECOND cycles per simulated second, so every exact-equality
//     deadline is met. The tick starts at 0; the first cycle's update sees 1.
//   - A cycle: apply the key events queued since the last cycle to the simulator, clear
//     the event and sound logs, give the simulator the panel's own systems (the APU's
//     availability, shared variable avail at 2), advance the tick, update every gauge,
//     then draw every gauge (the draw service call, then the element chain: refresh the
//     element's own token slots, call its callbacks, record the results). Held repeating
//     areas fire after the cycle.
//   - Start: load every module, install all, then initialise all. Kill all at shutdown.
//     Calls into modules are made one at a time, never concurrently. A restart kills all
//     and loads each module again from its file, fresh, then starts them.
//   - Flight controls go to the simulator when they are set, apart from the key events.
//   - A shared variable that cannot be linked leaves the link empty (reads 0, writes
//     dropped) and the host warns once, naming the module and the variable.
//   - Clicks are dispatched between cycles, in the order they arrive.
//
// Mouse
//   - Child areas are hit-tested in list order; the first area containing the point
//     gets the click. A box contains x in [x, x + width) and y in [y, y + height).
//   - Single-click areas fire once on press. Repeating areas fire on press, then after
//     every cycle while held, once REPEAT_DELAY_CYCLES cycles have passed. Drag areas
//     fire on press and on every pointer move while the button is down.
#include <cstddef>
#include <cstdint>

namespace host {

inline constexpr int CYCLES_PER_SECOND = 18;
inline constexpr int REPEAT_DELAY_CYCLES = 9;

// Bytes of each string element's text buffer, terminator included.
inline constexpr std::uint32_t TEXT_BUFFER_SIZE = 256;

// What the host reads is bounded, so that a damaged or hostile file is refused by name
// instead of taking the machine's memory. The largest module file built here is about
// 0.4 MB and the largest module's images hold about 1.9 million pixels (the primary
// flight display's tapes), so the limits leave room for many times that.
inline constexpr std::uint64_t MAX_MODULE_FILE_BYTES = 32ull << 20;
inline constexpr std::uint64_t MAX_SCRIPT_BYTES = 16ull << 20;
inline constexpr std::uint64_t MAX_LAYOUT_BYTES = 1ull << 20;
// Pixels of all the images of one module together, in gauge pixels (4 bytes each once
// decoded: 64 MiB), checked against the declared sizes before any image is decoded. An
// image's artwork at scale k holds k * k times its pixels, decoded only when drawn there.
inline constexpr std::uint64_t MAX_MODULE_IMAGE_PIXELS = 16ull << 20;
// Side of the largest single image.
inline constexpr std::uint32_t MAX_IMAGE_SIDE = 32767;

// Longest element chain and area list the host walks; a longer one is refused as
// malformed (a chain that loops back on itself would otherwise never end).
inline constexpr std::size_t MAX_ELEMENTS = 4096;
inline constexpr std::size_t MAX_MOUSE_AREAS = 4096;
// Key events and sound calls logged in one cycle (clicks between cycles count to the
// next); beyond them the host drops the rest with one warning, so that the logs, which
// cycles reuse without allocating, stay bounded.
inline constexpr std::size_t MAX_EVENTS_PER_CYCLE = 4096;
inline constexpr std::size_t MAX_SOUNDS_PER_CYCLE = 4096;

// Most points a needle's table may have (the panel's have 2 to 7).
inline constexpr std::uint32_t MAX_NEEDLE_POINTS = 64;

// Most texts to its right that a text is fitted against (the panel's have up to 17), and
// most images drawn after it that may hide it (up to 11).
inline constexpr std::size_t MAX_TEXT_NEIGHBOURS = 64;
inline constexpr std::size_t MAX_TEXT_COVERS = 32;

}  // namespace host

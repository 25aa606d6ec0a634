#pragma once
// The host's own rules where the modules leave a choice to it. Kept here in one place.
//
// Time and order
//   - One panel cycle is one simulator tick: the tick token advances by exactly 1 per
//     cycle, CYCLES_PER_SECOND cycles per simulated second, so every exact-equality
//     deadline is met. The tick starts at 0; the first cycle's update sees 1.
//   - A cycle: apply the key events queued since the last cycle to the simulator, clear
//     the event and sound logs, advance the tick, update every gauge, then draw every
//     gauge (the draw service call, then the element chain: refresh the element's own
//     token slots, call its callbacks, record the results). Held repeating areas fire
//     after the cycle.
//   - Start: load every module, install all, then initialise all. Kill all at shutdown.
//     Calls into modules are made one at a time, never concurrently.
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
#include <cstdint>

namespace host {

inline constexpr int CYCLES_PER_SECOND = 18;
inline constexpr int REPEAT_DELAY_CYCLES = 9;

// Bytes of each string element's text buffer, terminator included.
inline constexpr std::uint32_t TEXT_BUFFER_SIZE = 256;

// Longest element chain and area list the host walks; a longer one is refused as
// malformed (a chain that loops back on itself would otherwise never end).
inline constexpr std::size_t MAX_ELEMENTS = 4096;
inline constexpr std::size_t MAX_MOUSE_AREAS = 4096;

}  // namespace host

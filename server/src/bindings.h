#pragma once
// The bindings file: keys and game-controller buttons and axes to named actions, read
// once at start-up and handed to the page as /bindings.json.
//
//   [keys]              # a key by its place on the keyboard (KeyboardEvent.code without
//   G = "click gear_lever.LEVER"       # "Key" or "Digit"), Shift+, Ctrl+, Alt+ before it
//   BracketRight = "press guidance_panel.HDG_UP"   # held: press on the key's down,
//                                                  # release on its up
//   [gamepad.buttons]   # Gamepad API buttons by number (standard mapping)
//   0 = "click guidance_panel.AP"
//   [gamepad.axes]      # "<n>+" / "<n>-": the axis pushed past half way is a button
//   "0+" = "turn guidance_panel.HDG 1"
//   1 = "flight pitch"  # a flight control: the axis drives it (for the flight input)
//   [keys] ArrowUp = "flight pitch -1"  # a key pushes a flight control while held
//
// Every action is checked against the controls at start-up; "flight <control> [<amount>]"
// names a flight control, left to the page's flight input.
#include <filesystem>
#include <string>
#include <vector>

#include "host/controls.h"

namespace server {

// The flight controls a binding may name.
inline constexpr const char* FLIGHT_CONTROLS[] = {"pitch",   "roll",   "yaw",      "thrust", "thrust1",
                                                  "thrust2", "brakes", "steering", "trim"};

// The file as JSON: {"keys":{...},"buttons":{...},"axes":{...}}, each input to its action.
// Throws std::runtime_error naming the file, the line and what is wrong.
// Bindings of controls on modules the layout does not place are left out, each named in
// `passed_over` when given.
std::string bindings_json(const std::filesystem::path& file, const host::Controls& controls,
                          std::vector<std::string>* passed_over = nullptr);

}  // namespace server

#pragma once
// The module: its one declaration, the gauge-callback skeleton that runs it, and the
// host services and click sounds that gauge callbacks and click functions use.
//
// A module's source declares its token records, shared-variable links, elements (in
// drawing order), mouse areas and one `frame::Module`; the frame supplies the gauge
// callback and the two exports.
#include <cstdint>

#include "frame/elements.h"

namespace frame {

enum class SoundBinding { Bound, None };

// Everything a module states about its life; the frame's gauge callback runs the rest.
struct Declaration {
    ElementHeader** root = nullptr;        // Chain::root()
    MouseArea* mouse_areas = nullptr;      // MouseAreas::list()
    Refs<Shared> links = {};               // linked at initialise, in this order
    Refs<TokenVar> refreshed = {};         // refreshed at every update, in this order
    Refs<Shared> zero_at_first_draw = {};  // written 0 at the first draw
    SoundBinding sound = SoundBinding::Bound;
    void (*install)() = nullptr;     // module work at install
    void (*update)() = nullptr;      // module work after the refreshes
    void (*first_draw)() = nullptr;  // one-shot reset of the module's own state
    void (*kill)() = nullptr;        // module work at kill, after the sounds stop
};

// The one gauge of a module. Exactly one per module, at namespace scope.
class Module {
public:
    explicit Module(const Declaration& declaration);
};

// Runs the gauge callback's skeleton for one service code.
void gauge_callback(GaugeHeader* gauge, std::int32_t service, std::uint32_t extra);

// ---------------------------------------------------------------------------
// Host services and sounds, for gauge callbacks and click functions

void send_key_event(std::uint32_t event, std::uint32_t value = 0);
void register_shared_var(OwnedShared& variable);
void unregister_shared_var(const OwnedShared& variable);

// Quiet plays nothing: the sound of a click that has none.
enum class Sound { Click, Switch, Quiet };
inline constexpr const char* CLICK_WAV = "sound\\CLICK.WAV";
inline constexpr const char* SWITCH_WAV = "sound\\SWITCH.WAV";

// Plays a click or switch sound through the sound library; silent while it is absent.
void play(Sound sound);
// Plays the click sound through the system's asynchronous file sound.
void play_system_click();

}  // namespace frame

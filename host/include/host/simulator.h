#pragma once
// The simulator behind the tokens: what the panel reads and where its key events go.
// A built-in stand-in (TokenStore) serves it here. A simulator that moves the tokens (the
// aircraft model, a link to an outside simulator) serves the slots of a TokenStore, so
// that it can take the store's place behind a running panel and scripts keep writing
// tokens into the store.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/abi.h"
#include "frame/catalogue.h"

namespace host {

// One token's current value, in the form the panel reads it. Slots live as long as
// their simulator and never move, so token records may keep a pointer to them.
struct TokenSlot {
    std::uint32_t id = 0;
    frame::Form form = frame::Form::Number;
    frame::TokenValue value{};  // for Text tokens, points into `text`
    std::string text;
};

// What the panel's modules keep of the aircraft's systems in their shared variables.
struct PanelSystems {
    bool apu_available = false;  // the APU runs and gives electric power and bleed air
    bool operator==(const PanelSystems&) const = default;
};

struct KeyEvent {
    std::uint32_t id;
    std::uint32_t value;
};

// Flight controls: the pilot's hands and feet, apart from the panel's key events. Each
// holds its value until it is set again.
enum class Control : std::uint8_t { Pitch, Roll, Yaw, PitchTrim, BrakeLeft, BrakeRight, Thrust, Steering };

struct ControlInfo {
    Control control;
    const char* name;  // as scripts and the page write it
    double low, high;  // a value outside is clamped
    const char* meaning;
};

inline constexpr std::array<ControlInfo, 8> CONTROLS{{
    {Control::Pitch, "pitch", -1, 1, "elevator: +1 full nose-up pull"},
    {Control::Roll, "roll", -1, 1, "ailerons: +1 full right"},
    {Control::Yaw, "yaw", -1, 1, "rudder: +1 full right"},
    {Control::PitchTrim, "pitch_trim", -1, 1, "pitch trim: + nose up"},
    {Control::BrakeLeft, "brake_left", 0, 1, "left wheel brake"},
    {Control::BrakeRight, "brake_right", 0, 1, "right wheel brake"},
    {Control::Thrust, "thrust", 0, 1, "both thrust levers, idle to full"},
    {Control::Steering, "steering", -1, 1, "nosewheel tiller: + right"},
}};

const ControlInfo& control_info(Control control);
std::optional<Control> control_by_name(std::string_view name);
// The names, as help texts list them: "pitch, roll, ... or steering".
std::string control_names();

class Simulator {
public:
    virtual ~Simulator() = default;
    // The slot of a token, resolved once per record; null for an id it does not serve.
    virtual const TokenSlot* slot(std::uint32_t token) = 0;
    // A key event from the panel, applied at the start of the next cycle.
    virtual void key_event(const KeyEvent& event) = 0;
    // One simulator tick: the tick token advances by exactly 1.
    virtual void advance_tick() = 0;
    // A flight control, within its range (control_info), acting from the next tick on. A
    // simulator that cannot be flown from here ignores it.
    virtual void control(Control, double) {}
    // The part of the aircraft's systems that the panel itself keeps (the APU runs its
    // start in shared variables), given by the panel before every tick.
    virtual void panel_systems(const PanelSystems&) {}
};

// The built-in stand-in: every catalogued token as a plain stored value, set from
// outside (scripts, tests); key events are not simulated, only kept in a log of the
// most recent RECEIVED_LOG_SIZE, oldest first: a panel that sends an event every cycle
// for hours stays the same size.
class TokenStore final : public Simulator {
public:
    TokenStore();

    const TokenSlot* slot(std::uint32_t token) override;
    void key_event(const KeyEvent& event) override;
    void advance_tick() override;
    // Kept, for scripts and tests to read back; nothing moves.
    void control(Control control, double value) override;
    double control(Control control) const { return controls_[static_cast<std::size_t>(control)]; }

    // Setters refuse (false) an id outside the catalogue or a value of the wrong form.
    bool set_number(std::uint32_t token, double value);
    bool set_packed(std::uint32_t token, std::uint32_t value);
    bool set_text(std::uint32_t token, std::string_view text);
    std::optional<frame::Form> form(std::uint32_t token) const;
    double number(std::uint32_t token) const;

    static constexpr std::size_t RECEIVED_LOG_SIZE = 1024;
    // The most recent key events, oldest first.
    const std::vector<KeyEvent>& received() const { return received_; }

    // The slot itself, for a simulator that moves this store's tokens; null for an id
    // outside the catalogue.
    TokenSlot* writable_slot(std::uint32_t token) { return find(token); }

private:
    TokenSlot* find(std::uint32_t token);
    std::map<std::uint32_t, TokenSlot> slots_;
    std::vector<KeyEvent> received_;
    std::array<double, CONTROLS.size()> controls_{};
};

// Catalogue look-ups for names written in scripts: a catalogue name or a number.
std::optional<std::uint32_t> token_by_name(std::string_view name);
std::optional<std::uint32_t> event_by_name(std::string_view name);
const char* event_name(std::uint32_t event);

}  // namespace host

#pragma once
// The simulator behind the tokens: what the panel reads and where its key events go.
// A built-in stand-in (TokenStore) serves it here. A simulator that moves the tokens (the
// aircraft model, a link to an outside simulator) serves the slots of a TokenStore, so
// that it can take the store's place behind a running panel and scripts keep writing
// tokens into the store.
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

struct KeyEvent {
    std::uint32_t id;
    std::uint32_t value;
};

class Simulator {
public:
    virtual ~Simulator() = default;
    // The slot of a token, resolved once per record; null for an id it does not serve.
    virtual const TokenSlot* slot(std::uint32_t token) = 0;
    // A key event from the panel, applied at the start of the next cycle.
    virtual void key_event(const KeyEvent& event) = 0;
    // One simulator tick: the tick token advances by exactly 1.
    virtual void advance_tick() = 0;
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
};

// Catalogue look-ups for names written in scripts: a catalogue name or a number.
std::optional<std::uint32_t> token_by_name(std::string_view name);
std::optional<std::uint32_t> event_by_name(std::string_view name);
const char* event_name(std::uint32_t event);

}  // namespace host

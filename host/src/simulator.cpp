/*
 * Holds the simulated state: a slot per catalogue token, the flight control positions and a
 * bounded log of key events. The constructor fills the slots from the catalogue, and the setters
 * then write a slot only if its form matches, reporting a mismatch or unknown token as false. The
 * free functions at the end turn typed names or ids into catalogue ids.
 */
#include "host/simulator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace host {

TokenStore::TokenStore() {
    for (const frame::TokenInfo& info : frame::token_catalogue) {
        TokenSlot& slot = slots_[info.id];
        slot.id = info.id;
        slot.form = info.form;
        // A text value points into the slot's own string, so it is a valid empty string before the
        // first set_text.
        if (info.form == frame::Form::Text) slot.value.text = slot.text.c_str();
    }
    // key_event erases before it appends at the limit, so its log never outgrows this reservation.
    received_.reserve(RECEIVED_LOG_SIZE);
}

void TokenStore::key_event(const KeyEvent& event) {
    // Full: the oldest goes. A contiguous log, so that received() stays a plain vector;
    // moving 8 KB per event is cheap next to a panel cycle.
    if (received_.size() == RECEIVED_LOG_SIZE) received_.erase(received_.begin());
    received_.push_back(event);
}

// The enum value serves directly as the index into FLIGHT_CONTROLS, so a reordered table would
// give a control another's limits.
static_assert(
    [] {
        for (std::size_t i = 0; i < FLIGHT_CONTROLS.size(); ++i)
            if (static_cast<std::size_t>(FLIGHT_CONTROLS[i].control) != i) return false;
        return true;
    }(),
    "FLIGHT_CONTROLS is in the order of FlightControl");

void TokenStore::control(FlightControl control, double value) {
    // std::clamp would let a NaN through, as its comparisons are all false. Infinities are dropped
    // too, not clamped, and the last position stays.
    if (!std::isfinite(value)) return;
    const FlightControlInfo& info = flight_control_info(control);
    controls_[static_cast<std::size_t>(control)] = std::clamp(value, info.low, info.high);
}

const FlightControlInfo& flight_control_info(FlightControl control) {
    return FLIGHT_CONTROLS[static_cast<std::size_t>(control)];
}

std::optional<FlightControl> flight_control_by_name(std::string_view name) {
    for (const FlightControlInfo& c : FLIGHT_CONTROLS)
        if (name == c.name) return c.control;
    return std::nullopt;
}

// Joins the names for a message: three would read "a, b or c".
std::string flight_control_names() {
    std::string names;
    for (std::size_t i = 0; i < FLIGHT_CONTROLS.size(); ++i)
        names += (i == 0 ? "" : i + 1 == FLIGHT_CONTROLS.size() ? " or " : ", ") + std::string(FLIGHT_CONTROLS[i].name);
    return names;
}

TokenSlot* TokenStore::find(std::uint32_t token) {
    auto it = slots_.find(token);
    return it == slots_.end() ? nullptr : &it->second;
}

const TokenSlot* TokenStore::slot(std::uint32_t token) { return find(token); }

void TokenStore::advance_tick() {
    TokenSlot& tick = slots_[frame::tok::TICK];
    tick.value.number += 1.0;
}

bool TokenStore::set_number(std::uint32_t token, double value) {
    TokenSlot* slot = find(token);
    if (!slot || slot->form != frame::Form::Number) return false;
    slot->value.number = value;
    return true;
}

bool TokenStore::set_packed(std::uint32_t token, std::uint32_t value) {
    TokenSlot* slot = find(token);
    if (!slot || slot->form != frame::Form::Packed) return false;
    // The whole value is reset first, so that nothing of the previous one carries over.
    slot->value = frame::TokenValue{};
    slot->value.packed = value;
    return true;
}

bool TokenStore::set_text(std::uint32_t token, std::string_view text) {
    TokenSlot* slot = find(token);
    if (!slot || slot->form != frame::Form::Text) return false;
    slot->text.assign(text);
    // The assignment may have moved the string's buffer, so the pointer is taken again; one read
    // earlier may dangle.
    slot->value.text = slot->text.c_str();
    return true;
}

std::optional<frame::Form> TokenStore::form(std::uint32_t token) const {
    auto it = slots_.find(token);
    if (it == slots_.end()) return std::nullopt;
    return it->second.form;
}

// Gives 0.0 for an unknown token or another form as well as for a true zero; form() tells them
// apart.
double TokenStore::number(std::uint32_t token) const {
    auto it = slots_.find(token);
    return it == slots_.end() || it->second.form != frame::Form::Number ? 0.0 : it->second.value.number;
}

namespace {

// Reads decimal, or hexadecimal after 0x: "0x1F" gives 31. The whole text must be digits that fit
// 32 bits, so "12a", a bare "0x" and "4294967296" give nothing.
std::optional<std::uint32_t> parse_id(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint32_t id = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id, base);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return id;
}

template <class Catalogue>
std::optional<std::uint32_t> by_name(const Catalogue& catalogue, std::string_view name) {
    // Text that parses as a number is taken as an id only: if the catalogue lacks it, names are
    // not tried.
    if (auto id = parse_id(name)) {
        for (const auto& entry : catalogue)
            if (entry.id == *id) return id;
        return std::nullopt;
    }
    for (const auto& entry : catalogue)
        if (name == entry.name) return entry.id;
    return std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> token_by_name(std::string_view name) { return by_name(frame::token_catalogue, name); }

std::optional<std::uint32_t> event_by_name(std::string_view name) { return by_name(frame::event_catalogue, name); }

// Returns null for an id outside the catalogue, so check before printing.
const char* event_name(std::uint32_t event) {
    for (const frame::EventInfo& entry : frame::event_catalogue)
        if (entry.id == event) return entry.name;
    return nullptr;
}

}  // namespace host

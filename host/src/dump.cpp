/*
 * Writes the state of a panel to a stream as one JSON object: the cycle count, shared variables,
 * sent events, played sounds, and the elements of its gauges. write_json drives a single
 * JsonWriter from top to bottom, so the order of its calls is the layout of the output. The helper
 * for an element adds one object to the array that write_json has opened.
 */
#include "host/dump.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "host/json.h"
#include "host/kinds.h"
#include "host/text_fit.h"

namespace host {
namespace {

// The buffer has room to spare: a prefix of 2, at most 16 digits and the closing zero make 19
// characters.
std::string hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

const char* call_name(SoundCall call) {
    switch (call) {
        case SoundCall::Play: return "play";
        case SoundCall::Stop: return "stop";
        case SoundCall::Terminate: return "terminate";
        case SoundCall::System: return "system";
    }
    return "?";
}

// Events and sounds that carry no gauge are listed under the module name "host".
std::string_view gauge_name(const Gauge* gauge) { return gauge ? std::string_view(gauge->name()) : "host"; }

void element(JsonWriter& json, const Gauge& gauge, std::size_t i, const Renderer* renderer) {
    const frame::ElementHeader& e = *gauge.elements()[i];
    const ElementState& state = gauge.states()[i];
    json.line().begin_object().key("index").integer(i).key("kind").string(kind_name(e.kind)).key("image");
    // A negative image means that the element shows none, which is written as null.
    if (state.image < 0)
        json.null();
    else
        json.string(hex(static_cast<std::uint64_t>(state.image)));
    // Both flags come from the element's own record as it stands now, not from the evaluated
    // state.
    json.key("hidden").boolean((e.image_flags & frame::IMAGE_FLAG_HIDDEN) != 0);
    json.key("bright").boolean((e.image_flags & frame::IMAGE_FLAG_BRIGHT) != 0);
    const KindRow* kind = kind_row(e.kind);
    // Only as many values as the kind has axes are written; an unknown kind gets an empty array.
    const std::size_t axes = kind ? kind->axes : 0;
    json.key("values").begin_array();
    for (std::size_t a = 0; a < axes; ++a) json.number(state.values[a]);
    json.end_array();
    if (e.kind == frame::KIND_STRING) {
        json.key("text").string(gauge.text(i));
        // The ink box needs a renderer to measure with. Without one, or when no box results, the
        // key is left out.
        if (const std::optional<Box> ink = renderer ? text_ink(*renderer, gauge, i) : std::nullopt)
            json.key("ink").begin_array().number(ink->x0).number(ink->y0).number(ink->x1).number(ink->y1).end_array();
    }
    json.end_object();
}

}  // namespace

// A non-null `only` narrows just the gauge list; events, sounds and shared variables still cover
// the whole panel.
void write_json(std::ostream& out, const Panel& panel, const Gauge* only, const Renderer* renderer) {
    JsonWriter json(JsonWriter::Style::Spaced);
    // The cycle count, and the tick token as the modules read it: the two part when a
    // script or a simulator sets the token.
    json.begin_object().line().key("tick").integer(panel.cycles()).key("tick_token");
    // A simulator without a slot for the token gives null, which differs from a token that reads
    // 0.
    if (const TokenSlot* tick = panel.simulator().slot(frame::tok::TICK))
        json.number(tick->value.number);
    else
        json.null();
    json.line().key("shared").begin_object();
    for (const SharedVariable& v : panel.shared()) json.key(v.name).integer(*v.storage);
    json.end_object().line().key("events").begin_array();
    for (const SentEvent& e : panel.events()) {
        json.line().begin_object().key("module").string(gauge_name(e.gauge)).key("event").string(hex(e.id));
        if (const char* name = event_name(e.id)) json.key("name").string(name);
        json.key("value").integer(e.value).end_object();
    }
    json.end_array().line().key("sounds").begin_array();
    for (const PlayedSound& s : panel.sounds()) {
        json.line().begin_object().key("module").string(gauge_name(s.gauge));
        json.key("call").string(call_name(s.call)).key("file").string(s.file.data()).end_object();
    }
    json.end_array().line().key("gauges").begin_array();
    for (const auto& g : panel.gauges()) {
        if (only && g.get() != only) continue;
        json.line().begin_object().key("name").string(g->name()).key("elements").begin_array();
        for (std::size_t i = 0; i < g->elements().size(); ++i) element(json, *g, i, renderer);
        json.end_array().end_object();
    }
    out << json.end_array().end_object().str() << '\n';
}

}  // namespace host

#include "host/dump.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "host/kinds.h"
#include "host/utf8.h"

namespace host {
namespace {

// A JSON string: UTF-8 (bytes that are not show as U+FFFD), control characters escaped.
void string(std::ostream& out, std::string_view text) {
    out << '"';
    for (const char c : to_utf8(text)) {
        switch (c) {
            case '"': out << "\\\""; break;
            case '\\': out << "\\\\"; break;
            case '\n': out << "\\n"; break;
            case '\t': out << "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out << escaped;
                } else {
                    out << c;
                }
        }
    }
    out << '"';
}

void number(std::ostream& out, double value) {
    if (!std::isfinite(value)) {
        out << "null";
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    out << text;
}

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

std::string_view gauge_name(const Gauge* gauge) { return gauge ? std::string_view(gauge->name()) : "host"; }

void element(std::ostream& out, const Gauge& gauge, std::size_t i) {
    const frame::ElementHeader& e = *gauge.elements()[i];
    const ElementState& state = gauge.states()[i];
    out << "{\"index\": " << i << ", \"kind\": ";
    string(out, kind_name(e.kind));
    out << ", \"image\": ";
    if (state.image < 0)
        out << "null";
    else
        string(out, hex(static_cast<std::uint64_t>(state.image)));
    out << ", \"hidden\": " << ((e.image_flags & frame::IMAGE_FLAG_HIDDEN) ? "true" : "false")
        << ", \"bright\": " << ((e.image_flags & frame::IMAGE_FLAG_BRIGHT) ? "true" : "false");
    const KindRow* kind = kind_row(e.kind);
    const std::size_t axes = kind ? kind->axes : 0;
    out << ", \"values\": [";
    for (std::size_t a = 0; a < axes; ++a) {
        if (a) out << ", ";
        number(out, state.values[a]);
    }
    out << "]";
    if (e.kind == frame::KIND_STRING) {
        out << ", \"text\": ";
        string(out, gauge.text(i));
    }
    out << "}";
}

}  // namespace

void write_json(std::ostream& out, const Panel& panel, const Gauge* only) {
    // The cycle count, and the tick token as the modules read it: the two part when a
    // script or a simulator sets the token.
    out << "{\n  \"tick\": ";
    number(out, static_cast<double>(panel.cycles()));
    out << ", \"tick_token\": ";
    const TokenSlot* tick = panel.simulator().slot(frame::tok::TICK);
    if (tick)
        number(out, tick->value.number);
    else
        out << "null";
    out << ",\n  \"shared\": {";
    bool first = true;
    for (const SharedVariable& v : panel.shared()) {
        out << (first ? "" : ", ");
        first = false;
        string(out, v.name);
        out << ": " << *v.storage;
    }
    out << "},\n  \"events\": [";
    first = true;
    for (const SentEvent& e : panel.events()) {
        out << (first ? "\n    " : ",\n    ") << "{\"module\": ";
        first = false;
        string(out, gauge_name(e.gauge));
        out << ", \"event\": ";
        string(out, hex(e.id));
        if (const char* name = event_name(e.id)) {
            out << ", \"name\": ";
            string(out, name);
        }
        out << ", \"value\": " << e.value << "}";
    }
    out << (first ? "" : "\n  ") << "],\n  \"sounds\": [";
    first = true;
    for (const PlayedSound& s : panel.sounds()) {
        out << (first ? "\n    " : ",\n    ") << "{\"module\": ";
        first = false;
        string(out, gauge_name(s.gauge));
        out << ", \"call\": ";
        string(out, call_name(s.call));
        out << ", \"file\": ";
        string(out, s.file.data());
        out << "}";
    }
    out << (first ? "" : "\n  ") << "],\n  \"gauges\": [";
    first = true;
    for (const auto& g : panel.gauges()) {
        if (only && g.get() != only) continue;
        out << (first ? "\n    " : ",\n    ") << "{\"name\": ";
        first = false;
        string(out, g->name());
        out << ", \"elements\": [";
        for (std::size_t i = 0; i < g->elements().size(); ++i) {
            out << (i ? ",\n      " : "\n      ");
            element(out, *g, i);
        }
        out << "\n    ]}";
    }
    out << (first ? "" : "\n  ") << "]\n}\n";
}

}  // namespace host

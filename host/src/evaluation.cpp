/*
 * Evaluates the elements of a gauge for one cycle and records which of them now show something
 * different. For each element the tokens are refreshed first, then the axis callbacks run, and
 * then the image is chosen from their values. Changed elements are stamped with a new revision
 * number, which becomes the gauge's own if there was a change. Texts that depend on a changed
 * element get the same stamp afterwards, so comparing revisions is enough to tell what to draw
 * again.
 */
#include "host/evaluation.h"

#include <algorithm>
#include <cstring>

#include "host/conventions.h"
#include "host/gauge.h"
#include "host/kinds.h"
#include "host/simulator.h"

namespace host {
namespace {

// An axis without a callback has a null member pointer and yields 0.
template <class Record>
double call(Axis<Record> axis, Record& record) {
    return record.*axis ? (record.*axis)(&record) : 0.0;
}

}  // namespace

// The slot is looked up once and then kept in var.pointer, so it must stay at its address for as
// long as the variable is refreshed. The value before this refresh moves to `previous`.
void refresh_token(frame::TokenVar& var, Simulator& simulator) {
    auto* slot = static_cast<const TokenSlot*>(var.pointer);
    if (!slot) {
        slot = simulator.slot(var.id);
        // An unknown token reads as zero. Its pointer stays null, so the lookup is repeated at the
        // next refresh and picks up a token that appears later.
        if (!slot) {
            var.previous = var.value;
            var.value = {};
            return;
        }
        var.pointer = slot;
        var.type = static_cast<std::uint32_t>(slot->form);
    }
    var.previous = var.value;
    var.value = slot->value;
}

void ElementEvaluator::evaluate(Gauge& gauge, Simulator& simulator) const {
    auto refresh = [&simulator](frame::TokenVar& var) {
        if (var.id != frame::TOKEN_NONE) refresh_token(var, simulator);
    };
    // One above the current revision, and stored in the gauge only if an element changed; a cycle
    // without changes leaves the number as it was.
    const std::uint64_t revision = gauge.revision_ + 1;
    bool changed = false;
    for (std::size_t i = 0; i < gauge.elements_.size(); ++i) {
        frame::ElementHeader* e = gauge.elements_[i];
        ElementState& state = gauge.states_[i];
        // A copy, because the state is overwritten in place below and differs() needs the old one.
        const ElementState before = state;
        state.values = {};
        state.image = e->resource_id;
        Shows shows = Shows::ImageAndValues;  // of a kind the loader would have refused
        visit_kind(*e, [&](auto kind, auto& record) {
            using Kind = decltype(kind);
            // The order matters: callbacks read the refreshed tokens through the record, and the
            // image depends on the values they return.
            for (frame::TokenVar* slot : Kind::slots(record)) refresh(*slot);
            for (std::size_t axis = 0; const auto callback : Kind::axes) state.values[axis++] = call(callback, record);
            state.image = Kind::image(record, state.values);
            shows = Kind::shows;
        });
        // An image that the gauge does not hold becomes -1, the mark for no image.
        if (state.image >= 0 && !gauge.images_.holds(static_cast<std::uint32_t>(state.image))) state.image = -1;
        state.flags = e->image_flags & (frame::IMAGE_FLAG_HIDDEN | frame::IMAGE_FLAG_BRIGHT);
        if (differs(gauge, i, before, shows)) {
            state.revision = revision;
            changed = true;
        }
    }
    if (!changed) return;
    gauge.revision_ = revision;
    // A text's size follows from the images that may hide it and the texts beside it, shown
    // or hidden, bare or hidden in turn by their images (host/text_fit.h): when one of those
    // changed, the text may be drawn at another size. Covers first, so that the texts beside
    // it know.
    auto changed_now = [&](std::uint32_t k) { return gauge.states_[k].revision == revision; };
    for (const auto depends_on : {&Gauge::text_covers, &Gauge::text_neighbours})
        for (std::size_t i = 0; i < gauge.elements_.size(); ++i) {
            ElementState& state = gauge.states_[i];
            if (state.revision != revision && std::ranges::any_of((gauge.*depends_on)(i), changed_now))
                state.revision = revision;
        }
}

// Also brings the remembered text up to date, and does so before the hidden test, so that text
// written while hidden is not reported late. Showing the element again changes its flags, which
// counts as a change by itself.
bool ElementEvaluator::differs(Gauge& gauge, std::size_t index, const ElementState& before, Shows shows) {
    const ElementState& now = gauge.states_[index];
    bool text_changed = false;
    if (shows == Shows::Text) {
        const char* text = gauge.text_buffers_.data() + index * TEXT_BUFFER_SIZE;
        char* last = gauge.evaluated_text_.data() + index * TEXT_BUFFER_SIZE;
        // The comparison ends at the closing zero, so leftover bytes behind it do not count as a
        // change.
        if (std::strncmp(text, last, TEXT_BUFFER_SIZE) != 0) {
            std::memcpy(last, text, TEXT_BUFFER_SIZE);
            text_changed = true;
        }
    }
    if (before.flags != now.flags) return true;
    if (now.flags & frame::IMAGE_FLAG_HIDDEN) return false;  // hidden before and now: nothing shows
    switch (shows) {
        case Shows::Text: return text_changed;
        case Shows::Image: return before.image != now.image;
        // The values are compared byte by byte, so a NaN that stays the same counts as unchanged,
        // which == would not give.
        case Shows::ImageAndValues:
            return before.image != now.image || std::memcmp(&before.values, &now.values, sizeof now.values) != 0;
    }
    return true;
}

}  // namespace host

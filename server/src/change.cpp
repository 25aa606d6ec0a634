/*
 * Reduces what a gauge currently shows to 64 bits, taking the visible state of its elements in
 * order, so that two fingerprints can be compared in place of two pictures.
 */
#include "server/change.h"

#include <cstring>

#include "host/kinds.h"

namespace server {
namespace {

// FNV-1a, 64 bits.
struct Hash {
    std::uint64_t value = 0xcbf29ce484222325ull;
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 0x100000001b3ull;
    }
    template <class T>
    void add(const T& v) {
        // Takes the object's raw bytes, so a type with padding or pointers could hash differently
        // for equal values.
        bytes(&v, sizeof v);
    }
};

}  // namespace

std::uint64_t fingerprint(const host::Gauge& gauge) {
    Hash h;
    const auto& elements = gauge.elements();
    const auto& states = gauge.states();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const frame::ElementHeader& e = *elements[i];
        const std::uint32_t flags = e.image_flags & (frame::IMAGE_FLAG_HIDDEN | frame::IMAGE_FLAG_BRIGHT);
        // Goes in before the skip below, so hiding an element counts as a change.
        h.add(flags);
        if (flags & frame::IMAGE_FLAG_HIDDEN) continue;  // drawn nowhere, whatever it holds
        h.add(states[i].image);
        h.add(states[i].values);
        host::visit_kind(e, [&](auto kind, const auto& record) {
            if constexpr (decltype(kind)::shows == host::Shows::Text) {
                h.add(record.text_colour);
                const std::string_view text = gauge.text(i);
                // The length goes in ahead of the characters and marks where the text ends among
                // the hashed bytes.
                h.add(text.size());
                h.bytes(text.data(), text.size());
            }
        });
    }
    return h.value;
}

}  // namespace server

// The live cockpit's command parser on any message a page could send: a command whose
// numbers are finite and within their ranges, or nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "server/protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto command = server::parse_command(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!command) return 0;
    if (const auto* v = std::get_if<server::command::View>(&*command))
        if (!(v->width >= 1 && v->width <= server::MAX_VIEW_SIDE && v->height >= 1 &&
              v->height <= server::MAX_VIEW_SIDE && v->ratio > 0 && v->ratio <= server::MAX_PIXEL_RATIO))
            std::abort();
    if (const auto* d = std::get_if<server::command::Down>(&*command))
        if (!std::isfinite(d->x) || !std::isfinite(d->y)) std::abort();
    if (const auto* m = std::get_if<server::command::Move>(&*command))
        if (!std::isfinite(m->x) || !std::isfinite(m->y)) std::abort();
    if (const auto* w = std::get_if<server::command::Wheel>(&*command))
        if (!std::isfinite(w->x) || !std::isfinite(w->y) || std::abs(w->notches) > 10) std::abort();
    return 0;
}

#pragma once
// The size a size-0 string element is drawn at, and where its glyphs land. The rule is
// written in host/renderer.h; these are its numbers and its two calls.
#include <optional>
#include <string_view>

#include "host/panel.h"
#include "host/renderer.h"

namespace host {

// Capital height, as a share of the box height, of text that has all the room it wants.
inline constexpr double TEXT_CAP_SHARE = 0.55;
// Smallest size drawn, gauge pixels: capitals about 4 pixels tall at scale 1.
inline constexpr double TEXT_MIN_SIZE = 6.0;
// Sizes are whole multiples of this, gauge pixels.
inline constexpr double TEXT_SIZE_STEP = 0.25;

// The size, in gauge pixels, that string element `index` is drawn at with `text` (its text
// as the renderer draws it, UTF-8), with the other elements as last evaluated. A size the
// element declares is its own.
double text_size(const Renderer& renderer, const Gauge& gauge, std::size_t index, std::string_view text);

// The box, gauge pixels, that string element `index` covers with ink as last evaluated:
// Cairo's extents of its text at the size it is drawn at, within its box. None for
// another kind, a hidden element, a text that draws no ink there, or one that an opaque
// image drawn after it hides.
std::optional<Box> text_ink(const Renderer& renderer, const Gauge& gauge, std::size_t index);

}  // namespace host

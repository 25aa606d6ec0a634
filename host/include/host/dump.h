#pragma once
// The panel's state as JSON: the cycle count ("tick") and the tick token as the modules
// read it ("tick_token"), every shared variable, the events and sounds since the last
// cycle began, and each gauge's evaluated elements. With a renderer, each string element
// that draws ink also has "ink": [x0, y0, x1, y1], the box its glyphs cover as that
// renderer draws them, in gauge pixels, within the element's box (host/text_fit.h).
#include <ostream>

#include "host/panel.h"
#include "host/renderer.h"

namespace host {

// `only` limits the gauges to one; null writes them all.
void write_json(std::ostream& out, const Panel& panel, const Gauge* only = nullptr, const Renderer* renderer = nullptr);

}  // namespace host

#pragma once
// The panel's state as JSON: the cycle count ("tick") and the tick token as the modules
// read it ("tick_token"), every shared variable, the events and sounds since the last
// cycle began, and each gauge's evaluated elements.
#include <ostream>

#include "host/panel.h"

namespace host {

// `only` limits the gauges to one; null writes them all.
void write_json(std::ostream& out, const Panel& panel, const Gauge* only = nullptr);

}  // namespace host

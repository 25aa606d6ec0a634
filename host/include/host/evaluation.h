#pragma once
// Element evaluation, after a gauge's draw service call: each element of its chain in
// order has its own token slots refreshed and its callbacks called, as its kind says
// (host/kinds.h), and what it shows is recorded in its ElementState; when that changed,
// the gauge's revision grows. Allocates nothing.
#include <cstddef>

#include "frame/abi.h"

namespace host {

class Gauge;
class Simulator;
struct ElementState;
enum class Shows;

// Writes the token's present value into its record and the last one into `previous`,
// from the slot the simulator serves for it (resolved on the first refresh and kept; 0
// for a token the simulator does not serve). The service table's refresh does the same
// for the modules.
void refresh_token(frame::TokenVar& var, Simulator& simulator);

class ElementEvaluator {
public:
    // Evaluates the gauge's chain on the simulator's tokens; the caller has marked the
    // gauge as the one being called. The records' token slots were found writable at load.
    void evaluate(Gauge& gauge, Simulator& simulator) const;

private:
    // Whether the element's evaluation changed what it shows (keeps its text for the next).
    static bool differs(Gauge& gauge, std::size_t index, const ElementState& before, Shows shows);
};

}  // namespace host

#pragma once
// Element evaluation, after a gauge's draw service call: each element of its chain in
// order has its own token slots refreshed and its callbacks called, as its kind says
// (host/kinds.h), and what it shows is recorded in its ElementState; when that changed,
// the gauge's revision grows. Allocates nothing.
#include <cstddef>

#include "frame/abi.h"

namespace host {

class Gauge;
struct ElementState;

class ElementEvaluator {
public:
    // `refresh` refreshes a token slot: the service table's entry, which the modules call.
    explicit ElementEvaluator(frame::RefreshTokenVar refresh) : refresh_(refresh) {}

    // Evaluates the gauge's chain; the caller has marked the gauge as the one being called.
    void evaluate(Gauge& gauge) const;

private:
    // Whether the element's evaluation changed what it shows (keeps its text for the next).
    static bool differs(Gauge& gauge, std::size_t index, const ElementState& before);

    frame::RefreshTokenVar refresh_;
};

}  // namespace host

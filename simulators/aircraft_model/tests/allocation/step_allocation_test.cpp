// The model's events and steps allocate nothing, so a panel cycle with the model behind
// the tokens allocates nothing either. Counted over operator new in a program of its own.
#include <gtest/gtest.h>

#include "aircraft_model/aircraft_model.h"
#include "allocations.h"
#include "frame/catalogue.h"

namespace {

TEST(StepAllocation, EventsWritesAndStepsAllocateNothing) {
    ASSERT_EQ(panel_test::allocations_in(panel_test::allocate_once), 1u) << "the count is live";

    for (const char* state : {"cold-and-dark", "cruise"}) {
        host::TokenStore tokens;
        aircraft_model::AircraftModel model(tokens, state);
        const std::size_t allocated = panel_test::allocations_in([&] {
            for (std::size_t i = 0; i < 2000; ++i) {
                model.key_event({frame::event_catalogue[i % std::size(frame::event_catalogue)].id, 0});
                if (i % 7 == 0) tokens.set_number(frame::tok::N2_ENG1, static_cast<double>(i % 100));
                model.advance_tick();
            }
        });
        EXPECT_EQ(allocated, 0u) << state;
    }
}

}  // namespace

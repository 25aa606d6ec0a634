// The model's events and steps allocate nothing, so a panel cycle with the model behind
// the tokens allocates nothing either. Counted over operator new in a program of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "aircraft_model/aircraft_model.h"
#include "frame/catalogue.h"

namespace {
bool counting = false;
std::size_t allocations = 0;
}  // namespace

// The replacements pair malloc with free; the compiler cannot see that they belong
// together.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

TEST(StepAllocation, EventsWritesAndStepsAllocateNothing) {
    counting = true;
    int* probe = new int(1);  // the count is live
    asm volatile("" : : "g"(probe) : "memory");
    delete probe;
    counting = false;
    ASSERT_EQ(allocations, 1u);

    for (const char* state : {"cold-and-dark", "cruise"}) {
        host::TokenStore tokens;
        aircraft_model::AircraftModel model(tokens, state);
        allocations = 0;
        counting = true;
        for (int i = 0; i < 2000; ++i) {
            const frame::EventInfo& e = frame::event_catalogue[static_cast<std::size_t>(i) % std::size(frame::event_catalogue)];
            model.key_event({e.id, 0});
            if (i % 7 == 0) tokens.set_number(frame::tok::N2_ENG1, i % 100);
            model.advance_tick();
        }
        counting = false;
        EXPECT_EQ(allocations, 0u) << state;
    }
}

}  // namespace

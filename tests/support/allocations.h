#pragma once
// Counts what operator new allocates, for the tests that show a path allocates nothing.
// allocations.cpp replaces the program's operator new, so a program that links it holds
// those tests alone.
#include <cstddef>
#include <utility>

namespace panel_test {

// Starts counting from zero, or stops.
void count_allocations(bool on);
std::size_t allocations_counted();

// Allocates once in a way the compiler cannot leave out: counted, it shows that the count
// is live.
void allocate_once();

// The allocations made while `run` runs.
template <class F>
std::size_t allocations_in(F&& run) {
    count_allocations(true);
    std::forward<F>(run)();
    count_allocations(false);
    return allocations_counted();
}

}  // namespace panel_test

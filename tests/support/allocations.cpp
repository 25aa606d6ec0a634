// The counting operator new; see allocations.h.
#include "allocations.h"

#include <cstdlib>
#include <new>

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

namespace panel_test {

void count_allocations(bool on) {
    if (on) allocations = 0;
    counting = on;
}

std::size_t allocations_counted() { return allocations; }

void allocate_once() {
    int* p = new int(1);
    asm volatile("" : : "g"(p) : "memory");
    delete p;
}

}  // namespace panel_test

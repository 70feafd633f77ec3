#pragma once
// Counts heap allocations of the whole program: an executable that links the
// fc_counting_allocator object library replaces the global operator new and
// delete. Tests and benchmarks use it to show that a per-frame path allocates
// nothing; the game itself reports the count per frame under --bench-frames.
#include <cstdint>

namespace fc::testing {

// Allocations made so far by operator new in this program.
uint64_t allocationCount();

}  // namespace fc::testing

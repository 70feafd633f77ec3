#pragma once
// Counts heap allocations of the whole program: a benchmark linking
// counting_allocator.cpp replaces the global operator new and delete.
#include <cstdint>

namespace fc::bench {

// Allocations made so far by operator new in this program.
uint64_t allocationCount();

}  // namespace fc::bench

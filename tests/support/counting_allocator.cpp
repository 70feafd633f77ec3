/*
 * Backs the global operator new forms below with malloc and one shared atomic count, and their
 * deletes with free, which leaves the count as it is.
 */
#include "support/counting_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace fc::testing {
namespace {

// Being function-local, the count is ready even when another file's static initialiser allocates
// first.
std::atomic<uint64_t>& counter() {
  static std::atomic<uint64_t> count{0};
  return count;
}

void* allocate(std::size_t size) {
  // Counted before malloc, so a failed attempt counts too.
  counter().fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would pass for failure, so 0 bytes become 1.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

uint64_t allocationCount() { return counter().load(std::memory_order_relaxed); }

}  // namespace fc::testing

void* operator new(std::size_t size) { return fc::testing::allocate(size); }
void* operator new[](std::size_t size) { return fc::testing::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // An exception leaving this noexcept form would end the program.
  try {
    return fc::testing::allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

// The look step runs every frame while the pad is held; it must not allocate.
// This binary counts every operator new to check that.
#include <atomic>
#include <cstdlib>
#include <new>

#include "input/joystick_fixture.h"

namespace {
std::atomic<long> allocations{0};
}

// Every replaceable form that the library might pair with another, so that
// allocation and release always match.
void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace fc::testing {
namespace {

TEST(AllocationCounter, SeesAllocations) {
  const long before = allocations.load();
  auto* p = new int(3);
  delete p;
  EXPECT_EQ(allocations.load(), before + 1);
}

TEST_F(JoystickTest, LookStepAllocatesNothing) {
  holdAt({120, -30});
  ctx.frames(2);  // let the engine settle its own buffers
  joystick->update();
  const long before = allocations.load();
  for (int i = 0; i < 1000; ++i) joystick->update();
  EXPECT_EQ(allocations.load(), before);
  EXPECT_NE(joystick->yRotation, 0.0f);
}

}  // namespace
}  // namespace fc::testing

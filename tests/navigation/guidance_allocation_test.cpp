// Once a route is planned, following it runs every frame; it must not
// allocate. This binary counts every operator new to check that.
#include <atomic>
#include <cstdlib>
#include <new>

#include "navigation/guidance_fixture.h"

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

TEST(GuidanceAllocation, FollowingAPlannedRouteAllocatesNothing) {
  GuidanceHarness h(smallGrid(), smallGridBays(), {0.0f, 0.0f, 0.0f});
  h.guidance.setDestination(1);  // east along z = 0 to x = 200, then north
  const long before = allocations.load();
  float distance = 0.0f;
  for (float x = 0.0f; x <= 200.0f; x += 0.5f) {
    h.vehicle.transform().setPosition({x, 0.0f, 0.0f});
    h.guidance.update();
    distance += h.guidance.remainingDistance() + static_cast<float>(h.guidance.remainingRoute().size());
  }
  EXPECT_EQ(allocations.load(), before);
  EXPECT_GT(distance, 0.0f);
  EXPECT_EQ(h.guidance.nextWaypoint(), (Vec3{200.0f, 0.0f, 50.0f}));
  EXPECT_EQ(h.guidance.route().replans, 0);
}

}  // namespace
}  // namespace fc::testing

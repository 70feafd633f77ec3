// Once a route is planned, following it runs every frame; it must not
// allocate. This binary counts every operator new to check that.
#include "navigation/guidance_fixture.h"
#include "support/counting_allocator.h"

namespace fc::testing {
namespace {

TEST(AllocationCounter, SeesAllocations) {
  // A direct call: the compiler may leave out a new-expression, not this.
  const uint64_t before = allocationCount();
  void* p = ::operator new(sizeof(int));
  ::operator delete(p);
  EXPECT_EQ(allocationCount(), before + 1);
}

TEST(GuidanceAllocation, FollowingAPlannedRouteAllocatesNothing) {
  GuidanceHarness h(smallGrid(), smallGridBays(), {0.0f, 0.0f, 0.0f});
  h.guidance.setDestination(1);  // east along z = 0 to x = 200, then north
  const uint64_t before = allocationCount();
  float distance = 0.0f;
  for (float x = 0.0f; x <= 200.0f; x += 0.5f) {
    h.vehicle.transform().setPosition({x, 0.0f, 0.0f});
    h.guidance.update();
    distance += h.guidance.remainingDistance() + static_cast<float>(h.guidance.remainingRoute().size());
  }
  EXPECT_EQ(allocationCount(), before);
  EXPECT_GT(distance, 0.0f);
  EXPECT_EQ(h.guidance.nextWaypoint(), (Vec3{200.0f, 0.0f, 50.0f}));
  EXPECT_EQ(h.guidance.route().replans, 0);
}

}  // namespace
}  // namespace fc::testing

// Once a route is planned, following it runs every frame; it must not
// allocate. This binary counts every operator new to check that.
#include <memory>
#include <vector>

#include "navigation/guidance_fixture.h"
#include "sdk/navigation/guidance_cue.h"
#include "sdk/navigation/minimap.h"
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

// Wrong turns are planned round while driving, and a new destination is
// planned at once: the provider's storage, sized for the graph when it was
// made, holds every route, so none of it allocates either.
TEST(GuidanceAllocation, PlanningAgainAfterWrongTurnsAllocatesNothing) {
  GuidanceHarness h(smallGrid(), smallGridBays(), {0.0f, 0.0f, 0.0f});
  h.ctx.frames(1);
  const uint64_t before = allocationCount();
  h.guidance.setDestination(1);  // east, then north up x = 200
  float distance = 0.0f;
  const auto driveTo = [&](Vec3 p) {
    h.vehicle.transform().setPosition(p);
    h.guidance.update();
    distance += h.guidance.remainingDistance();
  };
  for (float x = 0.0f; x <= 100.0f; x += 1.0f) driveTo({x, 0.0f, 0.0f});
  for (float z = 1.0f; z <= 35.0f; z += 1.0f) driveTo({100.0f, 0.0f, z});   // sent back to the route
  for (float z = 36.0f; z <= 200.0f; z += 1.0f) driveTo({100.0f, 0.0f, z});  // on north: a fresh way
  const int replans = h.guidance.route().replans;
  h.guidance.setDestination(2);
  for (float x = 100.0f; x >= 0.0f; x -= 1.0f) driveTo({x, 0.0f, 200.0f});  // the wrong way again
  EXPECT_EQ(allocationCount(), before);
  EXPECT_GE(replans, 2);
  EXPECT_GE(h.guidance.route().replans, 1);
  EXPECT_TRUE(h.guidance.hasRoute());
  EXPECT_GT(distance, 0.0f);
}

// What the window draws each frame of the drive: the cue and the minimap
// around the vehicle, from a map of the small grid's roads and blocks. Once
// the first frame has sized the minimap's storage, nothing is allocated.
TEST(GuidanceAllocation, TheCueAndTheMinimapAllocateNothingOnceRunning) {
  auto map = std::make_shared<NavigationMap>();
  for (float c : {0.0f, 100.0f, 200.0f}) {
    map->roads.push_back({{0.0f, c}, {200.0f, c}, 12.0f});
    map->roads.push_back({{c, 0.0f}, {c, 200.0f}, 12.0f});
  }
  for (float x : {50.0f, 150.0f})
    for (float z : {50.0f, 150.0f}) map->areas.push_back({NavigationMap::AreaKind::Building, {x, z}, {40, 40}, 0});
  map->places.push_back({NavigationMap::PlaceKind::FuelStation, {100.0f, 50.0f}});
  nav::Minimap minimap(map);
  nav::MinimapFrame frame;

  GuidanceHarness h(smallGrid(), smallGridBays(), {0.0f, 0.0f, 0.0f});
  h.guidance.setDestination(1);
  const auto draw = [&](float x) {
    h.vehicle.transform().setPosition({x, 0.0f, 0.0f});
    h.guidance.update();
    const RouteView route = h.guidance.route();
    const nav::GuidanceCue cue = nav::guidanceCue(route, {1.0f, 0.0f});
    nav::MinimapView view;
    view.centre = {x, 0.0f};
    view.vehicleHeading = 1.5708f;
    minimap.frame(view, route.remaining, route.destination, frame);
    return cue.distance + static_cast<float>(frame.areas.size() + frame.roads.size() + cue.instruction.view().size());
  };
  // The first frame, with everything in sight and the whole route ahead,
  // sizes the storage.
  float sum = draw(0.0f);
  const uint64_t before = allocationCount();
  for (float x = 0.5f; x <= 200.0f; x += 0.5f) sum += draw(x);
  EXPECT_EQ(allocationCount(), before);
  EXPECT_EQ(h.guidance.route().replans, 0);
  EXPECT_GT(sum, 0.0f);
}

}  // namespace
}  // namespace fc::testing

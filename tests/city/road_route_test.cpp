// Following a route: the waypoint ahead, what is left to draw and to drive.
#include "sdk/navigation/road_route.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace fc::nav {
namespace {

// An L-shaped route: 100 m east, then 50 m north.
RoadRoute lRoute() { return RoadRoute({{0, 0}, {100, 0}, {100, 50}}, 5.0f); }

TEST(RoadRoute, PointsAtTheWaypointAheadAndAdvancesWithinReach) {
  struct Step {
    Vec2 position;
    size_t nextIndex;
    bool arrived;
  };
  // Driven in order along one route.
  const Step steps[] = {
      {{-20, 0}, 0, false},   // not there yet
      {{-4, 1}, 1, false},    // within 5 m of the first waypoint
      {{50, 2}, 1, false},    // on the way
      {{90, 0}, 1, false},    // 10 m short of the corner
      {{97, 3}, 2, false},    // round the corner
      {{100, 20}, 2, false},
      {{101, 46}, 2, true},   // at the end
      {{100, 0}, 2, true},    // and it stays arrived
  };
  RoadRoute route = lRoute();
  for (const Step& s : steps) {
    const Vec2 ahead = route.nextWaypoint(s.position);
    EXPECT_EQ(route.nextIndex(), s.nextIndex) << s.position.x << "," << s.position.y;
    EXPECT_EQ(ahead, route.waypoints()[s.nextIndex]);
    EXPECT_EQ(route.arrived(), s.arrived);
  }
}

TEST(RoadRoute, SkipsEveryWaypointWithinReachAtOnce) {
  RoadRoute route({{0, 0}, {2, 0}, {4, 0}, {30, 0}}, 5.0f);
  EXPECT_EQ(route.nextWaypoint({1, 0}), (Vec2{30, 0}));
  EXPECT_EQ(route.nextIndex(), 3u);
}

TEST(RoadRoute, RemainingRouteStartsAtTheVehicle) {
  RoadRoute route = lRoute();
  route.nextWaypoint({0, 0});
  const auto left = route.remaining({40, 3});
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left[0], (Vec2{40, 3}));
  EXPECT_EQ(left[1], (Vec2{100, 0}));
  EXPECT_NEAR(route.remainingDistance({40, 3}), glm::distance(Vec2{40, 3}, Vec2{100, 0}) + 50.0f, 1e-3f);
}

TEST(RoadRoute, NothingRemainsOnceArrived) {
  RoadRoute route = lRoute();
  for (Vec2 p : {Vec2{0, 0}, Vec2{100, 0}, Vec2{100, 50}}) route.nextWaypoint(p);
  EXPECT_TRUE(route.arrived());
  EXPECT_TRUE(route.remaining({100, 50}).empty());
  EXPECT_EQ(route.remainingDistance({100, 50}), 0.0f);
}

TEST(RoadRoute, AnEmptyRouteHasArrived) {
  RoadRoute route({});
  EXPECT_TRUE(route.arrived());
  EXPECT_EQ(route.nextWaypoint({7, 8}), (Vec2{7, 8}));
  EXPECT_EQ(route.remainingDistance({7, 8}), 0.0f);
}

}  // namespace
}  // namespace fc::nav

// Following a route: the waypoint ahead, what is left to draw and to drive.
#include "sdk/navigation/road_route.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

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
  route.nextWaypoint({40, 3});
  const auto left = route.remaining({40, 3});
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left[0], (Vec2{40, 3}));
  EXPECT_EQ(left[1], (Vec2{100, 0}));
  // Measured along the route from the point beside the vehicle: a vehicle in
  // its lane is on the route.
  EXPECT_NEAR(route.remainingDistance(), 60.0f + 50.0f, 1e-3f);
}

TEST(RoadRoute, NothingRemainsOnceArrived) {
  RoadRoute route = lRoute();
  for (Vec2 p : {Vec2{0, 0}, Vec2{100, 0}, Vec2{100, 50}}) route.nextWaypoint(p);
  EXPECT_TRUE(route.arrived());
  EXPECT_TRUE(route.remaining({100, 50}).empty());
  EXPECT_EQ(route.remainingDistance(), 0.0f);
}

TEST(RoadRoute, AnEmptyRouteHasArrived) {
  RoadRoute route({});
  EXPECT_TRUE(route.arrived());
  EXPECT_EQ(route.nextWaypoint({7, 8}), (Vec2{7, 8}));
  EXPECT_EQ(route.remainingDistance(), 0.0f);
}

// Ways of driving round the L's corner at (100, 0) on a 12 m road: over it,
// hugging the inner kerb, swinging wide. However it is taken, the corner is
// passed once the vehicle is on the way north, and the distance left never
// jumps: it changes by no more than twice the way driven (cutting a corner
// does shorten the way), where passing a waypoint used to drop it by metres.
struct CornerCase {
  const char* what;
  std::vector<Vec2> path;  // driven in 0.25 m steps, on the road surface
};
void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.what; }

class RoundTheCorner : public ::testing::TestWithParam<CornerCase> {};

TEST_P(RoundTheCorner, PassesItWithoutJumpingOrPointingBack) {
  RoadRoute route = lRoute();
  float last = -1.0f;
  Vec2 previous = GetParam().path.front();
  for (size_t i = 1; i < GetParam().path.size(); ++i) {
    const Vec2 a = GetParam().path[i - 1], b = GetParam().path[i];
    const int steps = std::max(1, static_cast<int>(glm::distance(a, b) / 0.25f));
    for (int s = 1; s <= steps; ++s) {
      const Vec2 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps));
      route.nextWaypoint(p);
      const float left = route.remainingDistance();
      if (last >= 0.0f) {
        EXPECT_LE(left, last + 0.01f) << p.x << "," << p.y;
        EXPECT_LE(last - left, 2.0f * glm::distance(p, previous) + 0.01f) << p.x << "," << p.y;
      }
      last = left;
      previous = p;
    }
  }
  EXPECT_EQ(route.nextIndex(), 2u);
  EXPECT_EQ(route.nextWaypoint(previous), (Vec2{100, 50}));
  EXPECT_NEAR(route.remainingDistance(), 50.0f - previous.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RoundTheCorner,
    ::testing::Values(CornerCase{"over the corner", {{60, 0}, {100, 0}, {100, 20}}},
                      // Never within the 5 m reach of the corner itself.
                      CornerCase{"hugging the inner kerb", {{60, 3}, {92, 4}, {95, 5}, {96, 8}, {97, 20}}},
                      CornerCase{"swinging wide", {{60, -3}, {100, -5}, {105, -3}, {105, 6}, {103, 20}}}));

TEST(RoadRoute, CuttingACornerPassesItsWaypoint) {
  // A chord across the corner passes 5.7 m from it, beyond the 5 m reach.
  RoadRoute route = lRoute();
  route.nextWaypoint({80, 0});
  EXPECT_EQ(route.nextIndex(), 1u);
  route.nextWaypoint({96, 4});
  route.nextWaypoint({100, 9});
  EXPECT_EQ(route.nextIndex(), 2u);
  EXPECT_FALSE(route.arrived());
}

TEST(RoadRoute, SkipsEveryWaypointBehindTheVehicleAtOnce) {
  // The vehicle turns up on the third leg without touching the waypoints before.
  RoadRoute route({{0, 0}, {60, 0}, {60, 60}, {120, 60}, {120, 120}}, 5.0f);
  route.nextWaypoint({0, 0});
  EXPECT_EQ(route.nextWaypoint({90, 62}), (Vec2{120, 60}));
  EXPECT_EQ(route.nextIndex(), 3u);
  EXPECT_NEAR(route.along(), 150.0f, 0.01f);
}

TEST(RoadRoute, ReversingCountsTheDistanceBackUp) {
  RoadRoute route = lRoute();
  route.nextWaypoint({60, 0});
  EXPECT_NEAR(route.remainingDistance(), 90.0f, 0.01f);
  route.nextWaypoint({45, 0});
  EXPECT_NEAR(route.remainingDistance(), 105.0f, 0.01f);
  EXPECT_EQ(route.nextIndex(), 1u);
}

struct StrayCase {
  Vec2 position;
  float offRoute;
  float remaining;  // along from (x, 0), plus the offset beyond half a road
};
class StrayDistance : public ::testing::TestWithParam<StrayCase> {};

TEST_P(StrayDistance, OnlyStrayingBeyondHalfARoadAddsToTheDistance) {
  RoadRoute route = lRoute();
  route.nextWaypoint(GetParam().position);
  EXPECT_NEAR(route.offRoute(), GetParam().offRoute, 0.01f);
  EXPECT_NEAR(route.remainingDistance(), GetParam().remaining, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Offsets, StrayDistance,
                         ::testing::Values(StrayCase{{50, 3}, 3.0f, 100.0f}, StrayCase{{50, -6}, 6.0f, 100.0f},
                                           StrayCase{{50, 20}, 20.0f, 114.0f}, StrayCase{{50, -26}, 26.0f, 120.0f}));

TEST(RoadRoute, AnOriginOffTheRoadIsPartOfTheRoute) {
  RoadRoute route({0, -12}, {{0, 0}, {100, 0}}, 5.0f);
  route.nextWaypoint({0, -12});
  EXPECT_EQ(route.nextIndex(), 0u);
  EXPECT_NEAR(route.remainingDistance(), 112.0f, 0.01f);
  EXPECT_NEAR(route.offRoute(), 0.0f, 0.01f);
  route.nextWaypoint({0, -6});
  EXPECT_NEAR(route.remainingDistance(), 106.0f, 0.01f);
  EXPECT_NEAR(route.lengthFrom(0), 100.0f, 0.01f);
}

}  // namespace
}  // namespace fc::nav

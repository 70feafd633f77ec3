// Route guidance through the real city: from the fire station to every
// mission's bay, driven to the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "navigation/guidance_fixture.h"
#include "scenes/city_layout.h"

namespace fc::testing {
namespace {

// The city's graph lives as long as the program; the provider only borrows it.
std::shared_ptr<const nav::RoadGraph> cityGraph() {
  // Sharing an empty owner gives a pointer that is not null but owns nothing: when its last copy
  // goes, the graph is not deleted.
  return std::shared_ptr<const nav::RoadGraph>(std::shared_ptr<const nav::RoadGraph>(), &city::cityRoadGraph());
}

GuidanceHarness cityHarness() {
  const city::CityLayout& layout = city::cityLayout();
  return GuidanceHarness(cityGraph(), layout.routePoints, layout.spawn.position);
}

TEST(CityGuidance, EveryMissionHasARoutePoint) {
  GuidanceHarness h = cityHarness();
  EXPECT_EQ(h.provider->routePointCount(), static_cast<int>(city::cityLayout().missions.size()));
}

TEST(CityGuidance, FromTheStartEveryBayIsRoutedAlongTheRoads) {
  const city::CityLayout& layout = city::cityLayout();
  for (size_t n = 0; n < layout.routePoints.size(); ++n) {
    SCOPED_TRACE("route point " + std::to_string(n));
    // A new harness for each bay puts the vehicle back at the spawn point, so no route depends on
    // the one before.
    GuidanceHarness h = cityHarness();
    h.guidance.setDestination(static_cast<int>(n));
    ASSERT_TRUE(h.guidance.hasRoute());
    const std::vector<Vec3> route = h.remaining();
    // The start, at least one point on the road and the bay. The check on the last leg below also
    // needs a point before the bay.
    ASSERT_GE(route.size(), 3u);
    EXPECT_EQ(route.front(), layout.spawn.position);
    EXPECT_EQ(route.back(), layout.routePoints[n]);
    // The first and last points are left out because the spawn point and the bay may lie off the
    // road.
    for (size_t i = 1; i + 1 < route.size(); ++i)
      EXPECT_LT(city::cityRoadGraph().nearestRoadPoint(nav::groundPoint(route[i]))->distance, 0.01f) << i;
    // The last leg turns off the road into the bay beside it.
    EXPECT_LE(glm::distance(route[route.size() - 2], route.back()), city::kRoadWidth / 2 + 6.0f);
    // The reported distance must equal the length added up leg by leg, not the straight line to
    // the bay.
    EXPECT_NEAR(h.guidance.remainingDistance(), groundLength(route), 0.05f);
  }
}

TEST(CityGuidance, DrivingTheRouteToEveryBayArrivesWithoutPlanningAgain) {
  const city::CityLayout& layout = city::cityLayout();
  for (size_t n = 0; n < layout.routePoints.size(); ++n) {
    SCOPED_TRACE("route point " + std::to_string(n));
    GuidanceHarness h = cityHarness();
    h.guidance.setDestination(static_cast<int>(n));
    EXPECT_GT(h.driveAlongRoute(3.0f), 0);
    EXPECT_TRUE(h.guidance.arrived());
    // After arrival the next waypoint stays on the bay itself instead of running past the end of
    // the route.
    EXPECT_EQ(h.guidance.nextWaypoint(), layout.routePoints[n]);
  }
}

TEST(CityGuidance, TheNextMissionIsRoutedFromWhereThePreviousEnded) {
  const city::CityLayout& layout = city::cityLayout();
  // One harness serves both missions on purpose: the second route has to begin where the first
  // drive left the vehicle.
  GuidanceHarness h = cityHarness();
  h.guidance.setDestination(0);
  h.driveAlongRoute(3.0f);
  ASSERT_TRUE(h.guidance.arrived());
  h.guidance.setDestination(1);
  ASSERT_TRUE(h.guidance.hasRoute());
  // Choosing a new destination must clear the arrival at the old one.
  EXPECT_FALSE(h.guidance.arrived());
  EXPECT_EQ(h.remaining().front(), layout.routePoints[0]);
  EXPECT_EQ(h.remaining().back(), layout.routePoints[1]);
}

}  // namespace
}  // namespace fc::testing

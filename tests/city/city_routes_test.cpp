// Routes through the city's road graph: every bay and station can be reached
// from the start, and routes keep to the roads.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "city/footprint.h"
#include "scenes/city_layout.h"
#include "sdk/navigation/road_graph.h"

namespace fc::city {
namespace {

using nav::groundPoint;

// A route stays on the roads: each leg, sampled every metre, stays within the
// road surface, and no leg passes through a building.
void expectOnRoads(const std::vector<Vec2>& route, const std::string& what) {
  const CityLayout& city = cityLayout();
  for (Vec2 p : route) EXPECT_LT(testing::distanceToRoad(city, p), 0.01f) << what;
  for (size_t i = 1; i < route.size(); ++i) {
    const Vec2 a = route[i - 1];
    const Vec2 b = route[i];
    const int steps = static_cast<int>(glm::distance(a, b)) + 1;
    for (int s = 0; s <= steps; ++s) {
      const Vec2 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps));
      ASSERT_LE(testing::distanceToRoad(city, p), kRoadWidth / 2) << what << " leg " << i;
    }
    for (const Building& building : city.buildings) {
      ASSERT_FALSE(testing::segmentHits(building.box, {a.x, 1.0f, a.y}, {b.x, 1.0f, b.y})) << what << " leg " << i;
    }
  }
}

// On a grid the way along the roads is at most √2 times the straight line, plus
// a detour round the central park.
void expectSensibleLength(const std::vector<Vec2>& route, const std::string& what) {
  const float straight = glm::distance(route.front(), route.back());
  const float length = nav::polylineLength(route);
  EXPECT_GE(length, straight - 0.01f) << what;
  EXPECT_LE(length, std::sqrt(2.0f) * straight + 2 * kBlockPitch) << what;
}

TEST(CityRoutes, EveryRoutePointCanBeReachedFromTheStart) {
  const CityLayout& city = cityLayout();
  const Vec2 start = groundPoint(city.spawn.position);
  for (size_t n = 0; n < city.routePoints.size(); ++n) {
    const std::string what = "route point " + std::to_string(n);
    const auto route = cityRoadGraph().shortestRoute(start, groundPoint(city.routePoints[n]));
    ASSERT_TRUE(route) << what;
    ASSERT_FALSE(route->empty());
    expectOnRoads(*route, what);
    expectSensibleLength(*route, what);
    // The route ends on the road beside the bay.
    EXPECT_LE(glm::distance(route->back(), groundPoint(city.routePoints[n])), kRoadWidth / 2 + 6.0f) << what;
  }
}

TEST(CityRoutes, EveryFuelStationCanBeReachedFromTheStartAndFromEveryBay) {
  const CityLayout& city = cityLayout();
  for (const FuelStation& station : city.fuelStations) {
    const Vec2 pumps = groundPoint(station.trigger.centre);
    const auto fromStart = cityRoadGraph().shortestRoute(groundPoint(city.spawn.position), pumps);
    ASSERT_TRUE(fromStart) << station.name;
    expectOnRoads(*fromStart, station.name);
    for (const MissionSite& site : city.missions) {
      const auto route = cityRoadGraph().shortestRoute(groundPoint(site.bay.centre), pumps);
      ASSERT_TRUE(route) << station.name << " from " << site.name;
      expectSensibleLength(*route, station.name + " from " + site.name);
    }
  }
}

TEST(CityRoutes, RoutesBetweenBaysKeepToTheRoads) {
  const CityLayout& city = cityLayout();
  for (size_t a = 0; a < city.missions.size(); a += 5) {
    for (size_t b = 0; b < city.missions.size(); ++b) {
      const auto route =
          cityRoadGraph().shortestRoute(groundPoint(city.missions[a].bay.centre), groundPoint(city.missions[b].bay.centre));
      ASSERT_TRUE(route);
      const std::string what = city.missions[a].name + " to " + city.missions[b].name;
      expectOnRoads(*route, what);
      expectSensibleLength(*route, what);
    }
  }
}

TEST(CityRoutes, TheMiddleAvenueIsCutByTheCentralPark) {
  // From just south of the park to just north of it along the middle avenue:
  // round the park by the next avenue, one block out and back.
  const auto route = cityRoadGraph().shortestRoute({0, -70}, {0, 70});
  ASSERT_TRUE(route);
  EXPECT_NEAR(nav::polylineLength(*route), 10 + 60 + 120 + 60 + 10, 0.01f);
  for (Vec2 p : *route) EXPECT_FALSE(std::abs(p.x) < 54 && std::abs(p.y) < 54);
}

TEST(CityRoutes, TheNearestRoadToABayIsItsOwnRoadside) {
  for (const MissionSite& site : cityLayout().missions) {
    const auto nearest = cityRoadGraph().nearestRoadPoint(groundPoint(site.bay.centre));
    ASSERT_TRUE(nearest);
    // Half the road, then 5 m into the lot.
    EXPECT_NEAR(nearest->distance, kRoadWidth / 2 + 5.0f, 0.01f) << site.name;
  }
}

}  // namespace
}  // namespace fc::city

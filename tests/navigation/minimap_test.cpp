// The minimap's content in map coordinates: turned with the vehicle or north
// up, only what reaches into the panel, each thing once, the bay pinned to the
// edge when it lies beyond; and the city's own map.
#include "sdk/navigation/minimap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "scenes/city_layout.h"
#include "sdk/navigation/road_graph.h"

namespace fc::nav {
namespace {

constexpr float kPi = 3.14159265f;
using Kind = NavigationMap::AreaKind;

// Two crossing roads through the origin, a block beside them, a park spread
// over several cells, and things far away.
std::shared_ptr<const NavigationMap> testMap() {
  auto m = std::make_shared<NavigationMap>();
  m->roads = {{{-300, 0}, {300, 0}, 12}, {{0, -300}, {0, 300}, 12}, {{-300, 1000}, {300, 1000}, 12}};
  m->areas = {{Kind::Building, {30, 30}, {10, 10}, 0},
              {Kind::Park, {-100, -100}, {80, 80}, 0},
              {Kind::Building, {500, 500}, {10, 10}, 0},
              {Kind::Lot, {20, -30}, {6, 24}, 90}};
  m->places = {{NavigationMap::PlaceKind::FuelStation, {50, -20}}, {NavigationMap::PlaceKind::FuelStation, {0, 400}}};
  return m;
}

MinimapView viewAt(Vec2 centre, float headingDegrees, MapOrientation orientation) {
  MinimapView v;
  v.centre = centre;
  v.vehicleHeading = headingDegrees * kPi / 180.0f;
  v.orientation = orientation;
  v.halfExtent = {140, 110};
  return v;
}

bool near(Vec2 a, Vec2 b) { return glm::distance(a, b) < 1e-3f; }

bool hasCorner(const MinimapFrame::Area& a, Vec2 p) {
  return std::any_of(a.corners.begin(), a.corners.end(), [&](Vec2 c) { return near(c, p); });
}

TEST(Minimap, NorthUpKeepsTheWorldsAxesAndTurnsTheVehicle) {
  Minimap map(testMap());
  MinimapFrame f;
  map.frame(viewAt({10, 5}, 90, MapOrientation::NorthUp), {}, std::nullopt, f);
  EXPECT_EQ(f.upHeading, 0.0f);
  EXPECT_NEAR(f.vehicleRadians, kPi / 2, 1e-5f);  // facing east: pointing right
  const auto block = std::find_if(f.areas.begin(), f.areas.end(), [](auto& a) { return a.kind == Kind::Building; });
  ASSERT_NE(block, f.areas.end());
  // The block from (20, 20) to (40, 40), seen from (10, 5).
  EXPECT_TRUE(hasCorner(*block, {30, 35}));
  EXPECT_TRUE(hasCorner(*block, {10, 15}));
  // The lot is turned a quarter: 24 m along it runs east-west.
  const auto lot = std::find_if(f.areas.begin(), f.areas.end(), [](auto& a) { return a.kind == Kind::Lot; });
  ASSERT_NE(lot, f.areas.end());
  EXPECT_TRUE(hasCorner(*lot, {20 + 24 - 10, -30 - 6 - 5}));
}

struct TurnCase {
  const char* what;
  float headingDegrees;
  Vec2 world;  // from the vehicle at the origin
  Vec2 onMap;
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.what; }
class HeadingUp : public ::testing::TestWithParam<TurnCase> {};

TEST_P(HeadingUp, TheWayTheVehicleFacesIsUp) {
  const TurnCase& c = GetParam();
  Minimap map(testMap());
  MinimapFrame f;
  const std::vector<Vec3> route{{0, 0, 0}, {c.world.x, 0, c.world.y}};
  map.frame(viewAt({0, 0}, c.headingDegrees, MapOrientation::HeadingUp), route, std::nullopt, f);
  EXPECT_EQ(f.vehicleRadians, 0.0f);
  ASSERT_EQ(f.route.size(), 2u);
  EXPECT_TRUE(near(f.route[0], {0, 0}));
  EXPECT_NEAR(f.route[1].x, c.onMap.x, 1e-3f);
  EXPECT_NEAR(f.route[1].y, c.onMap.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadingUp,
    ::testing::Values(TurnCase{"facing north, north is up", 0, {0, 20}, {0, 20}},
                      TurnCase{"facing east, east is up", 90, {20, 0}, {0, 20}},
                      TurnCase{"facing east, north is to the left", 90, {0, 20}, {-20, 0}},
                      TurnCase{"facing south, east is to the left", 180, {20, 0}, {-20, 0}},
                      TurnCase{"facing west, south is to the left", -90, {0, -20}, {-20, 0}}));

TEST(Minimap, ShowsOnlyWhatReachesIntoThePanelAndEachThingOnce) {
  Minimap map(testMap());
  MinimapFrame f;
  map.frame(viewAt({0, 0}, 30, MapOrientation::HeadingUp), {}, std::nullopt, f);
  // The two roads through the middle, each crossing many cells; not the far one.
  ASSERT_EQ(f.roads.size(), 2u);
  for (const auto& road : f.roads) {
    EXPECT_FLOAT_EQ(road.width, 12.0f);
    EXPECT_NEAR(glm::distance(road.from, road.to), 600.0f, 1e-2f);
  }
  // The block, the lot and the big park (over many cells); not the far block.
  EXPECT_EQ(f.areas.size(), 3u);
  EXPECT_EQ(std::count_if(f.areas.begin(), f.areas.end(), [](auto& a) { return a.kind == Kind::Park; }), 1);
  // The fuel station 54 m off is in the panel; the one 400 m north is not.
  ASSERT_EQ(f.icons.size(), 1u);
  EXPECT_EQ(f.icons[0].kind, MinimapFrame::IconKind::FuelStation);
  EXPECT_NEAR(glm::length(f.icons[0].at), glm::length(Vec2{50, -20}), 1e-3f);

  // Far out, only the far things.
  map.frame(viewAt({500, 520}, 0, MapOrientation::NorthUp), {}, std::nullopt, f);
  EXPECT_EQ(f.areas.size(), 1u);
  EXPECT_TRUE(f.roads.empty());
  EXPECT_TRUE(f.icons.empty());
}

TEST(Minimap, AFrameReplacesTheLastOne) {
  Minimap map(testMap());
  MinimapFrame f;
  const std::vector<Vec3> route{{0, 0, 0}, {0, 0, 50}, {60, 0, 50}};
  for (int i = 0; i < 3; ++i) map.frame(viewAt({0, 0}, 0, MapOrientation::NorthUp), route, Vec3{60, 0, 50}, f);
  EXPECT_EQ(f.route.size(), 3u);
  EXPECT_EQ(f.roads.size(), 2u);
  EXPECT_EQ(f.areas.size(), 3u);
  EXPECT_EQ(f.icons.size(), 2u);  // the fuel station and the bay
}

struct BayCase {
  const char* what;
  Vec2 bay;  // from the vehicle, north up
  bool atEdge;
  Vec2 onMap;
};
void PrintTo(const BayCase& c, std::ostream* os) { *os << c.what; }
class BayIcon : public ::testing::TestWithParam<BayCase> {};

TEST_P(BayIcon, IsWhereTheBayIsOrPinnedToTheEdgeTowardsIt) {
  const BayCase& c = GetParam();
  Minimap map(testMap());
  MinimapFrame f;
  MinimapView v = viewAt({0, 0}, 0, MapOrientation::NorthUp);
  v.edgeInset = 10.0f;
  map.frame(v, {}, Vec3{c.bay.x, 2.0f, c.bay.y}, f);
  const auto bay = std::find_if(f.icons.begin(), f.icons.end(),
                                [](auto& i) { return i.kind == MinimapFrame::IconKind::Destination; });
  ASSERT_NE(bay, f.icons.end());
  EXPECT_EQ(bay->atEdge, c.atEdge);
  EXPECT_NEAR(bay->at.x, c.onMap.x, 1e-3f);
  EXPECT_NEAR(bay->at.y, c.onMap.y, 1e-3f);
}

// The panel reaches 140 m right and 110 m up; pinned icons stay 10 m inside.
INSTANTIATE_TEST_SUITE_P(Cases, BayIcon,
                         ::testing::Values(BayCase{"in the panel", {40, -30}, false, {40, -30}},
                                           BayCase{"far north", {0, 500}, true, {0, 100}},
                                           BayCase{"far east", {400, 0}, true, {130, 0}},
                                           BayCase{"north-east, up the diagonal", {300, 300}, true, {100, 100}},
                                           BayCase{"just beyond the inset", {0, -105}, true, {0, -100}}));

TEST(Minimap, PanelExtentKeepsOneScale) {
  const Vec2 e = minimapHalfExtent({220, 170}, 110.0f);
  EXPECT_NEAR(e.y, 110.0f, 1e-4f);
  EXPECT_NEAR(e.x, 110.0f * 220.0f / 170.0f, 1e-3f);
  EXPECT_NEAR(minimapHalfExtent({100, 300}, 50.0f).x, 50.0f, 1e-4f);
}

TEST(Minimap, AnEmptyMapShowsOnlyTheRouteAndTheBay) {
  Minimap map(nullptr);
  MinimapFrame f;
  const std::vector<Vec3> route{{0, 0, 0}, {10, 0, 0}};
  map.frame(viewAt({0, 0}, 0, MapOrientation::NorthUp), route, Vec3{10, 0, 0}, f);
  EXPECT_TRUE(f.areas.empty());
  EXPECT_TRUE(f.roads.empty());
  EXPECT_EQ(f.route.size(), 2u);
  EXPECT_EQ(f.icons.size(), 1u);
}

// ---- the city's map --------------------------------------------------------------

TEST(CityMap, HoldsEveryRoadBuildingParkForecourtAndFuelStation) {
  const city::CityLayout& city = city::cityLayout();
  const NavigationMap& m = city::cityNavigationMap();
  EXPECT_EQ(m.roads.size(), city.roads.size());
  EXPECT_EQ(m.areas.size(),
            city.buildings.size() + city.parks.size() + city.missions.size() + city.fuelStations.size());
  EXPECT_EQ(m.places.size(), city.fuelStations.size());
  // Ground comes before what stands on it.
  const auto firstBuilding =
      std::find_if(m.areas.begin(), m.areas.end(), [](auto& a) { return a.kind == Kind::Building; });
  EXPECT_TRUE(std::all_of(firstBuilding, m.areas.end(), [](auto& a) { return a.kind == Kind::Building; }));
}

TEST(CityMap, AroundTheStartShowsTheFireStationAndItsStreets) {
  const city::CityLayout& city = city::cityLayout();
  Minimap map(std::shared_ptr<const NavigationMap>(std::shared_ptr<const NavigationMap>{}, &city::cityNavigationMap()));
  MinimapFrame f;
  const Vec2 start = groundPoint(city.spawn.position);
  map.frame(viewAt(start, city.spawn.headingDegrees, MapOrientation::NorthUp), {}, std::nullopt, f);
  // The fire station's footprint, seen from the start.
  const Vec2 garage = Vec2{city.garage.box.centre.x, city.garage.box.centre.z} - start;
  const Vec2 half = Vec2{city.garage.box.size.x, city.garage.box.size.z} * 0.5f;
  EXPECT_TRUE(std::any_of(f.areas.begin(), f.areas.end(), [&](const MinimapFrame::Area& a) {
    return a.kind == Kind::Building && hasCorner(a, garage + half) && hasCorner(a, garage - half);
  }));
  // The road in front of it and the crossing ones within the panel; a 60 m
  // grid puts at least five roads within 110 m of any point.
  EXPECT_GE(f.roads.size(), 5u);
  EXPECT_LT(f.roads.size(), city.roads.size());
  EXPECT_LT(f.areas.size(), city::cityNavigationMap().areas.size() / 2);
  for (const auto& road : f.roads) EXPECT_FLOAT_EQ(road.width, city::kRoadWidth);
}

}  // namespace
}  // namespace fc::nav

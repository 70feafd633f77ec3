// The city's dressing against the rules play relies on: the street surface
// lies at its layer heights without gaps in the asphalt under the paint, and
// nothing added for the look stands where a vehicle drives, fills up or
// parks, nor between a bay and its road.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "city/footprint.h"
#include "platform/surface_layers.h"
#include "scenes/building_styles.h"
#include "scenes/city_layout.h"
#include "scenes/station_dressing.h"
#include "scenes/street_surface.h"

namespace fc::city {
namespace {

using testing::footprint;
using testing::overlaps;



// What stands between knee height and the top of a fire engine's ladder is
// in the way of a vehicle or of the chase camera behind it.
constexpr float kKnee = 0.5f;
constexpr float kVehicleTop = 4.5f;

bool standsInTheWay(const CityShape& s) {
  const float bottom = s.box.centre.y - s.box.size.y / 2, top = s.box.centre.y + s.box.size.y / 2;
  return s.shape != MeshShape::Plane && top > kKnee && bottom < kVehicleTop;
}

CityShapes allDressing() {
  CityShapes out;
  addStreetSurface(cityLayout().roads, out);
  for (const Building& b : cityLayout().buildings) addBuildingDetail(b, out);
  addFireStationDressing(cityLayout(), out);
  const Building tower = hoseTower(cityLayout());
  out.push_back({"Hose Tower", MeshShape::Box, tower.box, tower.colour, Surface::Facade});
  addBuildingDetail(tower, out);
  for (const FuelStation& station : cityLayout().fuelStations) addFuelStationDressing(station, out);
  return out;
}

Box roadSurface(const Road& road) {
  const Vec2 mid = (road.from + road.to) * 0.5f;
  const Vec2 dir = road.to - road.from;
  return {{mid.x, 0, mid.y}, {road.width, 1.0f, glm::length(dir) + road.width}, glm::degrees(std::atan2(dir.x, dir.y))};
}

// The ground a driver crosses from the road into a bay: from the road's edge
// to the bay's far side, and a few metres past both its ends.
Box bayApproach(const MissionSite& site) {
  const Vec2 bay{site.bay.centre.x, site.bay.centre.z};
  const float d = testing::distanceToRoad(cityLayout(), bay);
  const float yaw = glm::radians(site.bay.headingDegrees);
  const Vec2 across{std::cos(yaw), -std::sin(yaw)};
  // Towards the road is the side along which the distance to it shrinks.
  const Vec2 toRoad = testing::distanceToRoad(cityLayout(), bay + across) < d ? across : -across;
  const float reach = d - kRoadWidth / 2 + site.bay.size.x / 2;
  const Vec2 middle = bay + toRoad * (d - kRoadWidth / 2 - reach / 2);
  return {{middle.x, 1.0f, middle.y}, {reach, 2.0f, site.bay.size.y + 12.0f}, site.bay.headingDegrees};
}

TEST(CityDressing, StreetSurfaceLiesAtItsLayers) {
  CityShapes street;
  addStreetSurface(cityLayout().roads, street);
  std::vector<Box> asphalt;
  int paint = 0, crossings = 0;
  for (const CityShape& s : street) {
    ASSERT_EQ(s.shape, MeshShape::Plane) << s.name;
    if (s.name == "Asphalt" || s.name == "Junction") {
      EXPECT_FLOAT_EQ(s.box.centre.y, layers::kRoadTop);
      EXPECT_EQ(s.surface, Surface::Road);
      asphalt.push_back(s.box);
    } else {
      EXPECT_FLOAT_EQ(s.box.centre.y, layers::kMarkingTop) << s.name;
      ++paint;
      crossings += s.name == "Crossing";
    }
  }
  // Every junction of the grid (less the one inside the central park) has its square.
  EXPECT_EQ(junctions(cityLayout().roads).size(), static_cast<size_t>(kRoadsPerAxis * kRoadsPerAxis - 1));
  EXPECT_GT(crossings, 4 * 100);
  // All paint lies on asphalt: its middle is over a piece of it.
  for (const CityShape& s : street) {
    if (s.box.centre.y != layers::kMarkingTop) continue;
    const Vec3 p = s.box.centre - Vec3{0.0f, layers::kRoadTop / 2, 0.0f};
    bool over = false;
    for (const Box& a : asphalt) over = over || overlaps(footprint({p, {0.02f, 1, 0.02f}, 0}), footprint(a));
    EXPECT_TRUE(over) << s.name << " at " << s.box.centre.x << ", " << s.box.centre.z;
  }
  EXPECT_GT(paint, 1000);
}

TEST(CityDressing, PavementsParksAndForecourtsLieAtTheirLayers) {
  ASSERT_FALSE(cityLayout().pavements.empty());
  for (const Box& p : cityLayout().pavements) EXPECT_FLOAT_EQ(p.centre.y + p.size.y / 2, layers::kPavementTop);
  for (const Park& park : cityLayout().parks) EXPECT_FLOAT_EQ(park.area.centre.y + park.area.size.y / 2, layers::kPavementTop);
  for (const MissionSite& site : cityLayout().missions) EXPECT_FLOAT_EQ(site.lot.centre.y + site.lot.size.y / 2, layers::kRoadTop);
  for (const FuelStation& s : cityLayout().fuelStations) EXPECT_FLOAT_EQ(s.lot.centre.y + s.lot.size.y / 2, layers::kRoadTop);
  EXPECT_FLOAT_EQ(cityLayout().garageApron.centre.y + cityLayout().garageApron.size.y / 2, layers::kRoadTop);
  // The pavements keep off the roads, the forecourts and each other.
  std::vector<Box> level;
  for (const MissionSite& site : cityLayout().missions) level.push_back(site.lot);
  for (const FuelStation& s : cityLayout().fuelStations) level.push_back(s.lot);
  level.push_back(cityLayout().garageApron);
  for (const Road& road : cityLayout().roads) level.push_back(roadSurface(road));
  for (size_t i = 0; i < cityLayout().pavements.size(); ++i) {
    const Box& p = cityLayout().pavements[i];
    for (const Box& l : level) ASSERT_FALSE(overlaps(footprint(p), footprint(l))) << i;
    for (size_t j = i + 1; j < cityLayout().pavements.size(); ++j)
      ASSERT_FALSE(overlaps(footprint(p), footprint(cityLayout().pavements[j]))) << i << " and " << j;
  }
}

TEST(CityDressing, NothingStandsOnTheRoadsInTheBaysWaysOrWhereTheTankFills) {
  std::vector<std::pair<std::string, Box>> keepClear;
  for (const Road& road : cityLayout().roads) keepClear.push_back({road.name, roadSurface(road)});
  for (const MissionSite& site : cityLayout().missions) keepClear.push_back({site.name + " approach", bayApproach(site)});
  for (const FuelStation& s : cityLayout().fuelStations) keepClear.push_back({s.name + " filling area", s.trigger});
  keepClear.push_back({"spawn", {cityLayout().spawn.position, {3.0f, 1.0f, 9.0f}, cityLayout().spawn.headingDegrees}});
  int checked = 0;
  for (const CityShape& s : allDressing()) {
    if (!standsInTheWay(s)) continue;
    ++checked;
    for (const auto& [name, area] : keepClear)
      ASSERT_FALSE(overlaps(footprint(s.box), footprint(area))) << s.name << " stands in " << name;
  }
  EXPECT_GT(checked, 100);
}

TEST(CityDressing, BuildingsComeInSeveralStylesAndLotFacesStayFlat) {
  std::vector<int> perStyle(7, 0);
  for (const Building& b : cityLayout().buildings) ++perStyle[static_cast<size_t>(b.style)];
  int styles = 0;
  for (int n : perStyle) styles += n > 0;
  EXPECT_GE(styles, 6);
  EXPECT_EQ(cityLayout().garage.style, BuildingStyle::FireStation);
  // The faces that hold fires and cats carry no ledge that could hide one.
  for (const MissionSite& site : cityLayout().missions) {
    for (const Building& b : cityLayout().buildings) {
      if (!overlaps(footprint({site.lot.centre, site.lot.size + Vec3{2.0f, 0, 2.0f}, site.lot.yawDegrees}),
                    footprint(b.box)))
        continue;
      EXPECT_FALSE(hasLedges(b.style)) << site.name;
    }
  }
}

}  // namespace
}  // namespace fc::city

// The city's mission sites, stations and props against the rules the missions
// rely on: objective counts, cats within the rig's reach, fires in range and
// in view, and nothing standing inside a building.
#include "scenes/city_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "city/footprint.h"
#include "mission/mission_table.h"
#include "platform/surface_layers.h"

namespace fc::city {
namespace {

using testing::boundsMax;
using testing::boundsMin;
using testing::footprint;
using testing::overlaps;

// Objectives per mission, 0..25, as the mission finish counts them.
constexpr std::array<int, 26> kExpectedObjectives = {1, 1, 2, 1, 3, 3, 3, 4, 2, 2, 3, 1, 4,
                                                     3, 1, 4, 3, 4, 3, 4, 4, 5, 7, 5, 4, 1};
const std::set<int> kPlatformMissions = {1, 4, 7, 8, 11, 12, 14, 15, 17, 19, 20, 22, 23, 24};

Vec2 ground(Vec3 p) { return {p.x, p.z}; }

Vec3 anchorForward(const CameraAnchor& anchor) { return anchor.rotation() * kForward; }

// A plain ground box for a point-like prop, so it can meet the footprint test.
Box pointBox(Vec3 p, float size) { return {p, {size, 1.0f, size}, 0.0f}; }

const CityLayout& city() { return cityLayout(); }

TEST(CityMissions, EachMissionHoldsExactlyItsObjectives) {
  ASSERT_EQ(city().missions.size(), 26u);
  for (int m = 0; m < 26; ++m) {
    const MissionSite& site = city().missions[static_cast<size_t>(m)];
    EXPECT_EQ(site.index, m);
    const int objectives = static_cast<int>(site.fires.size() + site.cats.size());
    EXPECT_EQ(objectives, kExpectedObjectives[static_cast<size_t>(m)]) << site.name;
    EXPECT_EQ(objectives, missions::kMissions[static_cast<size_t>(m)].objectives) << site.name;
  }
}

TEST(CityMissions, CatsOnlyAndAlwaysInPlatformMissions) {
  for (const MissionSite& site : city().missions) {
    const bool platform = kPlatformMissions.contains(site.index);
    EXPECT_EQ(platform, missions::kMissions[static_cast<size_t>(site.index)].platform) << site.name;
    if (platform) {
      EXPECT_GE(site.cats.size(), 1u) << site.name;
    } else {
      EXPECT_TRUE(site.cats.empty()) << site.name;
    }
  }
}

TEST(CityMissions, NamesFollowTheMissionAndAreUnique) {
  std::set<std::string> names;
  for (const MissionSite& site : city().missions) {
    const std::string m = std::to_string(site.index);
    EXPECT_EQ(site.name, site.index == 25 ? "Tutorial" : "Mission " + m);
    for (size_t k = 0; k < site.fires.size(); ++k) {
      EXPECT_EQ(site.fires[k].name, "Fire " + m + "." + std::to_string(k + 1));
      EXPECT_TRUE(names.insert(site.fires[k].name).second);
    }
    for (size_t k = 0; k < site.cats.size(); ++k) {
      EXPECT_EQ(site.cats[k].name, "Cat " + m + "." + std::to_string(k + 1));
      EXPECT_TRUE(names.insert(site.cats[k].name).second);
    }
  }
}

// A point as the anchor sees it, looking level along its forward: metres
// ahead and to the right on the ground, and above.
struct Seen {
  float ahead;
  float right;
  float above;
};

Seen seenFrom(const CameraAnchor& anchor, Vec3 p) {
  const Vec3 local = glm::inverse(anchor.rotation()) * (p - anchor.position);
  return {local.z, local.x, local.y};
}

std::vector<Vec3> objectives(const MissionSite& site) {
  std::vector<Vec3> spots;
  for (const Fire& fire : site.fires) spots.push_back(fire.position);
  for (const Cat& cat : site.cats) spots.push_back(cat.position);
  return spots;
}

// The anchor stands on the parked engine's ladder: over the bay's marking,
// 4 to 6 m up, looking level.
TEST(CityMissions, AnchorRidesAboveTheBayLookingLevel) {
  for (const MissionSite& site : city().missions) {
    const Box marking{site.bay.centre + Vec3{0, 1, 0}, {site.bay.size.x, 2.0f, site.bay.size.y}, site.bay.headingDegrees};
    EXPECT_TRUE(testing::contains(marking, {site.anchor.position.x, 1.0f, site.anchor.position.z})) << site.name;
    EXPECT_GE(site.anchor.position.y, kAnchorLowest) << site.name;
    EXPECT_LE(site.anchor.position.y, kAnchorHighest) << site.name;
    EXPECT_NEAR(anchorForward(site.anchor).y, 0.0f, 1e-5f) << site.name;
    EXPECT_NEAR(site.anchor.eulerDegrees.x, 0.0f, 1e-5f) << site.name;
    EXPECT_NEAR(site.anchor.eulerDegrees.z, 0.0f, 1e-5f) << site.name;
  }
}

// At the hand-over the player looks towards the middle of the objectives.
TEST(CityMissions, AnchorFacesTheMiddleOfTheObjectives) {
  for (const MissionSite& site : city().missions) {
    Vec3 middle{0.0f};
    for (Vec3 p : objectives(site)) middle += p;
    middle /= static_cast<float>(objectives(site).size());
    const Seen s = seenFrom(site.anchor, middle);
    EXPECT_GT(s.ahead, 0.0f) << site.name;
    EXPECT_NEAR(s.right, 0.0f, 0.05f) << site.name;
  }
}

// What the player sees when the water phase starts: at least two thirds of
// the mission's objectives, so every one of a mission with up to three.
TEST(CityMissions, TheOpeningViewShowsTheObjectives) {
  const float across = std::tan(glm::radians(kOpeningHalfAcrossDegrees));
  const float up = std::tan(glm::radians(kOpeningHalfUpDegrees));
  const float down = std::tan(glm::radians(kOpeningHalfDownDegrees));
  for (const MissionSite& site : city().missions) {
    int shown = 0;
    for (Vec3 p : objectives(site)) {
      const Seen s = seenFrom(site.anchor, p);
      if (s.ahead > 0.0f && std::abs(s.right) <= s.ahead * across && s.above <= s.ahead * up &&
          -s.above <= s.ahead * down)
        ++shown;
    }
    const int count = static_cast<int>(objectives(site).size());
    EXPECT_GE(shown, count - count / 3) << site.name;
  }
}

// The nozzle looks level or up, never down: an objective lower than the
// anchor must still come into the lower half of the view when the player
// turns towards it.
TEST(CityMissions, NoObjectiveIsHiddenBelowTheView) {
  const float down = std::tan(glm::radians(kLowestLookDegrees));
  for (const MissionSite& site : city().missions) {
    for (Vec3 p : objectives(site)) {
      const Seen s = seenFrom(site.anchor, p);
      EXPECT_LE(-s.above, std::hypot(s.ahead, s.right) * down) << site.name;
    }
  }
}

// The basket rides kBasketReach ahead of the nozzle rig, which starts on the
// anchor and moves only up and down (between kRigFloor and kRigRise above the
// anchor) and along its own right (within kRigSide of the anchor in world x
// and z). So a cat is reachable when its distance ahead of the anchor is the
// basket's reach, and the rig position that carries the basket to it lies
// within those limits with a metre to spare.
TEST(CityMissions, EveryCatIsWithinTheBasketsReach) {
  constexpr float kMargin = 1.0f;
  for (const MissionSite& site : city().missions) {
    const Vec3 anchor = site.anchor.position;
    for (const Cat& cat : site.cats) {
      const Seen s = seenFrom(site.anchor, cat.position);
      EXPECT_NEAR(s.ahead, kBasketReach, kBasketSlack) << cat.name;
      const Vec3 rig = anchor + site.anchor.rotation() * Vec3{s.right, s.above, 0.0f};
      EXPECT_LE(std::abs(rig.x - anchor.x), kRigSide - kMargin) << cat.name;
      EXPECT_LE(std::abs(rig.z - anchor.z), kRigSide - kMargin) << cat.name;
      EXPECT_GE(rig.y, kRigFloor + kMargin) << cat.name;
      EXPECT_LE(rig.y, anchor.y + kRigRise - kMargin) << cat.name;
      // Raised: 4 to 10 m up, with the cat sitting on top of its ledge.
      EXPECT_GE(boundsMin(cat.ledge).y, 3.5f) << cat.name;
      EXPECT_LE(boundsMax(cat.ledge).y, 10.5f) << cat.name;
      EXPECT_NEAR(cat.position.y, boundsMax(cat.ledge).y, 1e-4f) << cat.name;
      EXPECT_LT(glm::distance(ground(cat.position), ground(cat.ledge.centre)), 1e-4f) << cat.name;
    }
  }
}

// The basket collects whichever cat it meets. Each cat lies clear, sideways,
// of the basket's way from its start to the cat before it, so that fetching
// the cats in turn never brings the wrong one aboard.
TEST(CityMissions, TheBasketPassesNoCatOnItsWayToAnother) {
  constexpr float kClear = 2.0f;  // basket half-width plus a cat's half-length, and a margin
  for (const MissionSite& site : city().missions) {
    for (size_t i = 0; i < site.cats.size(); ++i) {
      const float side = seenFrom(site.anchor, site.cats[i].position).right;
      for (size_t j = 0; j < i; ++j) {
        const float before = seenFrom(site.anchor, site.cats[j].position).right;
        const float nearest = std::clamp(side, std::min(0.0f, before), std::max(0.0f, before));
        EXPECT_GE(std::abs(side - nearest), kClear) << site.cats[i].name << " on the way to " << site.cats[j].name;
      }
    }
  }
}

TEST(CityMissions, EveryLedgeIsOnABuildingFaceBelowItsRoof) {
  for (const MissionSite& site : city().missions) {
    for (const Cat& cat : site.cats) {
      const testing::Footprint ledge = footprint(cat.ledge);
      bool onFace = false;
      for (const Building& building : city().buildings) {
        const testing::Footprint wall = footprint(building.box);
        EXPECT_FALSE(overlaps(ledge, wall)) << cat.name;
        // Touching: the ledge grown by 5 cm meets the wall.
        testing::Footprint grown = ledge;
        grown.halfAcross *= (glm::length(grown.halfAcross) + 0.05f) / glm::length(grown.halfAcross);
        if (overlaps(grown, wall) && boundsMax(cat.ledge).y < boundsMax(building.box).y) onFace = true;
      }
      EXPECT_TRUE(onFace) << cat.name;
    }
  }
}

// Fires must be hit by a thrown ball: near enough, ahead of the anchor and
// not behind any building.
TEST(CityMissions, EveryFireIsInRangeAheadOfTheAnchorAndInView) {
  const float kForwardHalfCos = std::cos(glm::radians(75.0f));
  for (const MissionSite& site : city().missions) {
    const Vec3 anchor = site.anchor.position;
    const Vec2 forward = glm::normalize(ground(anchorForward(site.anchor)));
    for (const Fire& fire : site.fires) {
      const float distance = glm::distance(anchor, fire.position);
      EXPECT_GE(distance, kFireNearest) << fire.name;
      EXPECT_LE(distance, kFireFarthest) << fire.name;
      const Vec2 toFire = glm::normalize(ground(fire.position) - ground(anchor));
      EXPECT_GE(glm::dot(toFire, forward), kForwardHalfCos) << fire.name;
      EXPECT_GT(fire.position.y, 0.5f) << fire.name;
      for (const Building& building : city().buildings) {
        EXPECT_FALSE(testing::contains(building.box, fire.position)) << fire.name;
        EXPECT_FALSE(testing::segmentHits(building.box, anchor, fire.position)) << fire.name;
      }
    }
  }
}

TEST(CityMissions, ObjectivesOfOneMissionDoNotOverlap) {
  for (const MissionSite& site : city().missions) {
    std::vector<Vec3> spots;
    for (const Fire& fire : site.fires) spots.push_back(fire.position);
    for (const Cat& cat : site.cats) spots.push_back(cat.ledge.centre);
    for (size_t i = 0; i < spots.size(); ++i) {
      for (size_t j = i + 1; j < spots.size(); ++j) {
        EXPECT_GE(glm::distance(spots[i], spots[j]), 2.5f) << site.name;
      }
    }
  }
}

// Everything the vehicle drives into or stands on keeps clear of buildings.
TEST(CityLayoutTest, NoSiteStationOrPropStandsInABuilding) {
  std::vector<std::pair<std::string, Box>> boxes;
  for (const MissionSite& site : city().missions) {
    boxes.push_back({site.name + " lot", site.lot});
    boxes.push_back({site.name + " bay", {site.bay.centre, {site.bay.size.x, 0.1f, site.bay.size.y},
                                          site.bay.headingDegrees}});
    boxes.push_back({site.name + " rear sensor", site.bay.rearSensor});
    boxes.push_back({site.name + " front sensor", site.bay.frontSensor});
  }
  for (const FuelStation& station : city().fuelStations) {
    boxes.push_back({station.name + " lot", station.lot});
    boxes.push_back({station.name + " trigger", station.trigger});
    boxes.push_back({station.name + " canopy", station.canopy});
    for (const Box& pump : station.pumps) boxes.push_back({station.name + " pump", pump});
  }
  boxes.push_back({"spawn", pointBox(city().spawn.position, 2.5f)});
  for (const Prop& prop : city().props) boxes.push_back({"prop", pointBox(prop.position, 0.5f)});
  for (const auto& [name, box] : boxes) {
    for (const Building& building : city().buildings) {
      ASSERT_FALSE(overlaps(footprint(box), footprint(building.box))) << name;
    }
  }
}

TEST(CityLayoutTest, BuildingsStandApartAndOffTheRoads) {
  const auto& buildings = city().buildings;
  for (size_t i = 0; i < buildings.size(); ++i) {
    EXPECT_GE(testing::distanceToRoad(city(), {buildings[i].box.centre.x, buildings[i].box.centre.z}),
              kRoadWidth / 2 + std::min(buildings[i].box.size.x, buildings[i].box.size.z) / 2);
    for (size_t j = i + 1; j < buildings.size(); ++j) {
      ASSERT_FALSE(overlaps(footprint(buildings[i].box), footprint(buildings[j].box))) << i << " and " << j;
    }
  }
}

TEST(CityLayoutTest, LotsSitBesideRoadsWithoutCoveringThemOrEachOther) {
  std::vector<std::pair<std::string, Box>> lots;
  for (const MissionSite& site : city().missions) lots.push_back({site.name, site.lot});
  for (const FuelStation& station : city().fuelStations) lots.push_back({station.name, station.lot});
  for (size_t i = 0; i < lots.size(); ++i) {
    for (const Road& road : city().roads) {
      const Vec2 mid = (road.from + road.to) * 0.5f;
      const Vec2 dir = road.to - road.from;
      const Box surface{{mid.x, 0, mid.y}, {road.width, 0.1f, glm::length(dir)}, glm::degrees(std::atan2(dir.x, dir.y))};
      EXPECT_FALSE(overlaps(footprint(lots[i].second), footprint(surface))) << lots[i].first << " on " << road.name;
    }
    for (size_t j = i + 1; j < lots.size(); ++j) {
      EXPECT_FALSE(overlaps(footprint(lots[i].second), footprint(lots[j].second)))
          << lots[i].first << " and " << lots[j].first;
    }
  }
}

TEST(CityLayoutTest, BaysAndPumpsAreAtTheRoadside) {
  const float half = kRoadWidth / 2;
  for (const MissionSite& site : city().missions) {
    const float d = testing::distanceToRoad(city(), ground(site.bay.centre));
    EXPECT_GE(d, half + site.bay.size.x / 2) << site.name;
    EXPECT_LE(d, half + 8.0f) << site.name;
    // The bay's marking lies on its own layer just above the forecourt's top,
    // which is level with the road: just under its centre is the slab.
    EXPECT_TRUE(testing::contains(site.lot, Vec3{site.bay.centre.x, layers::kRoadTop / 2, site.bay.centre.z}))
        << site.name;
    EXPECT_NEAR(site.lot.centre.y + site.lot.size.y / 2, layers::kRoadTop, 1e-5f) << site.name;
    EXPECT_NEAR(site.bay.centre.y, layers::kBayTop, 1e-5f) << site.name;
  }
  for (const FuelStation& station : city().fuelStations) {
    const float d = testing::distanceToRoad(city(), ground(station.trigger.centre));
    EXPECT_GE(d, half + station.trigger.size.x / 2) << station.name;
    EXPECT_LE(d, half + 8.0f) << station.name;
  }
}

// A fire engine about 2.5 m wide and 8 m long covers both sensors only while
// it stands in the bay, with about a metre to spare along it.
TEST(CityLayoutTest, BothBaySensorsAreCoveredOnlyInTheBay) {
  struct Case {
    float along;   // metres forward of the bay centre
    float across;  // metres to the right
    bool rear;
    bool front;
  };
  const Case cases[] = {
      // Anywhere the engine stands in the marking: both.
      {0.0f, 0.0f, true, true},    {0.2f, 0.0f, true, true},     {-0.2f, 0.5f, true, true},
      {1.5f, 0.0f, true, true},    {-1.5f, 0.0f, true, true},    {1.2f, -1.5f, true, true},
      {0.0f, 2.5f, true, true},    {-1.0f, -2.5f, true, true},
      // Pulled too far forward or back: only the sensor at that end.
      {1.9f, 0.0f, false, true},   {-1.9f, 0.0f, true, false},   {5.0f, 0.0f, false, true},
      // Beside the marking: neither.
      {0.0f, 3.0f, false, false},  {0.0f, -3.5f, false, false},  {0.0f, -8.0f, false, false},
  };
  for (const MissionSite& site : city().missions) {
    const Box bay{site.bay.centre, {}, site.bay.headingDegrees};
    const testing::Footprint frame = footprint({site.bay.centre, {2, 0, 2}, site.bay.headingDegrees});
    for (const Case& c : cases) {
      const Vec2 at = frame.centre + frame.halfAlong * c.along + frame.halfAcross * c.across;
      const Box engine{{at.x, 1.5f, at.y}, {2.5f, 3.0f, 8.0f}, bay.yawDegrees};
      EXPECT_EQ(overlaps(footprint(engine), footprint(site.bay.rearSensor)), c.rear)
          << site.name << " at " << c.along << "," << c.across;
      EXPECT_EQ(overlaps(footprint(engine), footprint(site.bay.frontSensor)), c.front)
          << site.name << " at " << c.along << "," << c.across;
    }
  }
}

TEST(CityLayoutTest, SitesAreSpreadOverTheCityAndTheTutorialIsNearTheStart) {
  int quadrants[2][2] = {};
  for (const MissionSite& site : city().missions) ++quadrants[site.bay.centre.x > 0][site.bay.centre.z > 0];
  for (auto& row : quadrants) {
    for (int count : row) EXPECT_GE(count, 4);
  }
  EXPECT_LE(glm::distance(city().missions[25].bay.centre, city().spawn.position), 120.0f);
}

TEST(CityLayoutTest, RoutePointNIsMissionNsBay) {
  ASSERT_EQ(city().routePoints.size(), city().missions.size());
  for (size_t n = 0; n < city().routePoints.size(); ++n) {
    EXPECT_EQ(city().routePoints[n], city().missions[n].bay.centre);
  }
}

TEST(CityLayoutTest, CityIsLargeAndVaried) {
  Vec2 low{1e9f}, high{-1e9f};
  for (const Road& road : city().roads) {
    low = glm::min(low, glm::min(road.from, road.to));
    high = glm::max(high, glm::max(road.from, road.to));
    EXPECT_EQ(road.lanes, 2);
  }
  EXPECT_GE(high.x - low.x, 600.0f);
  EXPECT_GE(high.y - low.y, 600.0f);
  EXPECT_GE(city().ground.size.x / 2, std::max(-low.x, high.x) + kRoadWidth);
  EXPECT_GE(city().ground.size.y / 2, std::max(-low.y, high.y) + kRoadWidth);

  std::set<float> heights;
  std::set<std::array<float, 3>> colours;
  for (const Building& b : city().buildings) {
    EXPECT_NEAR(b.box.centre.y, b.box.size.y / 2, 1e-4f);  // standing on the ground
    EXPECT_EQ(b.box.yawDegrees, 0.0f);
    heights.insert(b.box.size.y);
    colours.insert({b.colour.r, b.colour.g, b.colour.b});
  }
  EXPECT_GE(heights.size(), 10u);
  EXPECT_GE(colours.size(), 5u);
  EXPECT_GE(city().parks.size(), 2u);
  EXPECT_GE(city().fuelStations.size(), 4u);
  for (const FuelStation& station : city().fuelStations) {
    EXPECT_FLOAT_EQ(station.trigger.size.x, 6.0f);
    EXPECT_FLOAT_EQ(station.trigger.size.z, 10.0f);
    EXPECT_FALSE(station.pumps.empty());
  }

  std::set<PropKind> kinds;
  for (const Prop& prop : city().props) {
    kinds.insert(prop.kind);
    EXPECT_EQ(prop.spinDegreesPerSecond != 0.0f, prop.kind == PropKind::WindTurbine);
  }
  EXPECT_EQ(kinds.size(), 4u);
}

}  // namespace
}  // namespace fc::city

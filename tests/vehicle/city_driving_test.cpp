// The fire engines of the mission scene driven on the keys through the
// city: every one takes the tightest junctions at 25 km/h in one go, right
// and left; the siren lifts the speed limiter and switching it off puts the
// limiter back; reversing shows "R" on the dashboard and beeps.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/bullet_physics.h"
#include "mission/game_manager.h"
#include "mission/mission_scene.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "platform/vehicle_driver.h"
#include "platform/widgets.h"
#include "scenes/city_layout.h"
#include "scenes/mission_scene.h"
#include "support/test_context.h"

namespace fc {
namespace {

// ---- ground geometry --------------------------------------------------------------

// A rectangle on the ground (x, z): centre, half sizes along its own axes,
// and its own x axis.
struct GroundRect {
  Vec2 centre;
  Vec2 half;
  Vec2 axis;  // unit; the other axis is (-axis.y, axis.x)
};

GroundRect rectOf(const city::Box& box) {
  const float yaw = glm::radians(box.yawDegrees);
  // A yaw turns +z towards +x; the box's own x axis turns with it.
  return {{box.centre.x, box.centre.z}, {box.size.x / 2.0f, box.size.z / 2.0f}, {std::cos(yaw), -std::sin(yaw)}};
}

// Separating axes: two rectangles overlap unless one of their four axes
// keeps them apart.
bool overlap(const GroundRect& a, const GroundRect& b) {
  const auto axes = [](const GroundRect& r) { return std::array<Vec2, 2>{r.axis, Vec2{-r.axis.y, r.axis.x}}; };
  const auto reach = [&](const GroundRect& r, Vec2 n) {
    const auto ax = axes(r);
    return r.half.x * std::abs(glm::dot(ax[0], n)) + r.half.y * std::abs(glm::dot(ax[1], n));
  };
  for (const GroundRect* r : {&a, &b})
    for (Vec2 n : axes(*r))
      if (std::abs(glm::dot(b.centre - a.centre, n)) > reach(a, n) + reach(b, n)) return false;
  return true;
}

// How near the buildings come to a crossing of two roads: the smallest gap
// between a road's kerb and a building, over the four corners.
float cornerRoom(Vec2 crossing) {
  float room = std::numeric_limits<float>::max();
  const float kerb = city::kRoadWidth / 2.0f;
  for (const city::Building& b : city::cityLayout().buildings) {
    const GroundRect r = rectOf(b.box);
    const Vec2 d = glm::abs(r.centre - crossing) - r.half - Vec2{kerb};
    if (d.x < 0.0f || d.y < 0.0f || d.x > 20.0f || d.y > 20.0f) continue;  // beside a road, or far off
    room = std::min(room, std::max(d.x, d.y));
  }
  return room;
}

// A crossing with all four roads, whose corners come as close to the roads
// as any in the city: the hardest junction to take.
Vec2 tightestCrossing() {
  Vec2 best{0.0f};
  float bestRoom = std::numeric_limits<float>::max();
  for (int i = 1; i + 1 < city::kRoadsPerAxis; ++i)
    for (int j = 1; j + 1 < city::kRoadsPerAxis; ++j) {
      const Vec2 c{-city::kCityHalfSize + city::kBlockPitch * static_cast<float>(i),
                   -city::kCityHalfSize + city::kBlockPitch * static_cast<float>(j)};
      if (std::abs(c.x) < city::kBlockPitch * 1.5f && std::abs(c.y) < city::kBlockPitch * 1.5f) continue;  // the park
      const float room = cornerRoom(c);
      if (room < bestRoom) {
        bestRoom = room;
        best = c;
      }
    }
  return best;
}

// ---- the scene ----------------------------------------------------------------------

class CityDriving : public ::testing::Test {
 protected:
  CityDriving() {
    engine().setPhysics(std::make_unique<BulletPhysics>());
    engine().setService<AdsSdk>(std::make_shared<testing::CountingAdsSdk>());
    engine().setService<DrivingControls>(std::make_shared<DrivingControls>());
    engine().registerScene(0, [](Engine&) {});
    engine().registerScene(mission_scene::kBuildIndex, buildMissionScene);
  }

  Engine& engine() { return ctx.engine(); }
  GameManager& gm() { return *engine().findObjectOfType<GameManager>(); }
  GameObject& vehicle() { return *gm().Araclar[static_cast<size_t>(vehicleIndex_)]; }
  VehicleDriver& driver() { return *vehicle().getComponent<VehicleDriver>(); }
  DashboardDisplay& dashboard() { return *gm().SurusControlPanel->getComponent<DashboardDisplay>(); }

  // The scene with fire engine `v`, put on the road at `at` (x, z) heading
  // `headingDegrees` (0 along +z, 90 along +x).
  void start(int v, Vec2 at, float headingDegrees) {
    vehicleIndex_ = v;
    ctx.store().setInt("SeciliArac", v);
    engine().loadSceneNow(mission_scene::kBuildIndex);
    ctx.frames(2);
    vehicle().transform().setPosition(Vec3{at.x, 0.5f, at.y});
    vehicle().transform().setRotation(eulerDegrees(0.0f, headingDegrees, 0.0f));
    ctx.simulate(0.5);
  }

  // The keys: "Vertical" up is W, down S; "Horizontal" right is D, left A.
  void keys(float vertical, float horizontal) {
    engine().input().setAxis("Vertical", vertical);
    engine().input().setAxis("Horizontal", horizontal);
  }
  // W tapped on and off to hold about `kmh`, as a player does.
  float throttleFor(float kmh) { return driver().speedKmh() < kmh ? 1.0f : 0.0f; }

  Vec2 position() {
    const Vec3 p = vehicle().transform().position();
    return {p.x, p.z};
  }
  Vec2 heading() {
    const Vec3 f = vehicle().transform().forward();
    return glm::normalize(Vec2{f.x, f.z});
  }
  // The body's footprint on the ground.
  GroundRect footprint() {
    const auto* body = vehicle().getComponent<BoxCollider>();
    const Vec2 f = heading();
    const Vec2 right{f.y, -f.x};
    return {position() + f * body->center.z, {body->size.x / 2.0f, body->size.z / 2.0f}, right};
  }
  const city::Building* buildingHit() {
    const GroundRect me = footprint();
    for (const city::Building& b : city::cityLayout().buildings)
      if (overlap(me, rectOf(b.box))) return &b;
    return nullptr;
  }
  float frontReach() {
    const auto* body = vehicle().getComponent<BoxCollider>();
    return body->center.z + body->size.z / 2.0f;
  }

  testing::TestContext ctx;

 private:
  int vehicleIndex_ = 0;
};

// ---- junctions -------------------------------------------------------------------------

struct TurnCase {
  int vehicle;
  float side;  // +1 right, -1 left
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << "vehicle " << c.vehicle << (c.side > 0 ? " right" : " left"); }

class JunctionTurn : public CityDriving, public ::testing::WithParamInterface<TurnCase> {};

// Northwards in the right-hand lane towards the tightest crossing at 25 km/h.
// Right: D goes down as the front bumper reaches the crossing road; left: A
// as it reaches the crossing's middle. The key is let go once the engine
// points down the new road.
TEST_P(JunctionTurn, AtTwentyFiveOnTheKeysInOneGo) {
  const TurnCase& c = GetParam();
  const Vec2 crossing = tightestCrossing();
  ASSERT_LE(cornerRoom(crossing), 4.5f) << "a crossing with buildings close to every corner";
  const float lane = city::kRoadWidth / 4.0f;
  start(c.vehicle, crossing + Vec2{lane, -45.0f}, 0.0f);

  const float kerb = city::kRoadWidth / 2.0f;
  const float turnAt = c.side > 0 ? crossing.y - kerb : crossing.y;
  const Vec2 newRoad{c.side, 0.0f};
  float slowest = 1e9f;
  bool turning = false, turned = false;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    const float bumper = position().y + heading().y * frontReach();
    if (!turning && !turned && bumper >= turnAt) {
      turning = true;
      ASSERT_NEAR(driver().speedKmh(), 25.0f, 2.5f) << "the approach speed";
    }
    if (turning && glm::dot(heading(), newRoad) > std::cos(glm::radians(8.0f))) {
      turning = false;
      turned = true;
    }
    keys(throttleFor(25.0f), turning ? c.side : 0.0f);
    ctx.frames(1);
    if (const city::Building* b = buildingHit())
      FAIL() << "touches the building at " << b->box.centre.x << ", " << b->box.centre.z << " (frame " << frame << ")";
    if (turning) slowest = std::min(slowest, driver().speedKmh());
    if (turned && std::abs(position().x - crossing.x) > 30.0f) break;
  }
  ASSERT_TRUE(turned) << "never came round";
  EXPECT_GT(slowest, 15.0f) << "km/h: taken in one go, not crept round";
  EXPECT_GT(glm::dot(heading(), newRoad), std::cos(glm::radians(10.0f)));
  // On the new road, in its right-hand lane.
  const float across = (position().y - crossing.y) * -c.side;
  EXPECT_GT(across, 0.0f);
  EXPECT_LT(across, kerb);
  EXPECT_FALSE(driver().reverseGear());
}

INSTANTIATE_TEST_SUITE_P(FireEngines, JunctionTurn,
                         ::testing::Values(TurnCase{0, 1.0f}, TurnCase{0, -1.0f}, TurnCase{1, 1.0f}, TurnCase{1, -1.0f},
                                           TurnCase{2, 1.0f}, TurnCase{2, -1.0f}, TurnCase{3, 1.0f}, TurnCase{3, -1.0f}),
                         [](const auto& info) {
                           return "Vehicle" + std::to_string(info.param.vehicle) + (info.param.side > 0 ? "Right" : "Left");
                         });

// ---- the limiter, "R" and the beeps ---------------------------------------------------------------

// A long straight: the avenue west of the park, northwards from its south end.
Vec2 longStraightStart() {
  return Vec2{-city::kCityHalfSize + 2.0f * city::kBlockPitch + city::kRoadWidth / 4.0f, -city::kCityHalfSize + 10.0f};
}

TEST_F(CityDriving, TheSirenLiftsTheLimiterAndSwitchingItOffPutsItBack) {
  start(0, longStraightStart(), 0.0f);
  const VehicleSpec setup = vehicleSpec(0);
  Toggle& siren = *gm().sirenToggle;
  keys(1.0f, 0.0f);
  ctx.simulate(14.0);
  EXPECT_NEAR(driver().speedKmh(), setup.limiterKmh, 1.0f);
  EXPECT_EQ(gm().SurusControlPanel->getComponent<DashboardDisplay>()->readout->text,
            std::to_string(static_cast<int>(setup.limiterKmh)) + " km/h limit");

  siren.setIsOn(true);  // as the switch on screen, or its key, does
  ctx.simulate(10.0);
  EXPECT_TRUE(gm().SirenAcikmi);
  EXPECT_GT(driver().speedKmh(), setup.limiterKmh + 15.0f);
  EXPECT_FALSE(dashboard().shown().limited);

  siren.setIsOn(false);  // by the player, or by the parking bay's hand-over
  ctx.simulate(12.0);
  EXPECT_NEAR(driver().speedKmh(), setup.limiterKmh, 1.5f);
}

TEST_F(CityDriving, BackingUpShowsRAndBeeps) {
  start(0, longStraightStart() + Vec2{0.0f, 60.0f}, 0.0f);
  const AudioSource* beeperSource = vehicle().getComponent<AudioSource>();
  ASSERT_TRUE(beeperSource);
  const AudioSource& beeper = *beeperSource;
  ASSERT_TRUE(beeper.clip);
  EXPECT_EQ(beeper.clip->name, "beep");

  keys(1.0f, 0.0f);
  ctx.simulate(3.0);
  keys(-1.0f, 0.0f);  // S: brakes hard, then backs up
  ctx.simulate(0.4);
  ASSERT_GT(driver().forwardSpeed(), 1.0f) << "still braking";
  EXPECT_EQ(beeper.playCount(), 0) << "no beep while braking";
  EXPECT_EQ(dashboard().readout->text.find('R'), std::string::npos);
  ctx.simulate(3.0);
  EXPECT_LT(driver().forwardSpeed(), -1.0f);
  const Text& readout = *dashboard().readout;
  EXPECT_EQ(readout.text.rfind("R ", 0), 0u) << readout.text;
  EXPECT_GE(beeper.playCount(), 2);

  keys(1.0f, 0.0f);  // W: stops the reversing and drives on
  ctx.simulate(2.0);
  EXPECT_GT(driver().forwardSpeed(), 1.0f);
  EXPECT_EQ(readout.text.find('R'), std::string::npos) << readout.text;
}

}  // namespace
}  // namespace fc

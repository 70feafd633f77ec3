// The fire engines of the mission scene on Bullet physics: each starts on the
// road's side at the city's spawn point, stands on its four wheels, drives
// from the gamepad axes and the touch buttons, and covers both sensors of a
// bay when stopped within about a metre of the bay's centre.
#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>

#include "engine/bullet_physics.h"
#include "mission/game_manager.h"
#include "mission/mission_scene.h"
#include "objects/arka_park_manager.h"
#include "platform/driving_input.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "platform/vehicle_driver.h"
#include "scenes/city_layout.h"
#include "scenes/mission_scene.h"
#include "sdk/navigation/guidance_cue.h"
#include "support/test_context.h"

namespace fc {
namespace {

class MissionDrivingTest : public ::testing::TestWithParam<int> {
 protected:
  MissionDrivingTest() {
    engine().setPhysics(std::make_unique<BulletPhysics>());
    engine().setService<AdsSdk>(std::make_shared<testing::CountingAdsSdk>());
    engine().setService<DrivingControls>(std::make_shared<DrivingControls>());
    engine().registerScene(0, [](Engine&) {});
    engine().registerScene(mission_scene::kBuildIndex, buildMissionScene);
  }

  Engine& engine() { return ctx.engine(); }
  GameManager& gm() { return *engine().findObjectOfType<GameManager>(); }
  GameObject& vehicle() { return *gm().Araclar[static_cast<size_t>(GetParam())]; }

  void start(int mission = 0) {
    ctx.store().setInt("SeciliArac", GetParam());
    ctx.store().setInt("SeciliGorev", mission);
    engine().loadSceneNow(mission_scene::kBuildIndex);
    ctx.frames(2);
  }

  testing::TestContext ctx;
};

TEST_P(MissionDrivingTest, StandsOnItsWheelsAtTheSpawnPoint) {
  start();
  ctx.simulate(1.5);
  const city::SpawnPoint& spawn = city::cityLayout().spawn;
  const Vec3 p = vehicle().transform().position();
  EXPECT_LT(glm::distance(Vec2(p.x, p.z), Vec2(spawn.position.x, spawn.position.z)), 0.3f);
  // The model's wheels (radius 0.5 about the origin's height) touch the ground.
  EXPECT_NEAR(p.y, 0.5f, 0.1f);
  const auto* driver = vehicle().getComponent<VehicleDriver>();
  ASSERT_TRUE(driver);
  EXPECT_EQ(driver->wheelsOnGround(), 4);
  EXPECT_FLOAT_EQ(vehicle().getComponent<Rigidbody>()->mass, vehicleSpec(GetParam()).mass);
  EXPECT_NEAR(std::abs(driver->forwardSpeed()), 0.0f, 0.05f);
  // Upright: its up axis still points up.
  EXPECT_GT(vehicle().transform().up().y, 0.99f);
}

TEST_P(MissionDrivingTest, DrivesForwardOnTheGamepadAndDrainsFuel) {
  start();
  ctx.simulate(0.5);
  const Vec3 from = vehicle().transform().position();
  const Vec3 forward = vehicle().transform().forward();
  engine().input().setAxis("Vertical", 1.0f);
  ctx.simulate(2.0);
  EXPECT_TRUE(gm().GazAcik);
  const float moved = glm::dot(vehicle().transform().position() - from, forward);
  EXPECT_GT(moved, 3.0f);
  EXPECT_GT(vehicle().getComponent<VehicleDriver>()->forwardSpeed(), 2.0f);
  engine().input().setAxis("Vertical", 0.0f);
  ctx.frames(1);
  EXPECT_FALSE(gm().GazAcik);
}

TEST_P(MissionDrivingTest, TheTouchThrottleDrivesAndDrainsFuel) {
  start();
  GameObject* gas = engine().findObject("Throttle");
  ASSERT_TRUE(gas);
  engine().pointerDown(*gas, PointerEvent{0, Vec2{0.0f}});
  ctx.simulate(1.0);
  EXPECT_TRUE(gm().GazAcik);
  EXPECT_GT(vehicle().getComponent<VehicleDriver>()->forwardSpeed(), 1.0f);
  engine().pointerUp(*gas, PointerEvent{0, Vec2{0.0f}});
  ctx.frames(1);
  EXPECT_FALSE(gm().GazAcik);
  EXPECT_EQ(vehicle().getComponent<VehicleController>()->throttle(), 0.0f);
}

// Stopped a metre off the bay's centre along it, or half a metre across, the
// engine still covers both sensors.
// Stopped anywhere a player would call "in the marking" — a metre and a half
// off its centre either way, or turned a little — both sensors see the
// engine; stopped beside the marking, neither does.
TEST_P(MissionDrivingTest, CoversBothBaySensorsAnywhereInTheMarking) {
  const city::ParkingBay& bay = city::cityLayout().missions[0].bay;
  const Vec3 along = eulerDegrees(0.0f, bay.headingDegrees, 0.0f) * Vec3{0, 0, 1};
  const Vec3 across = eulerDegrees(0.0f, bay.headingDegrees, 0.0f) * Vec3{1, 0, 0};
  struct Stop {
    Vec3 offset;
    float turnedDegrees;
    bool covered;
  };
  const Stop stops[] = {
      {along * 1.5f, 0.0f, true},          {along * -1.5f, 0.0f, true},
      {across * 1.5f, 0.0f, true},         {across * -1.5f, 0.0f, true},
      {along * 1.0f + across * 1.0f, 15.0f, true}, {Vec3{0.0f}, -20.0f, true},
      {across * 4.5f, 0.0f, false},
  };
  for (const Stop& stop : stops) {
    start(0);
    GameObject& v = vehicle();
    v.transform().setPosition(bay.centre + stop.offset + Vec3{0.0f, 0.5f, 0.0f});
    v.transform().setRotation(eulerDegrees(0.0f, bay.headingDegrees + stop.turnedDegrees, 0.0f));
    ctx.simulate(0.3);
    auto* rear = engine().findObjectOfType<ArkaParkManager>();
    ASSERT_TRUE(rear);
    EXPECT_EQ(rear->ArkaPark && rear->OnPark, stop.covered)
        << "along " << glm::dot(stop.offset, along) << " m, across " << glm::dot(stop.offset, across) << " m, turned "
        << stop.turnedDegrees;
    EXPECT_EQ(rear->ArkaPark || rear->OnPark, stop.covered);
  }
}

// Wherever the guidance tells the driver "Stop in the bay" — up to its
// limits along the bay, across it and turned from it, all at once — both
// sensors see the engine, so a driver who obeys is parked.
TEST_P(MissionDrivingTest, WhereTheGuidanceSaysStopBothSensorsSeeTheEngine) {
  const nav::CueSettings told;
  const city::ParkingBay& bay = city::cityLayout().missions[0].bay;
  const Vec3 along = eulerDegrees(0.0f, bay.headingDegrees, 0.0f) * Vec3{0, 0, 1};
  const Vec3 across = eulerDegrees(0.0f, bay.headingDegrees, 0.0f) * Vec3{1, 0, 0};
  for (const float a : {-told.parkedAlong, told.parkedAlong})
    for (const float c : {-told.parkedAcross, told.parkedAcross})
      for (const float turned : {-told.lineUpDegrees, told.lineUpDegrees}) {
        start(0);
        GameObject& v = vehicle();
        v.transform().setPosition(bay.centre + along * a + across * c + Vec3{0.0f, 0.5f, 0.0f});
        v.transform().setRotation(eulerDegrees(0.0f, bay.headingDegrees + turned, 0.0f));
        ctx.simulate(0.3);
        auto* rear = engine().findObjectOfType<ArkaParkManager>();
        ASSERT_TRUE(rear);
        EXPECT_TRUE(rear->ArkaPark && rear->OnPark) << "along " << a << " m, across " << c << " m, turned " << turned;
      }
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, MissionDrivingTest, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace fc

// Pushing into a wall: a fire engine that has run into a wall and is still
// pushing is eased off it and turned along it, so the driver gets away on the
// throttle and the steering alone, without backing up.
#include <cmath>
#include <ostream>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "vehicle_world.h"

namespace fc {
namespace {

using testing::VehicleWorld;

using testing::kStepsPerSecond;
constexpr float kWallZ = 30.0f;  // the wall's face towards the vehicle is at z = kWallZ

struct NudgeCase {
  const char* name;
  float headingDegrees;  // the approach, turned right of straight at the wall
  bool backwards;        // backing into it on the reverse pedal
  float steering;        // held on the way out
  float turnsTo;         // the side the vehicle ends up going along the wall: +1 +x, -1 -x
};

void PrintTo(const NudgeCase& c, std::ostream* os) { *os << c.name; }

class WallNudge : public ::testing::TestWithParam<NudgeCase> {};

TEST_P(WallNudge, GetsTheVehicleAwayAlongTheWallWithoutBackingUp) {
  const NudgeCase& c = GetParam();
  // Backing in, the vehicle faces away from the wall.
  VehicleWorld w(0, Vec2{0.0f, 0.0f}, c.backwards ? 180.0f + c.headingDegrees : c.headingDegrees);
  w.wall(Vec2{0.0f, kWallZ + 1.0f}, Vec3{80.0f, 4.0f, 2.0f});
  w.settle();

  // Into the wall at about 18 km/h, forwards or in reverse.
  const auto push = [&](float pedal) {
    w.controller().setThrottle(c.backwards ? 0.0f : pedal);
    w.controller().setBrake(c.backwards ? pedal : 0.0f);
  };
  const auto going = [&] { return w.vehicle().transform().forward() * (c.backwards ? -1.0f : 1.0f); };
  push(1.0f);
  const float approachKmh = c.backwards ? 12.0f : 18.0f;
  ASSERT_GT(w.stepUntil(30 * kStepsPerSecond, [&] { return w.driver().speedKmh() > approachKmh; }), 0);
  push(c.backwards ? 1.0f : 0.5f);
  // It hits the wall…
  bool nudged = false;
  ASSERT_GT(w.stepUntil(10 * kStepsPerSecond,
                        [&] {
                          nudged = w.driver().easingOffWall();
                          return nudged || w.driver().speedKmh() < 3.0f;
                        }),
            0);
  // …and the driver keeps pushing, steering the way out until the vehicle
  // runs along the wall.
  w.controller().setSteering(c.steering);
  float nearestWall = 1e9f;
  for (int i = 0; i < 6 * kStepsPerSecond; ++i) {
    w.steps(1);
    if (std::abs(going().z) < 0.5f) w.controller().setSteering(0.0f);
    nudged = nudged || w.driver().easingOffWall();
    nearestWall = std::min(nearestWall, kWallZ - w.position().z);
    ASSERT_GT(w.vehicle().transform().up().y, 0.95f) << "after step " << i;
  }
  EXPECT_TRUE(nudged);
  EXPECT_LT(nearestWall, 6.0f) << "it did reach the wall";
  const Vec3 direction = going();
  EXPECT_LT(std::abs(direction.z), 0.6f) << "runs along the wall, not into it";
  EXPECT_GT(direction.x * c.turnsTo, 0.75f);
  EXPECT_GT(w.driver().speedKmh(), 5.0f) << "driving away, not stuck";
  EXPECT_GT(w.body().velocity.x * c.turnsTo, 1.0f);
  EXPECT_EQ(w.driver().reverseGear(), c.backwards) << "no three-point turn";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WallNudge,
    ::testing::Values(NudgeCase{"HeadOnSteeringRight", 0.0f, false, 1.0f, 1.0f},
                      NudgeCase{"HeadOnSteeringLeft", 0.0f, false, -1.0f, -1.0f},
                      NudgeCase{"HeadOnNotSteeringTakesASide", 0.0f, false, 0.0f, 1.0f},
                      NudgeCase{"AtAnAngleTurnsTheNearWay", -35.0f, false, 0.0f, -1.0f},
                      NudgeCase{"AtAnAngleSteeringThatWay", 35.0f, false, 1.0f, 1.0f},
                      NudgeCase{"BackingInSteeringRight", 0.0f, true, 1.0f, -1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Driving along a wall, or resting against one, is left to the tyres.
TEST(WallNudge, LeavesAVehicleAloneThatIsNotPushingIntoTheWall) {
  VehicleWorld w;
  w.wall(Vec2{2.6f, 40.0f}, Vec3{1.0f, 4.0f, 80.0f});  // a wall just right of the vehicle's side
  w.settle();
  w.controller().setThrottle(1.0f);
  w.controller().setSteering(0.15f);  // drifting into it while driving along it
  for (int i = 0; i < 5 * kStepsPerSecond; ++i) {
    w.steps(1);
    ASSERT_FALSE(w.driver().easingOffWall()) << "after step " << i;
  }
  EXPECT_GT(w.position().z, 20.0f);

  // Standing against a wall with no pedal pressed: nothing moves it.
  VehicleWorld still;
  still.wall(Vec2{0.0f, 5.0f}, Vec3{20.0f, 4.0f, 2.0f});
  still.settle();
  still.controller().setThrottle(0.3f);
  still.steps(3 * kStepsPerSecond);
  still.controller().setThrottle(0.0f);
  still.steps(kStepsPerSecond);
  const Vec3 at = still.position();
  still.steps(2 * kStepsPerSecond);
  EXPECT_FALSE(still.driver().easingOffWall());
  EXPECT_LT(glm::distance(still.position(), at), 0.05f);
}

}  // namespace
}  // namespace fc

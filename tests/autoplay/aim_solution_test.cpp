// The water cannon's aim: throws pass through their target, allow for the
// ball's drop, and say so when a target is out of reach.
#include "app/autoplay/aim_solution.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fc::autoplay {
namespace {

constexpr float kDegrees = 180.0f / 3.14159265f;

TEST(AimSolutionTest, LaunchSpeedIsOneStepOfTheThrowForce) {
  EXPECT_FLOAT_EQ(launchSpeed(1000.0f, 1.0f, 0.02f), 20.0f);
  EXPECT_FLOAT_EQ(launchSpeed(1000.0f, 2.0f, 0.02f), 10.0f);
}

TEST(AimSolutionTest, ALevelTargetIsAimedAboveForTheDrop) {
  const BallFlight flight;
  const auto aim = solveAim({0, 4, 0}, {0, 4, 15}, flight);
  ASSERT_TRUE(aim);
  // Without air drag: sin(2 pitch) = g d / v², about 10.8 degrees.
  const float expected = 0.5f * std::asin(9.81f * 15.0f / 400.0f) * kDegrees;
  EXPECT_NEAR(aim->pitchDegrees, expected, 0.5f);
  EXPECT_GT(aim->pitchDegrees, 5.0f);
  EXPECT_NEAR(aim->yawDegrees, 0.0f, 1e-3f);
  EXPECT_NEAR(aim->flightSeconds, 15.0f / (20.0f * std::cos(aim->pitchDegrees / kDegrees)), 0.05f);
}

TEST(AimSolutionTest, TheThrowPassesThroughTheTargetAsThePhysicsStepsIt) {
  const BallFlight flight;
  for (const Vec3 target : {Vec3{6, 9, 8}, Vec3{-14, 2, 6}, Vec3{3, 12, -10}, Vec3{0, 4.5f, 25}}) {
    const Vec3 from{0, 3.5f, 0};
    const auto aim = solveAim(from, target, flight);
    ASSERT_TRUE(aim) << target.x << "," << target.y << "," << target.z;
    const float horizontal = std::hypot(target.x, target.z);
    const auto height = heightAtDistance(aim->pitchDegrees, horizontal, flight);
    ASSERT_TRUE(height);
    EXPECT_NEAR(*height, target.y - from.y, 0.02f);
    EXPECT_NEAR(aim->yawDegrees, std::atan2(target.x, target.z) * kDegrees, 1e-3f);
  }
}

TEST(AimSolutionTest, TheFlatterOfTheTwoThrowsIsChosen) {
  const auto aim = solveAim({0, 0, 0}, {0, 0, 30}, BallFlight{});
  ASSERT_TRUE(aim);
  EXPECT_LT(aim->pitchDegrees, 45.0f);
}

TEST(AimSolutionTest, TargetsBeyondTheRangeOrTheLifetimeAreOutOfReach) {
  // At 20 m/s a ball carries at most v² / g, about 41 m, on level ground.
  EXPECT_FALSE(solveAim({0, 0, 0}, {0, 0, 45}, BallFlight{}));
  EXPECT_FALSE(solveAim({0, 0, 0}, {0, 25, 5}, BallFlight{}));
  BallFlight shortLived;
  shortLived.lifetime = 0.5f;
  EXPECT_FALSE(solveAim({0, 0, 0}, {0, 0, 15}, shortLived));
}

TEST(AimSolutionTest, ATargetFarBelowGetsTheSteepestDownwardThrow) {
  const auto aim = solveAim({0, 10, 0}, {0, 0, 2}, BallFlight{});
  ASSERT_TRUE(aim);
  EXPECT_FLOAT_EQ(aim->pitchDegrees, -45.0f);
}

}  // namespace
}  // namespace fc::autoplay

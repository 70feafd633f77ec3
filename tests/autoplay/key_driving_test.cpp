// Driving on keys: the steering keys held and let go in turns give any
// steering in between, the steering for a curve and the curve of a steering
// agree with the handling's figures, the pedal keys never reverse a driver
// who wants to stop, and the prediction of where the engine will be moves it
// the way the keys say.
#include "app/autoplay/key_driving.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

namespace fc::autoplay {
namespace {

constexpr float kStepSeconds = 1.0f / 30.0f;

// Follows the keys as the vehicle's wheels do: toward the held key's lock,
// or back to straight, at the steer rate, in 0.02 s physics steps.
struct Wheels {
  float at = 0.0f;
  double time = 0.0;
  double stepped = 0.0;
  void frame(KeyChoice key, float seconds, float rate) {
    time += seconds;
    while (stepped + 0.02 <= time + 1e-9) {
      stepped += 0.02;
      at += std::clamp(static_cast<float>(key) - at, -rate * 0.02f, rate * 0.02f);
    }
  }
};

class SteeringKeysHold : public ::testing::TestWithParam<float> {};

TEST_P(SteeringKeysHold, AnySteeringBetweenTheLocksOnAverage) {
  const float wanted = GetParam();
  SteeringKeys keys(5.0f);
  Wheels wheels;
  float sum = 0.0f, worst = 0.0f;
  int frames = 0;
  for (int i = 0; i < 300; ++i) {
    wheels.frame(keys.update(wanted, kStepSeconds), kStepSeconds, 5.0f);
    if (i < 30) continue;  // once there
    sum += wheels.at;
    worst = std::max(worst, std::abs(wheels.at - wanted));
    ++frames;
  }
  // The wheels move in physics steps that do not line up with the frames,
  // so the average is near the wanted steering, not on it.
  EXPECT_NEAR(sum / static_cast<float>(frames), wanted, 0.12f);
  // Never further off than about two frames' worth of the ramp.
  EXPECT_LE(worst, 0.4f);
  // Its own account of the wheels stays near the real ones.
  EXPECT_NEAR(keys.wheels(), wheels.at, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Wanted, SteeringKeysHold, ::testing::Values(0.0f, 0.12f, 0.5f, -0.35f, 1.0f, -1.0f));

TEST(SteeringKeys, HoldsNoKeyForStraightAndTheKeyForAFullLock) {
  SteeringKeys keys;
  EXPECT_EQ(keys.update(0.0f, kStepSeconds), 0);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(keys.update(1.0f, kStepSeconds), 1);
  EXPECT_FLOAT_EQ(keys.wheels(), 1.0f);
  // From full right to full left the left key is held all the way.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(keys.update(-1.0f, kStepSeconds), -1);
}

TEST(Steering, ForACurveAndTheCurveOfASteeringAgree) {
  const Handling h;
  for (float speed : {0.0f, 3.0f, 7.0f, 11.0f, 19.0f})
    for (float steering : {-1.0f, -0.4f, 0.0f, 0.25f, 0.8f}) {
      const float curvature = curvatureOf(steering, speed, h);
      EXPECT_NEAR(steeringFor(curvature, speed, h), steering, 1e-3f) << speed << " " << steering;
    }
}

TEST(Steering, TheLockNarrowsWithSpeedSoFullSteeringAsksTheGripAndNoMore) {
  const Handling h;
  // Walking pace: the full lock, a turning circle of wheelbase / tan(lock).
  EXPECT_NEAR(1.0f / curvatureOf(1.0f, 1.0f, h), h.wheelbase / std::tan(h.fullLockDegrees * 3.14159265f / 180.0f), 1e-3f);
  // At town speed the full lock asks the tyres for the grip.
  for (float speed : {11.0f, 15.0f}) EXPECT_NEAR(speed * speed * curvatureOf(1.0f, speed, h), h.sideGrip, 0.05f);
  // Beyond the lock the steering stays at its end.
  EXPECT_EQ(steeringFor(1.0f, 11.0f, h), 1.0f);
  EXPECT_EQ(steeringFor(-1.0f, 11.0f, h), -1.0f);
}

struct PedalCase {
  const char* what;
  float wanted, speed;
  KeyChoice key;
};

TEST(Pedal, TheKeyForAWantedSpeed) {
  const PedalCase cases[] = {
      {"speed up", 10.0f, 5.0f, 1},
      {"hold a speed: engine braking and the limiter do", 10.0f, 10.5f, 0},
      {"slow down hard", 4.0f, 10.0f, -1},
      {"stop", 0.0f, 3.0f, -1},
      {"standing and wanting to stand: no brake, which would reverse", 0.0f, 0.0f, 0},
      {"still rolling back when wanting to go: the throttle stops it", 5.0f, -1.0f, 1},
      {"back up from a standstill", -2.0f, 0.0f, -1},
      {"backing up at the pace wanted", -2.0f, -2.2f, 0},
      {"backing up too fast", -2.0f, -3.5f, 1},
  };
  for (const PedalCase& c : cases) EXPECT_EQ(pedalFor(c.wanted, c.speed), c.key) << c.what;
}

TEST(AimPoint, TheFirstPointOfThePathALookaheadAwayFromTheNearestPlace) {
  const std::vector<Vec2> path{{0, 0}, {0, 20}, {20, 20}};
  // Beside the first leg: ahead along it.
  const auto onLeg = aimPoint(path, Vec2{1, 5}, 6.0f);
  ASSERT_TRUE(onLeg);
  EXPECT_NEAR(onLeg->x, 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(*onLeg, Vec2{1, 5}), 6.0f, 1e-3f);
  EXPECT_GT(onLeg->y, 5.0f);
  // Near the corner: round it, onto the next leg.
  const auto round = aimPoint(path, Vec2{0, 18}, 6.0f);
  ASSERT_TRUE(round);
  EXPECT_NEAR(round->y, 20.0f, 1e-3f);
  EXPECT_GT(round->x, 0.0f);
  // Close to the end: the end.
  EXPECT_EQ(aimPoint(path, Vec2{18, 20}, 6.0f), (Vec2{20, 20}));
  // Far off the path: its nearest point, nothing behind it.
  const auto far = aimPoint(path, Vec2{-30, 10}, 6.0f);
  ASSERT_TRUE(far);
  EXPECT_NEAR(far->x, 0.0f, 1e-3f);
  EXPECT_NEAR(far->y, 10.0f, 1e-3f);
  EXPECT_FALSE(aimPoint({}, Vec2{0, 0}, 6.0f));
}

TEST(Pursuit, TheCurvatureTurnsTowardsTheTarget) {
  // Facing +z, +x lies to the right.
  EXPECT_GT(pursuitCurvature({0, 0}, {0, 1}, {3, 8}), 0.0f);
  EXPECT_LT(pursuitCurvature({0, 0}, {0, 1}, {-3, 8}), 0.0f);
  EXPECT_NEAR(pursuitCurvature({0, 0}, {0, 1}, {0, 8}), 0.0f, 1e-6f);
  // A target 10 m to the right and 10 m ahead lies on a circle of 10 m.
  EXPECT_NEAR(pursuitCurvature({0, 0}, {0, 1}, {10, 10}), 0.1f, 1e-5f);
  EXPECT_NEAR(turnRadians({0, 1}, {1, 0}), 3.14159265f / 2, 1e-5f);
}

TEST(DriveOn, TheEngineGoesWhereItsKeysTakeIt) {
  const Handling h;
  // Straight at a steady speed with the throttle at the limiter.
  DrivenPose p{{0, 0}, {0, 1}, h.limiter};
  for (int i = 0; i < 30; ++i) p = driveOn(p, 0.0f, 1, kStepSeconds, h);
  EXPECT_NEAR(p.position.y, h.limiter, 0.01f);
  EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);
  // Full right at walking pace, coasting: round the full lock's circle,
  // clockwise, turning by the curvature times the way covered.
  DrivenPose q{{0, 0}, {0, 1}, 3.0f};
  float covered = 0.0f;
  for (int i = 0; i < 30; ++i) {
    const DrivenPose next = driveOn(q, 1.0f, 0, kStepSeconds, h);
    covered += 0.5f * (q.speed + next.speed) * kStepSeconds;
    q = next;
  }
  EXPECT_LT(q.speed, 3.0f);  // engine braking
  EXPECT_NEAR(turnRadians(Vec2{0, 1}, q.forward), covered * curvatureOf(1.0f, 1.0f, h), 0.01f);
  EXPECT_GT(q.position.x, 0.0f);
  // The brake stops a rolling engine and does not send it backwards.
  DrivenPose r{{0, 0}, {0, 1}, 5.0f};
  for (int i = 0; i < 60; ++i) r = driveOn(r, 0.0f, -1, kStepSeconds, h);
  EXPECT_EQ(r.speed, 0.0f);
  EXPECT_GT(r.position.y, 0.0f);
}

}  // namespace
}  // namespace fc::autoplay

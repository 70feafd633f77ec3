// What the player sees of a driven fire engine beyond where it goes: the
// wheel models roll through the distance the vehicle covers and the front
// pair points where the steering does; the body leans on its springs the way
// the speed changes and the turn go, and comes back level.
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/body_lean.h"
#include "platform/vehicle.h"
#include "platform/vehicle_driver.h"
#include "vehicle_world.h"

namespace fc {
namespace {

using testing::VehicleWorld;

using testing::kStepsPerSecond;
constexpr float kPi = 3.14159265f;

// The vehicle with four wheel models for its driver and a leaning pivot.
struct ModelWorld {
  explicit ModelWorld(int vehicle = 0) : w(vehicle) {
    for (int i = 0; i < 4; ++i) {
      GameObject& wheel = w.ctx.object("Wheel", &w.vehicle());
      wheels.push_back(&wheel);
      w.driver().wheelModels.push_back(wheel.ref());
    }
    pivot = &w.ctx.object("Sprung Body", &w.vehicle());
    nose = &w.ctx.object("Nose", pivot);
    nose->transform().setLocalPosition({0.0f, 1.0f, 3.0f});
    rightSide = &w.ctx.object("Right Side", pivot);
    rightSide->transform().setLocalPosition({1.2f, 1.0f, 0.0f});
    lean = &w.vehicle().addComponent<BodyLean>();
    lean->body = pivot->ref();
  }
  // A wheel's axes in the vehicle's space.
  Vec3 wheelAxis(int i, Vec3 local) {
    return glm::inverse(w.vehicle().transform().rotation()) *
           (wheels[static_cast<size_t>(i)]->transform().rotation() * local);
  }
  // Height of a point on the body over where it would be with the body level.
  float rise(const GameObject& point) {
    const Vec3 local = w.vehicle().transform().inverseTransformPoint(point.transform().position());
    return local.y - 1.0f;
  }

  VehicleWorld w;
  std::vector<GameObject*> wheels;
  GameObject* pivot = nullptr;
  GameObject* nose = nullptr;
  GameObject* rightSide = nullptr;
  BodyLean* lean = nullptr;
};

class EachFireEngine : public ::testing::TestWithParam<int> {};

// Rolling without slipping: the angle a wheel turns through is the distance
// covered over its radius, and its top moves forwards.
TEST_P(EachFireEngine, TheWheelsTurnThroughTheDistanceRolledOverTheirRadius) {
  ModelWorld m(GetParam());
  m.w.settle();
  m.w.controller().setThrottle(0.5f);
  m.w.steps(kStepsPerSecond);  // under way
  const float radius = vehicleSpec(GetParam()).wheelRadius;
  std::vector<float> turned(4, 0.0f);
  std::vector<Vec3> lastUp(4);
  for (int i = 0; i < 4; ++i) lastUp[static_cast<size_t>(i)] = m.wheelAxis(i, kUp);
  float distance = 0.0f;
  for (int step = 0; step < 3 * kStepsPerSecond; ++step) {
    m.w.holdSpeed(25.0f);
    m.w.steps(1);
    distance += m.w.driver().forwardSpeed() / kStepsPerSecond;
    for (int i = 0; i < 4; ++i) {
      // The turn about the axle from the last step: the wheel's up axis in the
      // vehicle's side plane (y, z), positive where its top moves forwards.
      const Vec3 up = m.wheelAxis(i, kUp);
      const Vec3 before = lastUp[static_cast<size_t>(i)];
      turned[static_cast<size_t>(i)] += std::atan2(before.y * up.z - before.z * up.y, before.y * up.y + before.z * up.z);
      lastUp[static_cast<size_t>(i)] = up;
    }
  }
  ASSERT_GT(distance, 12.0f);
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(turned[static_cast<size_t>(i)], distance / radius, 0.03f * distance / radius) << "wheel " << i;
}

INSTANTIATE_TEST_SUITE_P(FireEngines, EachFireEngine, ::testing::Range(0, kVehicleCount));

// The front wheels point where the driver's steering angle says, the rear
// wheels straight ahead, either way.
TEST(WheelModels, TheFrontPairSteersByTheSteeringAngleAndTheRearPairNot) {
  for (float input : {1.0f, -0.5f}) {
    SCOPED_TRACE(input);
    ModelWorld m;
    m.w.settle();
    m.w.controller().setSteering(input);
    m.w.steps(kStepsPerSecond / 2);
    const float angle = m.w.driver().steerAngleDegrees();
    ASSERT_GT(std::abs(angle), 10.0f);
    EXPECT_GT(angle * input, 0.0f) << "positive turns right";
    for (int i = 0; i < 4; ++i) {
      // Rolling forwards the wheel heads along its own forward axis, up to
      // how far it has turned about its axle: its axle shows the heading.
      const Vec3 axle = m.wheelAxis(i, kRight);
      const float yaw = std::atan2(-axle.z, axle.x) * 180.0f / kPi;
      EXPECT_NEAR(yaw, i < 2 ? angle : 0.0f, 0.5f) << "wheel " << i;
    }
  }
}

// Braking hard dips the nose, pulling away lifts it; a right turn lifts the
// right side (the body leans out, to the left), a left turn the other way.
// Rolling on steadily or standing, the body comes back level.
TEST(BodyLean, DipsUnderBrakingRisesPullingAwayLeansOutOfTurnsAndSettles) {
  ModelWorld m;
  m.w.settle();
  EXPECT_NEAR(m.lean->pitchDegrees(), 0.0f, 0.1f);
  EXPECT_NEAR(m.lean->rollDegrees(), 0.0f, 0.1f);

  m.w.controller().setSpeedLimiter(false);
  m.w.controller().setThrottle(1.0f);
  m.w.steps(kStepsPerSecond / 2);
  EXPECT_LT(m.lean->pitchDegrees(), -0.5f) << "the nose rises pulling away";
  EXPECT_GT(m.rise(*m.nose), 0.02f);

  ASSERT_GT(m.w.stepUntil(30 * kStepsPerSecond, [&] { return m.w.driver().speedKmh() > 40.0f; }), 0);
  for (int i = 0; i < 3 * kStepsPerSecond; ++i) {
    m.w.holdSpeed(40.0f);
    m.w.steps(1);
  }
  EXPECT_NEAR(m.lean->pitchDegrees(), 0.0f, 0.5f) << "level at a steady speed";

  for (float steer : {1.0f, -1.0f}) {
    SCOPED_TRACE(steer);
    m.w.controller().setSteering(steer);
    float deepest = 0.0f;
    for (int i = 0; i < 2 * kStepsPerSecond; ++i) {
      m.w.holdSpeed(35.0f);
      m.w.steps(1);
      if (std::abs(m.lean->rollDegrees()) > std::abs(deepest)) deepest = m.lean->rollDegrees();
    }
    EXPECT_GT(deepest * steer, 1.0f) << "leans out of the turn";
    EXPECT_GT(m.rise(*m.rightSide) * steer, 0.01f) << "the outer side lifts";
    EXPECT_LE(std::abs(deepest), m.lean->maxRollDegrees);
  }
  m.w.controller().setSteering(0.0f);
  for (int i = 0; i < 2 * kStepsPerSecond; ++i) {
    m.w.holdSpeed(35.0f);
    m.w.steps(1);
  }

  m.w.controller().setThrottle(0.0f);
  m.w.controller().setBrake(1.0f);
  float deepestDip = 0.0f;
  m.w.stepUntil(10 * kStepsPerSecond, [&] {
    deepestDip = std::max(deepestDip, m.lean->pitchDegrees());
    return m.w.driver().speedKmh() < 1.0f;
  });
  EXPECT_GT(deepestDip, 1.5f) << "the nose dips under braking";
  EXPECT_LE(deepestDip, m.lean->maxPitchDegrees);

  m.w.controller().setBrake(0.0f);
  m.w.controller().stopEngine();  // held on its brakes, standing
  m.w.steps(4 * kStepsPerSecond);
  EXPECT_NEAR(m.lean->pitchDegrees(), 0.0f, 0.1f) << "settles at rest";
  EXPECT_NEAR(m.lean->rollDegrees(), 0.0f, 0.1f);
  EXPECT_NEAR(m.rise(*m.nose), 0.0f, 0.005f);
}

// The lean is only the look: the same inputs drive the vehicle to the same
// place with or without it.
TEST(BodyLean, LeavesTheDrivingAsItIs) {
  auto drive = [](bool withLean) {
    VehicleWorld w;
    if (withLean) w.vehicle().addComponent<BodyLean>().body = w.ctx.object("Sprung Body", &w.vehicle()).ref();
    w.settle();
    w.controller().setThrottle(1.0f);
    w.controller().setSteering(0.6f);
    w.steps(3 * kStepsPerSecond);
    w.controller().setBrake(1.0f);
    w.steps(kStepsPerSecond);
    return w.position();
  };
  const Vec3 a = drive(false);
  const Vec3 b = drive(true);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
}

}  // namespace
}  // namespace fc

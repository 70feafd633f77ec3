#include "platform/body_lean.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/vehicle_driver.h"

namespace fc {

const ClassInfo& BodyLean::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<BodyLean>("BodyLean").field("body", &BodyLean::body).build();
  return info;
}

namespace {

// One step of a damped spring pulling `angle` towards `target`.
void springStep(float& angle, float& rate, float target, float omega, float damping, float dt) {
  rate += (omega * omega * (target - angle) - 2.0f * damping * omega * rate) * dt;
  angle += rate * dt;
}

}  // namespace

void BodyLean::fixedUpdate() {
  const auto* rigidbody = gameObject().getComponent<Rigidbody>();
  const Vec3 velocity = rigidbody ? rigidbody->velocity : Vec3{0.0f};
  const float dt = engine().time().fixedDeltaTime;
  if (!hasLastVelocity_) {
    lastVelocity_ = velocity;
    hasLastVelocity_ = true;
  }
  const Vec3 acceleration = (velocity - lastVelocity_) / std::max(dt, 1e-4f);
  lastVelocity_ = velocity;

  // The body swings at the springs' own frequency: stiffness is per kilogram
  // of the vehicle, so its square root is the natural frequency in rad/s.
  const auto* driver = gameObject().getComponent<VehicleDriver>();
  const SuspensionSpec springs = driver ? driver->setup.suspension : SuspensionSpec{};
  const float omega = std::sqrt(std::max(springs.stiffness, 1.0f));
  const float damping =
      std::clamp((springs.compressionDamping + springs.relaxationDamping) / (4.0f * omega), 0.35f, 1.0f);

  const float along = glm::dot(acceleration, transform().forward());
  const float across = glm::dot(acceleration, transform().right());
  // Slowing down (acceleration backwards) dips the nose; turning right
  // (acceleration to the right) lifts the right side and leans the body out.
  const float pitchTarget = std::clamp(-along * pitchPerAcceleration, -maxPitchDegrees, maxPitchDegrees);
  const float rollTarget = std::clamp(across * rollPerAcceleration, -maxRollDegrees, maxRollDegrees);
  springStep(pitch_, pitchRate_, pitchTarget, omega, damping, dt);
  springStep(roll_, rollRate_, rollTarget, omega, damping, dt);
  pitch_ = std::clamp(pitch_, -maxPitchDegrees, maxPitchDegrees);
  roll_ = std::clamp(roll_, -maxRollDegrees, maxRollDegrees);

  if (GameObject* pivot = body.get()) pivot->transform().setLocalEulerDegrees({pitch_, 0.0f, roll_});
}

void BodyLean::onDisable() {
  hasLastVelocity_ = false;
  pitch_ = pitchRate_ = roll_ = rollRate_ = 0.0f;
  if (GameObject* pivot = body.get()) pivot->transform().setLocalEulerDegrees(Vec3{0.0f});
}

}  // namespace fc

#pragma once
// The visible lean of a vehicle's body on its springs.
#include "platform/behaviour.h"
#include "platform/handle.h"

namespace fc {

// Tilts the pivot that carries a vehicle's bodywork as the springs would:
// the nose dips under braking and rises when pulling away, the body rolls
// out of a turn, and all of it settles back level when the vehicle rolls on
// steadily or stands. It follows the acceleration of the object's Rigidbody
// along and across the vehicle through a spring with the vehicle driver's
// suspension stiffness and damping, once per physics step. It is only the
// look: the physics body, its collider and the wheels are never moved, and
// it updates no object but its own pivot.
class BodyLean final : public Behaviour {
  FC_BEHAVIOUR(BodyLean)

 public:
  ObjectRef body;  // the pivot that leans, a child at the vehicle's origin
  float pitchPerAcceleration = 0.45f;  // degrees per m/s² along the vehicle
  float rollPerAcceleration = 0.6f;    // degrees per m/s² across it
  float maxPitchDegrees = 4.0f;
  float maxRollDegrees = 5.0f;

  void fixedUpdate() override;
  void onDisable() override;

  // Positive dips the nose.
  float pitchDegrees() const { return pitch_; }
  // Positive lifts the right side (the body leans left, out of a right turn).
  float rollDegrees() const { return roll_; }

 private:
  Vec3 lastVelocity_{0.0f};
  bool hasLastVelocity_ = false;
  float pitch_ = 0.0f;
  float pitchRate_ = 0.0f;
  float roll_ = 0.0f;
  float rollRate_ = 0.0f;
};

}  // namespace fc

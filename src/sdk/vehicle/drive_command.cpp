// The engine, brake and gear rules of the driving model.
#include "drive_command.h"

#include <algorithm>
#include <cmath>

namespace fc {
namespace {

constexpr float kGravity = 9.81f;
// The drive force fades out over this share of the top speed, so the vehicle
// settles just under its top speed instead of bouncing off a hard limit.
constexpr float kFadeBand = 0.04f;
// Above the speed cap by more than this share the limiter brakes; in between
// the vehicle coasts, so that it never hunts round the cap.
constexpr float kEaseDownBand = 0.03f;

}  // namespace

float forwardSpeedCap(const VehicleSpec& setup, bool speedLimiter) {
  return speedLimiter ? std::min(setup.topSpeed(), setup.limiterSpeed()) : setup.topSpeed();
}

void DriveGear::update(const VehicleSpec& setup, const DriveInputs& inputs, float forwardSpeed, float dt) {
  if (!inputs.engineRunning) {
    reverse_ = false;
    brakeHeldStanding_ = 0.0f;
    return;
  }
  const bool throttleOnly = inputs.throttle > 0.0f && inputs.brake <= 0.0f;
  const bool brakeOnly = inputs.brake > 0.0f && inputs.throttle <= 0.0f;
  if (reverse_) {
    if (throttleOnly && forwardSpeed > -kStandstillSpeed) reverse_ = false;
    brakeHeldStanding_ = 0.0f;
  } else if (brakeOnly && std::abs(forwardSpeed) <= kStandstillSpeed) {
    brakeHeldStanding_ += dt;
    // A small allowance, so that a delay of n steps takes n steps.
    if (brakeHeldStanding_ >= setup.reverseDelaySeconds - 1e-4f) {
      reverse_ = true;
      brakeHeldStanding_ = 0.0f;
    }
  } else {
    brakeHeldStanding_ = 0.0f;
  }
}

float availableDriveForce(const VehicleSpec& setup, float speed, float topSpeed) {
  const float v = std::abs(speed);
  const float powerLimited = setup.enginePower / std::max(v, 0.1f);
  const float fade = std::clamp((topSpeed - v) / (kFadeBand * topSpeed), 0.0f, 1.0f);
  return std::min(setup.maxEngineForce, powerLimited) * fade;
}

DriveCommand driveCommand(const VehicleSpec& setup, const DriveInputs& inputs, float forwardSpeed, bool reverseGear) {
  const float throttle = std::clamp(inputs.throttle, 0.0f, 1.0f);
  const float brake = std::clamp(inputs.brake, 0.0f, 1.0f);
  const float rolling = setup.rollingResistance * setup.mass * kGravity;

  float drive = 0.0f;    // N, negative backwards
  float braking = 0.0f;  // N
  if (throttle > 0.0f && brake > 0.0f) {
    braking = brake * setup.brakeForce;
  } else if (!reverseGear) {
    if (throttle > 0.0f) {
      const float cap = forwardSpeedCap(setup, inputs.speedLimiter);
      if (forwardSpeed < -kStandstillSpeed)
        braking = throttle * setup.brakeForce;
      else if (forwardSpeed > cap * (1.0f + kEaseDownBand))
        braking = throttle * setup.limiterEaseDown * setup.mass;
      else
        drive = throttle * availableDriveForce(setup, forwardSpeed, cap);
    } else if (brake > 0.0f) {
      // Slows the vehicle, then holds it while the gear waits to reverse.
      braking = brake * setup.brakeForce;
    }
  } else if (brake > 0.0f) {
    if (forwardSpeed > kStandstillSpeed)
      braking = brake * setup.brakeForce;
    else
      drive = -brake * setup.reverseForceFactor * availableDriveForce(setup, forwardSpeed, setup.reverseTopSpeed());
  } else if (throttle > 0.0f) {
    // Rolling back in reverse: the throttle stops the vehicle first.
    braking = throttle * setup.brakeForce;
  }
  if (throttle <= 0.0f && brake <= 0.0f && std::abs(forwardSpeed) > kStandstillSpeed)
    braking = setup.engineBraking * setup.mass;

  DriveCommand out;
  if (!inputs.engineRunning) {
    out.brakeForce = std::max(braking, setup.engineOffHoldForce);
  } else if (drive != 0.0f) {
    // Rolling resistance only ever takes from the pull, never turns it round.
    const float net = std::max(std::abs(drive) - rolling, 0.0f);
    out.driveForce = std::copysign(net, drive);
    if (net == 0.0f) out.brakeForce = rolling;
  } else {
    out.brakeForce = braking;
  }
  out.brakeForce = std::max(out.brakeForce, out.driveForce == 0.0f ? rolling : 0.0f);
  return out;
}

}  // namespace fc

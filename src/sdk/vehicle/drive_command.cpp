// The engine and brake rules of the driving model.
#include "drive_command.h"

#include <algorithm>
#include <cmath>

namespace fc {
namespace {

constexpr float kGravity = 9.81f;
// The drive force fades out over this share of the top speed, so the vehicle
// settles just under its top speed instead of bouncing off a hard limit.
constexpr float kFadeBand = 0.04f;

}  // namespace

float availableDriveForce(const VehicleSpec& setup, float speed, float topSpeed) {
  const float v = std::abs(speed);
  const float powerLimited = setup.enginePower / std::max(v, 0.1f);
  const float fade = std::clamp((topSpeed - v) / (kFadeBand * topSpeed), 0.0f, 1.0f);
  return std::min(setup.maxEngineForce, powerLimited) * fade;
}

DriveCommand driveCommand(const VehicleSpec& setup, bool engineRunning, float throttle, float brake,
                          float forwardSpeed) {
  throttle = std::clamp(throttle, 0.0f, 1.0f);
  brake = std::clamp(brake, 0.0f, 1.0f);
  const float rolling = setup.rollingResistance * setup.mass * kGravity;

  float drive = 0.0f;
  float braking = 0.0f;
  if (throttle > 0.0f && brake > 0.0f) {
    braking = brake;
  } else if (throttle > 0.0f) {
    if (forwardSpeed < -kStandstillSpeed) braking = throttle;
    else drive = throttle * availableDriveForce(setup, forwardSpeed, setup.topSpeed());
  } else if (brake > 0.0f) {
    if (forwardSpeed > kStandstillSpeed)
      braking = brake;
    else
      drive = -brake * setup.reverseForceFactor * availableDriveForce(setup, forwardSpeed, setup.reverseTopSpeed());
  }

  DriveCommand out;
  if (!engineRunning) {
    drive = 0.0f;
    out.brakeForce = std::max(braking * setup.brakeForce, setup.engineOffHoldForce);
  } else if (drive != 0.0f) {
    // Rolling resistance only ever takes from the pull, never turns it round.
    const float net = std::max(std::abs(drive) - rolling, 0.0f);
    out.driveForce = std::copysign(net, drive);
    if (net == 0.0f) out.brakeForce = rolling;
  } else {
    out.brakeForce = braking * setup.brakeForce;
  }
  out.brakeForce = std::max(out.brakeForce, out.driveForce == 0.0f ? rolling : 0.0f);
  return out;
}

}  // namespace fc

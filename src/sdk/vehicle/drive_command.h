#pragma once
// What the engine and brakes do for a set of driver inputs at a given speed.
#include "platform/vehicle_spec.h"

namespace fc {

// Forces for one physics step: the drive force at the driven wheels
// (negative drives backwards) and the brake force over all wheels. A wheel
// that is driven is not braked, so at most one of them is non-zero.
struct DriveCommand {
  float driveForce = 0.0f;  // N
  float brakeForce = 0.0f;  // N
};

// Below this speed (m/s) the vehicle counts as standing: the brake input
// reverses and the throttle pulls away from a reverse.
inline constexpr float kStandstillSpeed = 0.5f;

// Throttle and brake in 0..1, `forwardSpeed` in m/s along the vehicle's
// forward axis. The brake input slows a vehicle rolling forwards and reverses
// one standing or rolling back; the throttle slows a vehicle rolling back and
// otherwise drives forwards, with the force fading to nothing at the top
// speed. Both pressed brake. With the engine off nothing drives and the brake
// holds at least with the engine-off hold force. Rolling resistance is in the
// result: it brakes a coasting vehicle and takes from the drive force.
DriveCommand driveCommand(const VehicleSpec& setup, bool engineRunning, float throttle, float brake,
                          float forwardSpeed);

// The engine's pull at a speed: the force up to the power limit, fading out
// over the last few per cent below `topSpeed` (both m/s).
float availableDriveForce(const VehicleSpec& setup, float speed, float topSpeed);

}  // namespace fc

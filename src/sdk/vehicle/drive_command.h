#pragma once
// What the engine and brakes do for a set of driver inputs at a given speed,
// and the gear that decides which way the pedals drive.
#include "platform/vehicle_spec.h"

namespace fc {

// The inputs of one step, as the vehicle's controller holds them.
struct DriveInputs {
  bool engineRunning = true;
  float throttle = 0.0f;  // 0..1
  float brake = 0.0f;     // 0..1
  float steering = 0.0f;  // -1..1, right positive
  bool speedLimiter = true;  // the limiter caps the forward speed
};

// Forces for one physics step: the drive force at the driven wheels
// (negative drives backwards) and the brake force over all wheels. A wheel
// that is driven is not braked, so at most one of them is non-zero.
struct DriveCommand {
  float driveForce = 0.0f;  // N
  float brakeForce = 0.0f;  // N
};

// Below this speed (m/s) the vehicle counts as standing: the brake input
// holds it and then engages reverse, and the throttle pulls away from a
// reverse.
inline constexpr float kStandstillSpeed = 0.5f;

// Forward or reverse, as an automatic gearbox picks it from the pedals: the
// brake held on a standing vehicle for the setup's reverse delay engages
// reverse; the throttle on a vehicle that is not rolling back, or the engine
// stopping, goes back to forward. Reverse stays engaged while the vehicle
// stands with neither pedal, so a driver backing up in short pushes is not
// held up again.
class DriveGear {
 public:
  // Once per physics step, before the step's drive command.
  void update(const VehicleSpec& setup, const DriveInputs& inputs, float forwardSpeed, float dt);
  bool reverse() const { return reverse_; }

 private:
  bool reverse_ = false;
  float brakeHeldStanding_ = 0.0f;  // s
};

// The speed the drive force fades out at going forwards, m/s: the limiter's
// while it is engaged, else the top speed.
float forwardSpeedCap(const VehicleSpec& setup, bool speedLimiter);

// Throttle and brake in 0..1, `forwardSpeed` in m/s along the vehicle's
// forward axis. In forward gear the throttle drives forwards up to the
// speed cap (and slows a vehicle rolling back, or one above the limiter's
// speed) and the brake brakes; in reverse the brake input drives backwards up
// to the reverse top speed and the throttle brakes. Both pressed brake.
// Neither pressed, the engine brakes a rolling vehicle. With the engine off
// nothing drives and the brake holds at least with the engine-off hold
// force. Rolling resistance is in the result: it brakes a standing vehicle
// and takes from the drive force.
DriveCommand driveCommand(const VehicleSpec& setup, const DriveInputs& inputs, float forwardSpeed, bool reverseGear);

// The engine's pull at a speed: the force up to the power limit, fading out
// over the last few per cent below `topSpeed` (both m/s).
float availableDriveForce(const VehicleSpec& setup, float speed, float topSpeed);

}  // namespace fc

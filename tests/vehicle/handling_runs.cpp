/*
 * Measures driving figures by simulation: each function builds its own VehicleWorld, lets it
 * settle, sets the controls, steps the physics and reduces the motion to one number. Waits for a
 * speed are bounded in time, and a run that misses its target returns -1.
 */
#include "handling_runs.h"

#include <cmath>

#include "vehicle_world.h"

namespace fc::testing {
namespace {


}  // namespace

float secondsToReach(int vehicle, float kmh) {
  VehicleWorld w(vehicle);
  w.settle();
  w.controller().setThrottle(1.0f);
  const int steps = w.stepUntil(60 * kStepsPerSecond, [&] { return w.driver().speedKmh() >= kmh; });
  return steps < 0 ? -1.0f : static_cast<float>(steps) / kStepsPerSecond;
}

float brakingDistanceFrom(int vehicle, float kmh) {
  VehicleWorld w(vehicle);
  w.settle();
  w.controller().setSpeedLimiter(false);
  w.controller().setThrottle(1.0f);
  if (w.stepUntil(60 * kStepsPerSecond, [&] { return w.driver().speedKmh() >= kmh; }) < 0) return -1.0f;
  w.controller().setThrottle(0.0f);
  w.controller().setBrake(1.0f);
  const float z0 = w.position().z;
  if (w.stepUntil(30 * kStepsPerSecond, [&] { return w.driver().forwardSpeed() < 0.05f; }) < 0) return -1.0f;
  return w.position().z - z0;
}

float turningRadiusAt(int vehicle, float kmh) {
  VehicleWorld w(vehicle);
  w.settle();
  // Eight seconds bring the vehicle to speed in a straight line, and four more with the steering
  // applied let the turn settle before anything is sampled.
  for (int i = 0; i < 8 * kStepsPerSecond; ++i) {
    w.holdSpeed(kmh);
    w.steps(1);
  }
  w.controller().setSteering(1.0f);
  for (int i = 0; i < 4 * kStepsPerSecond; ++i) {
    w.holdSpeed(kmh);
    w.steps(1);
  }
  double sum = 0.0;
  const int samples = 2 * kStepsPerSecond;
  for (int i = 0; i < samples; ++i) {
    w.holdSpeed(kmh);
    w.steps(1);
    const Vec3 v = w.body().velocity;
    // Radius is speed over yaw rate: 5 m/s at 0.5 rad/s gives 10 m. The floor avoids a division by
    // zero when the vehicle does not turn.
    sum += std::hypot(v.x, v.z) / std::max(std::abs(w.body().angularVelocity.y), 1e-4f);
  }
  return static_cast<float>(sum / samples);
}

float settledSpeedKmh(int vehicle, bool limiter) {
  VehicleWorld w(vehicle);
  w.settle();
  w.controller().setSpeedLimiter(limiter);
  w.controller().setThrottle(1.0f);
  w.steps(50 * kStepsPerSecond);
  return w.driver().speedKmh();
}

}  // namespace fc::testing

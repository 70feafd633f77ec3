// The game's four fire engines. Vehicle 0 is the light, quick-steering
// starter; each next one is heavier, pulls harder and goes faster, with
// brakes that keep its stopping distance in line. All four take the city's
// junctions alike: the steering asks the same of the tyres whatever the
// vehicle, and the speed limiter is the same town speed.
#include <algorithm>
#include <cmath>

#include "platform/vehicle_spec.h"

namespace fc {
namespace {

constexpr float kDegrees = 180.0f / static_cast<float>(M_PI);

VehicleSpec starterEngine() {
  VehicleSpec s;  // the defaults are the starter's
  return s;
}

// A heavier engine: the body longer and wider, the springs stiffer so that the
// weight does not sit it down on its bump stops. Braking scales with the
// mass, so every engine stops alike.
VehicleSpec heavyEngine(float mass, float force, float power, float topKmh, float steer, float halfTrack,
                        float halfBase, float radius) {
  VehicleSpec s;
  s.mass = mass;
  s.maxEngineForce = force;
  s.enginePower = power;
  s.topSpeedKmh = topKmh;
  s.brakeForce = s.brakeForce * mass / VehicleSpec{}.mass;
  s.engineOffHoldForce = 2.0f * mass;
  s.maxSteerDegrees = steer;
  s.dragCoefficient = 3.0f + (mass - 4000.0f) / 4000.0f;
  s.wheelRadius = radius;
  s.suspension.stiffness = 26.0f;
  s.suspension.compressionDamping = 2.6f;
  s.suspension.relaxationDamping = 4.2f;
  s.suspension.rollInfluence = 0.08f;
  s.wheelMounts = {Vec3{-halfTrack, 0.0f, halfBase}, Vec3{halfTrack, 0.0f, halfBase},
                   Vec3{-halfTrack, 0.0f, -halfBase}, Vec3{halfTrack, 0.0f, -halfBase}};
  return s;
}

}  // namespace

float VehicleSpec::steerLockDegrees(float speed) const {
  const float v2 = speed * speed;
  if (v2 < 1e-6f) return maxSteerDegrees;
  // A kinematic turn of radius R = wheelbase / tan(lock) at speed v pulls
  // v² / R sideways.
  const float gripLimited = std::atan(wheelbase() * corneringAccel / v2) * kDegrees;
  return std::min(maxSteerDegrees, gripLimited);
}

VehicleSpec vehicleSpec(int vehicleIndex) {
  switch (vehicleIndex) {
    case 1: return heavyEngine(6000.0f, 18000.0f, 165000.0f, 80.0f, 37.0f, 1.0f, 2.0f, 0.52f);
    case 2: return heavyEngine(8000.0f, 23500.0f, 230000.0f, 90.0f, 36.0f, 1.05f, 2.2f, 0.55f);
    case 3: return heavyEngine(10000.0f, 29000.0f, 300000.0f, 100.0f, 35.0f, 1.1f, 2.4f, 0.55f);
    default: return starterEngine();
  }
}

}  // namespace fc

// The game's four fire engines. Vehicle 0 is the light, quick-steering
// starter; each next one is heavier, pulls harder and goes faster, with
// brakes that keep its stopping distance in line.
#include "platform/vehicle_spec.h"

namespace fc {
namespace {

VehicleSpec starterEngine() {
  VehicleSpec s;  // the defaults are the starter's
  return s;
}

// A heavier engine: the body longer and wider, the springs stiffer so that the
// weight does not sit it down on its bump stops.
VehicleSpec heavyEngine(float mass, float force, float power, float topKmh, float brake, float steer,
                        float halfTrack, float halfBase, float radius) {
  VehicleSpec s;
  s.mass = mass;
  s.maxEngineForce = force;
  s.enginePower = power;
  s.topSpeedKmh = topKmh;
  s.brakeForce = brake;
  s.engineOffHoldForce = 2.0f * mass;
  s.maxSteerDegrees = steer;
  s.steerAtTopSpeed = 0.35f;
  s.steerRate = 3.0f;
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

VehicleSpec vehicleSpec(int vehicleIndex) {
  switch (vehicleIndex) {
    case 1: return heavyEngine(6000.0f, 22000.0f, 230000.0f, 80.0f, 44000.0f, 32.0f, 1.0f, 2.0f, 0.52f);
    case 2: return heavyEngine(8000.0f, 28000.0f, 320000.0f, 90.0f, 58000.0f, 30.0f, 1.05f, 2.2f, 0.55f);
    case 3: return heavyEngine(10000.0f, 34000.0f, 430000.0f, 100.0f, 72000.0f, 28.0f, 1.1f, 2.4f, 0.55f);
    default: return starterEngine();
  }
}

}  // namespace fc

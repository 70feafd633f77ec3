#pragma once
// How a drivable vehicle handles: mass, engine, brakes, steering, wheels and
// suspension, and the specs of the game's four fire engines by vehicle index.
//
// Vehicle space: x to the right, y up, z forward; the object's origin is the
// centre of mass, so wheel positions are given from it. Put the chassis
// collider above the origin (its `center`) to keep the centre of mass low.
#include <array>

#include "platform/math.h"

namespace fc {

// Springs and dampers of the wheels, all wheels alike.
struct SuspensionSpec {
  float restLength = 0.35f;  // m, from the wheel's mount to the wheel's centre
  float maxTravel = 0.25f;   // m of compression from rest
  // Spring and dampers per kilogram of vehicle mass (the vehicle's own
  // weight then compresses each spring by g / (4 * stiffness)).
  float stiffness = 22.0f;
  float compressionDamping = 2.4f;
  float relaxationDamping = 3.8f;
  // How much of the sideways tyre force rolls the body; lower keeps tall
  // vehicles on their wheels in tight turns.
  float rollInfluence = 0.1f;
};

struct VehicleSpec {
  float mass = 4000.0f;             // kg
  float maxEngineForce = 16000.0f;  // N at the driven wheels when pulling away
  float enginePower = 160000.0f;    // W: above power / force m/s the force falls off
  float topSpeedKmh = 70.0f;        // the drive force fades to nothing here
  float reverseTopSpeedKmh = 20.0f;
  float reverseForceFactor = 0.5f;  // share of the engine force in reverse
  float brakeForce = 30000.0f;      // N, all wheels together
  float engineOffHoldForce = 8000.0f;  // N of brake holding a vehicle whose engine is off
  float maxSteerDegrees = 35.0f;    // front wheels at full lock, standing
  float steerAtTopSpeed = 0.4f;     // share of the lock left at top speed
  float steerRate = 4.0f;           // steering input travelled per second (0..1 per 0.25 s)
  float dragCoefficient = 3.0f;     // N per (m/s)^2 of air drag
  float rollingResistance = 0.015f; // share of the weight
  float wheelRadius = 0.5f;         // m
  float tyreGrip = 1.3f;            // friction of the tyres on the road
  SuspensionSpec suspension;
  // Wheel mounts: front left, front right, rear left, rear right. The front
  // wheels steer, the rear wheels drive, all four brake.
  std::array<Vec3, 4> wheelMounts{Vec3{-0.95f, 0.0f, 1.8f}, Vec3{0.95f, 0.0f, 1.8f},
                                  Vec3{-0.95f, 0.0f, -1.8f}, Vec3{0.95f, 0.0f, -1.8f}};

  float topSpeed() const { return topSpeedKmh / 3.6f; }  // m/s
  float reverseTopSpeed() const { return reverseTopSpeedKmh / 3.6f; }
};

inline constexpr int kVehicleCount = 4;

// The fire engine with this vehicle index (0 the light starter engine, 1..3
// heavier, stronger and faster); indices outside 0..3 give vehicle 0.
VehicleSpec vehicleSpec(int vehicleIndex);

}  // namespace fc

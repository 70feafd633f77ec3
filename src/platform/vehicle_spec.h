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
  float maxEngineForce = 12500.0f;  // N at the driven wheels when pulling away
  float enginePower = 110000.0f;    // W: above power / force m/s the force falls off
  float topSpeedKmh = 70.0f;        // the drive force fades to nothing here
  // The speed limiter: while the vehicle's controller has it engaged the
  // drive force fades out at this speed instead of the top speed, and a
  // vehicle above it with the throttle held is eased down to it.
  float limiterKmh = 40.0f;
  float limiterEaseDown = 1.5f;     // m/s² of braking towards the limit from above
  float reverseTopSpeedKmh = 16.0f;
  float reverseForceFactor = 0.6f;  // share of the engine force in reverse
  // Standing with the brake held this long engages reverse, so that a hard
  // stop does not roll straight on backwards.
  float reverseDelaySeconds = 0.35f;
  float brakeForce = 40000.0f;      // N, all wheels together
  // Off both pedals the engine holds the vehicle back, so that letting go
  // of the throttle slows it noticeably instead of coasting on.
  float engineBraking = 0.8f;       // m/s²
  float engineOffHoldForce = 8000.0f;  // N of brake holding a vehicle whose engine is off
  float maxSteerDegrees = 38.0f;    // front wheels at full lock, standing and slow
  // Full steering asks the tyres for at most this much sideways acceleration:
  // above walking pace the lock narrows with the square of the speed, so a
  // full key press turns tightly at a junction and gently on the open road,
  // and never tips the vehicle over.
  float corneringAccel = 7.0f;      // m/s²
  float steerRate = 5.0f;           // steering input travelled per second (0..1 in 0.2 s)
  float dragCoefficient = 3.0f;     // N per (m/s)^2 of air drag
  float rollingResistance = 0.015f; // share of the weight
  float wheelRadius = 0.5f;         // m
  float tyreGrip = 1.3f;            // friction of the tyres on the road
  // Pushing into a wall at low speed: the vehicle is eased off the wall at
  // this speed and turned along it at this rate, the way the steering points
  // (or the nearer way), so that a stall needs no three-point turn.
  float wallPushSpeed = 1.2f;       // m/s away from the wall
  float wallTurnRate = 0.9f;        // rad/s
  SuspensionSpec suspension;
  // Wheel mounts: front left, front right, rear left, rear right. The front
  // wheels steer, the rear wheels drive, all four brake.
  std::array<Vec3, 4> wheelMounts{Vec3{-0.95f, 0.0f, 1.8f}, Vec3{0.95f, 0.0f, 1.8f},
                                  Vec3{-0.95f, 0.0f, -1.8f}, Vec3{0.95f, 0.0f, -1.8f}};

  float topSpeed() const { return topSpeedKmh / 3.6f; }  // m/s
  float limiterSpeed() const { return limiterKmh / 3.6f; }
  float reverseTopSpeed() const { return reverseTopSpeedKmh / 3.6f; }
  float wheelbase() const { return wheelMounts[0].z - wheelMounts[2].z; }
  // The front wheels' angle at full steering, in degrees, at `speed` m/s
  // (either way): the full lock while slow, then as much as keeps the
  // sideways acceleration of a kinematic turn at `corneringAccel`.
  float steerLockDegrees(float speed) const;
};

inline constexpr int kVehicleCount = 4;

// The fire engine with this vehicle index (0 the light starter engine, 1..3
// heavier, stronger and faster); indices outside 0..3 give vehicle 0.
VehicleSpec vehicleSpec(int vehicleIndex);

}  // namespace fc

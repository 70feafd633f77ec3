#pragma once
// Bullet's raycast vehicle on a chassis body, set up from a VehicleSpec.
#include <memory>

#include "platform/math.h"
#include "platform/vehicle_spec.h"

class btCollisionWorld;
class btRaycastVehicle;
class btRigidBody;

namespace fc {

class ChassisRaycaster;

// The inputs of one step, as the vehicle's controller holds them.
struct DriveInputs {
  bool engineRunning = true;
  float throttle = 0.0f;  // 0..1
  float brake = 0.0f;     // 0..1
  float steering = 0.0f;  // -1..1, right positive
};

// Four wheels cast down from a chassis rigid body. The vehicle is not one of
// the world's actions: its owner steps it once per physics step, after the
// world's step, so that it can skip steps (a frozen vehicle) and be rebuilt
// on a new chassis body without the world ever holding a stale one.
class RaycastVehicle {
 public:
  RaycastVehicle(const VehicleSpec& setup, btRigidBody& chassis);
  ~RaycastVehicle();
  RaycastVehicle(const RaycastVehicle&) = delete;
  RaycastVehicle& operator=(const RaycastVehicle&) = delete;

  const btRigidBody* chassis() const { return chassis_; }

  // Casts the wheels in `world`, then pushes the chassis with springs, tyres,
  // engine, brakes and air drag for `dt` seconds.
  void step(btCollisionWorld& world, const DriveInputs& inputs, float dt);

  // Along the chassis' forward axis, m/s.
  float forwardSpeed() const;
  int wheelsOnGround() const;
  int wheelCount() const;
  Vec3 wheelPosition(int wheel) const;
  Quat wheelRotation(int wheel) const;
  // The front wheels' steering angle, radians (positive turns right).
  float steerAngle() const;

 private:
  VehicleSpec setup_;
  btRigidBody* chassis_;
  std::unique_ptr<ChassisRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  float steering_ = 0.0f;  // the steering input after the rate limit
  int wheelsOnGround_ = 0;  // counted before the wheel poses are refreshed
};

}  // namespace fc

#pragma once
// Bullet's raycast vehicle on a chassis body, set up from a VehicleSpec.
#include <memory>

#include "drive_command.h"
#include "platform/math.h"
#include "platform/vehicle_spec.h"

class btCollisionWorld;
class btRaycastVehicle;
class btRigidBody;

namespace fc {

class ChassisRaycaster;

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
  // engine, brakes and air drag for `dt` seconds; a vehicle pushing into a
  // wall at low speed is eased off it and turned along it.
  void step(btCollisionWorld& world, const DriveInputs& inputs, float dt);

  // Reverse is engaged (the brake pedal drives backwards).
  bool reverseGear() const { return gear_.reverse(); }
  // The limiter held the vehicle at its speed in the last step: engaged, the
  // throttle pressed and the speed at the cap.
  bool limiterHolding() const { return limiterHolding_; }
  // The vehicle is being eased off a wall.
  bool easingOffWall() const { return wallNudge_.secondsLeft > 0.0f; }

  // Along the chassis' forward axis, m/s.
  float forwardSpeed() const;
  int wheelsOnGround() const;
  int wheelCount() const;
  Vec3 wheelPosition(int wheel) const;
  Quat wheelRotation(int wheel) const;
  // The front wheels' steering angle, radians (positive turns right).
  float steerAngle() const;

 private:
  // Pushing into a wall: the drive is held back while the chassis is eased
  // away from the wall and turned along it, for at most a second or so.
  struct WallNudge {
    float secondsLeft = 0.0f;
    float elapsed = 0.0f;
    Vec3 away{0.0f};      // level, from the wall
    float intent = 0.0f;  // +1 driving forwards into it, -1 backwards
    float turn = 0.0f;    // +1 right, -1 left
  };
  void nudgeOffWalls(btCollisionWorld& world, const DriveInputs& inputs, float dt);

  VehicleSpec setup_;
  btRigidBody* chassis_;
  DriveGear gear_;
  WallNudge wallNudge_;
  bool limiterHolding_ = false;
  std::unique_ptr<ChassisRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  float steering_ = 0.0f;  // the steering input after the rate limit
  int wheelsOnGround_ = 0;  // counted before the wheel poses are refreshed
};

}  // namespace fc

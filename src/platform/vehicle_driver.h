#pragma once
// The driving model of one vehicle.
#include <memory>
#include <vector>

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/vehicle_spec.h"

namespace fc {

class AudioSource;
class DashboardDisplay;
class RaycastVehicle;

// Drives the vehicle it sits on: four wheels cast down from the chassis,
// springs holding the body up, engine force on the rear wheels, brakes on all
// four and steering on the front pair, all from the inputs of the object's
// VehicleController and at the physics step only. Needs the object's
// Rigidbody and a chassis collider; the Rigidbody's mass is set from `setup`
// when the driver wakes. While the Rigidbody is frozen (Constraints::FreezeAll)
// nothing of the vehicle moves, wheels included. Without a Bullet physics back
// end the driver does nothing. Each frame it shows the vehicle's speed, "R"
// while reverse is engaged and the limiter while it holds the speed on the
// scene's enabled dashboard display; while reversing it beeps.
class VehicleDriver final : public Behaviour {
  FC_BEHAVIOUR(VehicleDriver)

 public:
  VehicleSpec setup;
  // Optional wheel models (same order as the setup's wheel mounts), placed at
  // the wheels' poses every step.
  std::vector<ObjectRef> wheelModels;
  // Played (its own clip, from the start) every reverseBeepSeconds while the
  // vehicle reverses: reverse engaged and the vehicle rolling back or the
  // reverse pedal held. None beeps nothing.
  Ref<AudioSource> reverseBeeper;
  float reverseBeepSeconds = 0.6f;

  VehicleDriver();
  VehicleDriver(const VehicleDriver& other);
  ~VehicleDriver() override;

  // Takes the setup of the game's fire engine with this index.
  void useVehicle(int vehicleIndex) { setup = vehicleSpec(vehicleIndex); }

  void awake() override;
  void onDisable() override;
  void fixedUpdate() override;
  void update() override;

  // Speed along the vehicle's forward axis, m/s (negative when reversing).
  float forwardSpeed() const;
  float speedKmh() const;
  // Wheels touching the ground after the last step (0 without Bullet).
  int wheelsOnGround() const;
  // The front wheels' steering angle after the last step, degrees (positive
  // turns right; 0 without Bullet).
  float steerAngleDegrees() const;
  // Reverse is engaged: the brake pedal drives backwards (after the brake has
  // held the standing vehicle a moment) until the throttle is pressed.
  bool reverseGear() const;
  // Reverse engaged and going backwards, or about to: the beeps sound.
  bool reversing() const { return reversing_; }
  // The speed limiter held the vehicle at its speed in the last step.
  bool limiterHolding() const;
  // Being eased off a wall it was pushing into.
  bool easingOffWall() const;

 private:
  void showSpeed();
  void beep(bool reversing);

  std::unique_ptr<RaycastVehicle> model_;
  Ref<DashboardDisplay> dashboard_;  // found by type, looked for again while missing
  bool reversing_ = false;
  float untilBeep_ = 0.0f;  // s of physics steps
};

}  // namespace fc

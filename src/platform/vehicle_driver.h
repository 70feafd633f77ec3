#pragma once
// The driving model of one vehicle.
#include <memory>
#include <vector>

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/vehicle_spec.h"

namespace fc {

class DashboardDisplay;
class RaycastVehicle;

// Drives the vehicle it sits on: four wheels cast down from the chassis,
// springs holding the body up, engine force on the rear wheels, brakes on all
// four and steering on the front pair, all from the inputs of the object's
// VehicleController and at the physics step only. Needs the object's
// Rigidbody and a chassis collider; the Rigidbody's mass is set from `setup`
// when the driver wakes. While the Rigidbody is frozen (Constraints::FreezeAll)
// nothing of the vehicle moves, wheels included. Without a Bullet physics back
// end the driver does nothing. Each frame it shows the vehicle's speed on the
// scene's enabled dashboard display.
class VehicleDriver final : public Behaviour {
  FC_BEHAVIOUR(VehicleDriver)

 public:
  VehicleSpec setup;
  // Optional wheel models (same order as the setup's wheel mounts), placed at
  // the wheels' poses every step.
  std::vector<ObjectRef> wheelModels;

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

 private:
  void showSpeed();

  std::unique_ptr<RaycastVehicle> model_;
  Ref<DashboardDisplay> dashboard_;  // found by type, looked for again while missing
};

}  // namespace fc

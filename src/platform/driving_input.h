#pragma once
// Turns the player's controls into the driven vehicle's inputs.
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/vehicle.h"

namespace fc {

class SteeringWheel;
class VehicleDriver;

struct DrivingInputSettings {
  float tiltSensitivity = 2.0f;  // steering per unit of the "Tilt" axis
  float tiltDeadZone = 0.05f;    // a phone held nearly flat steers straight
  float axisDeadZone = 0.1f;     // keyboard and gamepad axes below this are untouched
};

// What the controls ask of the vehicle: throttle and brake 0..1, steering
// -1..1 (right positive).
struct DrivingDemand {
  float throttle = 0.0f;
  float brake = 0.0f;
  float steering = 0.0f;
  friend bool operator==(const DrivingDemand&, const DrivingDemand&) = default;
};

// The devices that can drive; the one used last wins.
enum class DrivingDevice { Screen, KeysOrPad };

// Reads the controls every frame and feeds the active vehicle's controller
// (the object of the first active VehicleDriver). The on-screen controls
// follow the layout of the DrivingControls service: touch buttons (hold
// widgets for left, right, gas and brake, bound to the operations below),
// tilt (the "Tilt" axis steers; gas and brake widgets) or the steering wheel
// (a SteeringWheel widget steers; gas and brake widgets). The keyboard and
// gamepad drive through the axes "Vertical" (up throttle, down brake) and
// "Horizontal" (steering): touching them hands the vehicle to them, letting
// them go or pressing an on-screen control hands it back.
//
// The gas widget reports to the mission controller itself (its bindings call
// both Gas and the controller's throttle operation); for the keyboard and
// gamepad this behaviour calls the "GameManager" behaviour's "BenzinAzalt"
// with true and false as their throttle is pressed and let go, so fuel drains
// whatever device drives.
//
// The speed limiter of the fed vehicle stays engaged unless an emergency run
// lifts it (LiftLimiter, bound to the mission scene's siren switch).
class DrivingInput final : public Behaviour {
  FC_BEHAVIOUR(DrivingInput)

 public:
  DrivingInputSettings settings;
  Ref<SteeringWheel> wheel;  // the layout's wheel widget; found by type when unset

  // Hold widgets: 1 pressed, any other value released.
  void SteerLeft(int state);
  void SteerRight(int state);
  void Gas(int state);
  void Brake(int state);
  // True lifts the speed limiter of whichever vehicle is driven, false
  // engages it again.
  void LiftLimiter(bool lifted);

  void update() override;

  DrivingDevice device() const { return device_; }
  bool limiterLifted() const { return limiterLifted_; }
  // The demand worked out in the last update.
  const DrivingDemand& demand() const { return demand_; }

 private:
  DrivingDemand screenDemand(DrivingControlLayout layout);
  DrivingDemand keysDemand() const;
  void reportKeysThrottle(bool pressed);
  VehicleDriver* drivenVehicle();

  bool left_ = false, right_ = false, gas_ = false, brake_ = false;
  bool keysEngaged_ = false;
  bool keysThrottle_ = false;
  bool wheelHeld_ = false;
  bool limiterLifted_ = false;
  Ref<VehicleDriver> driven_;  // the active vehicle, looked for again once it is not
  DrivingDevice device_ = DrivingDevice::Screen;
  DrivingDemand demand_;
};

}  // namespace fc

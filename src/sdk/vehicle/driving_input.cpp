/*
 * Merges on-screen buttons, tilt, an on-screen wheel and the keyboard or pad axes into one
 * throttle, brake and steering demand per update, and passes it to the active vehicle's
 * controller. The button handlers only store state and claim the device; update() polls the axes,
 * settles which device drives, then takes the whole demand from that device without blending.
 * Ownership changes on new presses, found by comparing with the flags kept from the previous
 * update, so those flags must be refreshed after each comparison.
 */
#include "platform/driving_input.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/steering_wheel.h"
#include "platform/vehicle_driver.h"

namespace fc {
namespace {

// Values past the dead zone are not rescaled, so the output jumps at the edge: with a dead zone of
// 0.2, 0.19 gives 0 and 0.2 gives 0.2.
float deadZoned(float value, float deadZone) { return std::abs(value) < deadZone ? 0.0f : std::clamp(value, -1.0f, 1.0f); }

}  // namespace

const ClassInfo& DrivingInput::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<DrivingInput>("DrivingInput")
                                    .op("SteerLeft", &DrivingInput::SteerLeft)
                                    .op("SteerRight", &DrivingInput::SteerRight)
                                    .op("Gas", &DrivingInput::Gas)
                                    .op("Brake", &DrivingInput::Brake)
                                    .op("LiftLimiter", &DrivingInput::LiftLimiter)
                                    .field("wheel", &DrivingInput::wheel)
                                    .build();
  return info;
}

// A press on any on-screen control hands the vehicle back to the screen.
void DrivingInput::SteerLeft(int state) {
  // Only a state of 1 is a press; any other value releases. A release leaves device_ alone, so
  // letting go does not change who drives.
  left_ = state == 1;
  if (left_) device_ = DrivingDevice::Screen;
}
void DrivingInput::SteerRight(int state) {
  right_ = state == 1;
  if (right_) device_ = DrivingDevice::Screen;
}
void DrivingInput::Gas(int state) {
  gas_ = state == 1;
  if (gas_) device_ = DrivingDevice::Screen;
}
void DrivingInput::Brake(int state) {
  brake_ = state == 1;
  if (brake_) device_ = DrivingDevice::Screen;
}

void DrivingInput::LiftLimiter(bool lifted) { limiterLifted_ = lifted; }

DrivingDemand DrivingInput::screenDemand(DrivingControlLayout layout) {
  DrivingDemand d;
  d.throttle = gas_ ? 1.0f : 0.0f;
  d.brake = brake_ ? 1.0f : 0.0f;
  switch (layout) {
    case DrivingControlLayout::TouchButtons:
      // Left and right held together cancel to 0.
      d.steering = (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
      break;
    case DrivingControlLayout::Tilt: {
      const float tilt = engine().input().axis("Tilt");
      // The dead zone is tested on the raw tilt, before the gain. With a dead zone of 0.1 and a
      // sensitivity of 2, 0.09 gives 0, 0.3 gives 0.6 and 0.5 or more gives full lock.
      d.steering = std::abs(tilt) < settings.tiltDeadZone ? 0.0f
                                                          : std::clamp(tilt * settings.tiltSensitivity, -1.0f, 1.0f);
      break;
    }
    case DrivingControlLayout::SteeringWheel:
      if (!wheel) wheel = refOf(engine().findObjectOfType<SteeringWheel>());
      d.steering = wheel ? wheel->steering() : 0.0f;
      break;
  }
  return d;
}

DrivingDemand DrivingInput::keysDemand() const {
  const Input& input = engine().input();
  const float vertical = deadZoned(input.axis("Vertical"), settings.axisDeadZone);
  DrivingDemand d;
  // One axis feeds both pedals, so they are never pressed together: -0.6 gives throttle 0 and
  // brake 0.6.
  d.throttle = std::max(vertical, 0.0f);
  d.brake = std::max(-vertical, 0.0f);
  d.steering = deadZoned(input.axis("Horizontal"), settings.axisDeadZone);
  return d;
}

void DrivingInput::reportKeysThrottle(bool pressed) {
  // By name, through the registry: the mission controller is game code that
  // this package does not know.
  for (Behaviour* b : engine().behaviours())
    if (b->isActiveAndEnabled() && b->classInfo().name == "GameManager") {
      // Only the first active match is told.
      b->call("BenzinAzalt", Value{pressed});
      return;
    }
}

void DrivingInput::update() {
  const DrivingControls* controls = engine().service<DrivingControls>();
  const DrivingControlLayout layout = controls ? controls->layout() : DrivingControlLayout::TouchButtons;

  const DrivingDemand keys = keysDemand();
  const bool keysEngaged = keys.throttle > 0.0f || keys.brake > 0.0f || keys.steering != 0.0f;
  // Keys take over only when they become engaged, so a key held down does not win control back
  // after a screen press.
  if (keysEngaged && !keysEngaged_) device_ = DrivingDevice::KeysOrPad;
  if (!keysEngaged) device_ = DrivingDevice::Screen;
  keysEngaged_ = keysEngaged;

  // Grabbing the wheel counts as a press of an on-screen control.
  if (layout == DrivingControlLayout::SteeringWheel && !wheel) wheel = refOf(engine().findObjectOfType<SteeringWheel>());
  const bool wheelHeld = layout == DrivingControlLayout::SteeringWheel && wheel && wheel->held();
  // Tested after the keys, so the wheel wins if both start in the same update.
  if (wheelHeld && !wheelHeld_) device_ = DrivingDevice::Screen;
  wheelHeld_ = wheelHeld;

  const bool keysThrottle = keys.throttle > 0.0f;
  // Sent on changes only, and whichever device is driving.
  if (keysThrottle != keysThrottle_) reportKeysThrottle(keysThrottle);
  keysThrottle_ = keysThrottle;

  demand_ = device_ == DrivingDevice::KeysOrPad ? keys : screenDemand(layout);

  if (VehicleDriver* driver = drivenVehicle())
    if (auto* controller = driver->gameObject().getComponent<VehicleController>()) {
      controller->setThrottle(demand_.throttle);
      controller->setBrake(demand_.brake);
      controller->setSteering(demand_.steering);
      // Written on every update, so a limiter setting made elsewhere on the driven vehicle lasts
      // only until the next one.
      controller->setSpeedLimiter(!limiterLifted_);
    }
}

VehicleDriver* DrivingInput::drivenVehicle() {
  // The active vehicle: inactive vehicles' drivers are not found. The one
  // found is kept while it stays active, so the scene is searched only when
  // the driven vehicle changes.
  VehicleDriver* driver = driven_.get();
  if (!driver || !driver->isActiveAndEnabled()) {
    driver = engine().findObjectOfType<VehicleDriver>();
    driven_ = refOf(driver);
  }
  return driver;
}

}  // namespace fc

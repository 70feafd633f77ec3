// Engine state and driver inputs of one vehicle.
#include <algorithm>

#include "platform/vehicle.h"

namespace fc {

void VehicleController::startEngine() { engineRunning_ = true; }

void VehicleController::stopEngine() {
  engineRunning_ = false;
  throttle_ = 0.0f;  // a stopped engine takes no throttle
}

void VehicleController::setThrottle(float t) { throttle_ = std::clamp(t, 0.0f, 1.0f); }
void VehicleController::setBrake(float b) { brake_ = std::clamp(b, 0.0f, 1.0f); }
void VehicleController::setSteering(float s) { steering_ = std::clamp(s, -1.0f, 1.0f); }

}  // namespace fc

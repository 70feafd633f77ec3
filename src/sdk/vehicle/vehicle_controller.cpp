// Engine state and driver inputs of one vehicle, and the dashboard readout.
#include "platform/vehicle.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/widgets.h"

namespace fc {

void VehicleController::startEngine() { engineRunning_ = true; }

void VehicleController::stopEngine() {
  engineRunning_ = false;
  throttle_ = 0.0f;  // a stopped engine takes no throttle
}

void VehicleController::setThrottle(float t) { throttle_ = std::clamp(t, 0.0f, 1.0f); }
void VehicleController::setBrake(float b) { brake_ = std::clamp(b, 0.0f, 1.0f); }
void VehicleController::setSteering(float s) { steering_ = std::clamp(s, -1.0f, 1.0f); }

void DashboardDisplay::showSpeed(float kmh) {
  shownSpeed_ = kmh;
  // Whole km/h, and no "-0" while rolling back slowly.
  if (readout) readout->text = fmt::format("{} km/h", static_cast<int>(std::lround(std::abs(kmh))));
}

}  // namespace fc

// Engine state, driver inputs and limiter of one vehicle, and the dashboard readout.
#include "platform/vehicle.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/widgets.h"

namespace fc {

void VehicleController::startEngine() { engineRunning_ = true; }

// Brake and steering keep their last values.
void VehicleController::stopEngine() {
  engineRunning_ = false;
  throttle_ = 0.0f;  // a stopped engine takes no throttle
}

// Out-of-range input is pulled to the nearer end: a throttle of -0.5 is stored as 0.
void VehicleController::setThrottle(float t) { throttle_ = std::clamp(t, 0.0f, 1.0f); }
void VehicleController::setBrake(float b) { brake_ = std::clamp(b, 0.0f, 1.0f); }
void VehicleController::setSteering(float s) { steering_ = std::clamp(s, -1.0f, 1.0f); }

std::string DashboardDisplay::readoutText(const DashboardReading& reading) {
  // The sign is dropped, as the R prefix shows direction: -12.6 in reverse reads "R 13 km/h".
  const int kmh = static_cast<int>(std::lround(std::abs(reading.speedKmh)));
  // Reverse is tested first, so it hides the limit suffix when both are set.
  if (reading.reverse) return fmt::format("R {} km/h", kmh);
  if (reading.limited) return fmt::format("{} km/h limit", kmh);
  return fmt::format("{} km/h", kmh);
}

void DashboardDisplay::show(const DashboardReading& reading) {
  // Compared as rounded for display: 49.6 and 50.4 both read 50, so the label is left alone.
  const bool sameText = std::lround(std::abs(reading.speedKmh)) == std::lround(std::abs(shown_.speedKmh)) &&
                        reading.reverse == shown_.reverse && reading.limited == shown_.limited;
  shown_ = reading;
  Text* text = readout.get();
  // Checking the label against written_ restores the readout if other code has changed its text.
  if (!text || (sameText && text->text == written_)) return;
  written_ = readoutText(reading);
  text->text = written_;
}

}  // namespace fc

#pragma once
// The device's sideways tilt, for the "Tilt" axis that steers in the tilt
// layout: the sine of the roll away from level, positive to the right (a
// phone held in landscape and turned like a wheel). Only a phone's or a
// tablet's orientation sensor gives one: in the browser the page reads it
// from the device-orientation events (web/page.js); the desktop has none.
#include <optional>

namespace fc::frontend {

std::optional<float> deviceTilt();

}  // namespace fc::frontend

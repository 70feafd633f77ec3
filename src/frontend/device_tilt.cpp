#include "frontend/device_tilt.h"

namespace fc::frontend {

// A desktop window has no orientation sensor.
std::optional<float> deviceTilt() { return std::nullopt; }

}  // namespace fc::frontend

// The browser's side of device_tilt.h: the page keeps the last reading of
// the orientation sensor in Module.fcTilt (web/page.js), absent until the
// device has sent one (desktops never do).
#include <emscripten.h>

#include <cmath>

#include "frontend/device_tilt.h"

namespace fc::frontend {

std::optional<float> deviceTilt() {
  const double tilt = EM_ASM_DOUBLE({ return typeof Module.fcTilt == 'number' ? Module.fcTilt : NaN; });
  if (std::isnan(tilt)) return std::nullopt;
  return static_cast<float>(tilt);
}

}  // namespace fc::frontend

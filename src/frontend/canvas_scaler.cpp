#include "frontend/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace fc::frontend {

float CanvasScaler::scaleFor(Vec2 screenSize) const {
  if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || referenceResolution.x <= 0.0f ||
      referenceResolution.y <= 0.0f)
    return 1.0f;
  const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logW = std::log2(screenSize.x / referenceResolution.x);
  const float logH = std::log2(screenSize.y / referenceResolution.y);
  return std::exp2(logW + (logH - logW) * t);
}

}  // namespace fc::frontend

#include "frontend/canvas_scaler.h"

#include <algorithm>

namespace fc::frontend {

float CanvasScaler::scaleFor(Vec2 screenSize) const {
  if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || minimumCanvas.x <= 0.0f || minimumCanvas.y <= 0.0f) return 1.0f;
  // The smaller ratio is the side that would run out first.
  const float fit = std::min(screenSize.x / minimumCanvas.x, screenSize.y / minimumCanvas.y);
  return fit * std::clamp(uiScale, 0.1f, 1.0f);
}

}  // namespace fc::frontend

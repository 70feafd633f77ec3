/*
 * Turns camera distance into opacity along a smoothstep curve, which levels off at both ends.
 */
#include "frontend/near_fade.h"

#include <algorithm>

namespace fc::frontend {

float nearFade(float distance) {
  const float t = std::clamp((distance - kNearFadeStart) / (kNearFadeEnd - kNearFadeStart), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

float nearFade(Vec3 eye, const Bounds& box, Vec3 size) {
  if (std::max({size.x, size.y, size.z}) > kNearFadeMaxSize) return 1.0f;
  // An eye inside the box clamps to itself, giving distance 0 and opacity 0.
  const Vec3 nearest = glm::clamp(eye, box.min, box.max);
  return nearFade(glm::length(eye - nearest));
}

}  // namespace fc::frontend

#include "frontend/route_overlay.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace fc::frontend {

float guidanceArrowAngle(const Camera& camera, Vec3 waypoint) {
  const Vec3 forward = camera.rotation * kForward;
  const Vec3 to = waypoint - camera.position;
  const float headingCam = std::atan2(forward.x, forward.z);
  const float headingTo = std::atan2(to.x, to.z);
  // In the left-handed world, +x is to the right of +z, so a larger heading is clockwise.
  float d = headingTo - headingCam;
  constexpr float kPi = 3.14159265358979f;
  while (d > kPi) d -= 2 * kPi;
  while (d < -kPi) d += 2 * kPi;
  return d;
}

std::vector<Vec2> fitRouteToMap(std::span<const Vec3> route, Vec2 mapMin, Vec2 mapMax, float margin) {
  std::vector<Vec2> out;
  if (route.size() < 2) return out;
  Vec2 lo{route[0].x, route[0].z}, hi = lo;
  for (const Vec3& p : route) {
    lo = glm::min(lo, Vec2{p.x, p.z});
    hi = glm::max(hi, Vec2{p.x, p.z});
  }
  const Vec2 inner = glm::max(Vec2{1.0f}, (mapMax - mapMin) - Vec2{2.0f * margin});
  const Vec2 extent = glm::max(Vec2{1.0f}, hi - lo);
  const float scale = std::min(inner.x / extent.x, inner.y / extent.y);
  const Vec2 centreWorld = (lo + hi) * 0.5f;
  const Vec2 centreMap = (mapMin + mapMax) * 0.5f;
  out.reserve(route.size());
  for (const Vec3& p : route) out.push_back(centreMap + (Vec2{p.x, p.z} - centreWorld) * scale);
  return out;
}

}  // namespace fc::frontend

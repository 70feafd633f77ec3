#include "frontend/shadow_frustum.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace fc::frontend {

ShadowFrustum fitShadowFrustum(Vec3 toSun, Vec3 focus, float radius, int mapSize, float depth) {
  // The sun's view turns with nothing but the sun: a fixed orientation, so
  // snapping its x and y to the texel grid is all that keeps edges still.
  const Vec3 up = std::abs(toSun.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  const Mat4 view = glm::lookAtRH(Vec3{0.0f}, -toSun, up);
  const float texel = 2.0f * radius / static_cast<float>(mapSize);
  const Vec3 c = Vec3(view * glm::vec4(focus, 1.0f));
  const float x = std::round(c.x / texel) * texel, y = std::round(c.y / texel) * texel;
  // Eye space looks down -z: the focus lies at depth -c.z.
  const Mat4 proj = glm::orthoRH_NO(x - radius, x + radius, y - radius, y + radius, -c.z - depth, -c.z + depth);
  return {proj * view, texel, focus};
}

Vec3 shadowFocus(Vec3 eye, Vec3 forward, float radius) {
  Vec3 flat{forward.x, 0.0f, forward.z};
  const float len = glm::length(flat);
  flat = len > 1e-4f ? flat / len : Vec3{0.0f};
  // Half the square ahead of the camera: what is nearest in view fills it.
  return Vec3{eye.x, 0.0f, eye.z} + flat * (radius * 0.6f);
}

}  // namespace fc::frontend

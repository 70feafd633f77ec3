#include "platform/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace fc {

Quat eulerDegrees(float pitch, float yaw, float roll) {
  // Fixed-axis order roll (z), pitch (x), yaw (y): R = Ry * Rx * Rz.
  const Quat qy = glm::angleAxis(glm::radians(yaw), kUp);
  const Quat qx = glm::angleAxis(glm::radians(pitch), kRight);
  const Quat qz = glm::angleAxis(glm::radians(roll), kForward);
  return qy * qx * qz;
}

Vec3 toEulerDegrees(const Quat& q) {
  // Decompose R = Ry(yaw) Rx(pitch) Rz(roll). With R's columns as the rotated
  // axes, forward = R*z = (sin yaw cos pitch, -sin pitch, cos yaw cos pitch).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const Vec3 f = m[2];
  const Vec3 r = m[0];
  const float pitch = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
  float yaw, roll;
  if (std::abs(f.y) < 0.9999f) {
    yaw = std::atan2(f.x, f.z);
    // right = R*x: its y component is cos pitch * sin roll, and up.y = cos pitch cos roll.
    roll = std::atan2(r.y, m[1].y);
  } else {
    // Looking straight up or down: fold roll into yaw.
    yaw = std::atan2(-m[0].z, m[0].x);
    roll = 0.0f;
  }
  return {glm::degrees(pitch), glm::degrees(yaw), glm::degrees(roll)};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Quat{1, 0, 0, 0};
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(kForward, f);  // forward parallel to up
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  const glm::mat3 m(r, u, f);  // columns: where x, y, z go
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace fc

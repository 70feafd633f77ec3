#pragma once
// Vector and rotation types shared by all game code.
//
// Convention: left-handed, x right, y up, z forward. A rotation given as Euler
// angles (pitch, yaw, roll) in degrees turns by roll about z, then by pitch about
// x, then by yaw about y, all about the fixed world axes. A positive pitch tilts
// the forward direction downward; a positive yaw turns forward towards +x.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace fc {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

// RGBA colour with float channels 0..1.
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  friend bool operator==(const Color&, const Color&) = default;
};

namespace colors {
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
}  // namespace colors

// Rotation from Euler angles in degrees (pitch about x, yaw about y, roll about z),
// applied roll first, then pitch, then yaw, about fixed world axes.
Quat eulerDegrees(float pitch, float yaw, float roll);
inline Quat eulerDegrees(Vec3 pitchYawRoll) {
  return eulerDegrees(pitchYawRoll.x, pitchYawRoll.y, pitchYawRoll.z);
}
// The inverse of eulerDegrees: (pitch, yaw, roll) in degrees, pitch within -90..90.
Vec3 toEulerDegrees(const Quat& q);

// Rotation whose forward axis points along `forward` with `up` as the up hint.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);

}  // namespace fc

#include "frontend/radial_fill.h"

#include <algorithm>
#include <cmath>

namespace fc::frontend {

namespace {
constexpr float kTau = 6.28318530718f;

// Point on the rectangle's edge in the direction of `angle`, measured from the
// downward direction and turning clockwise on a y-up screen.
Vec2 edgePoint(Vec2 center, Vec2 half, float angle) {
  const Vec2 dir{-std::sin(angle), -std::cos(angle)};
  const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
  const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
  return center + dir * std::min(tx, ty);
}
}  // namespace

FillRect horizontalFill(Vec2 min, Vec2 max, float amount) {
  const float a = std::clamp(amount, 0.0f, 1.0f);
  return {min, Vec2{min.x + (max.x - min.x) * a, max.y}};
}

std::vector<Vec2> radialFillFan(Vec2 min, Vec2 max, float amount, int segments) {
  const float a = std::clamp(amount, 0.0f, 1.0f);
  std::vector<Vec2> fan;
  if (a <= 0.0f || max.x <= min.x || max.y <= min.y) return fan;
  const Vec2 center = (min + max) * 0.5f;
  const Vec2 half = (max - min) * 0.5f;
  const float end = a * kTau;
  // The sweep's angles: even steps plus the corners it passes, so straight edges stay straight.
  std::vector<float> angles;
  const int steps = std::max(4, segments);
  for (int i = 0; i <= steps; ++i) angles.push_back(end * static_cast<float>(i) / static_cast<float>(steps));
  const float cornerA = std::atan2(half.x, half.y);  // angle from down to the bottom-left corner
  for (float c : {cornerA, kTau * 0.5f - cornerA, kTau * 0.5f + cornerA, kTau - cornerA})
    if (c < end) angles.push_back(c);
  std::sort(angles.begin(), angles.end());
  fan.push_back(center);
  for (float ang : angles) fan.push_back(edgePoint(center, half, ang));
  return fan;
}

float fanArea(const std::vector<Vec2>& fan) {
  float area = 0.0f;
  for (size_t i = 2; i < fan.size(); ++i) {
    const Vec2 a = fan[i - 1] - fan[0], b = fan[i] - fan[0];
    area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

}  // namespace fc::frontend

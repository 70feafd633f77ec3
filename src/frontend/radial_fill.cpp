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

RadialFan radialFillFanPoints(Vec2 min, Vec2 max, float amount, int segments) {
  const float a = std::clamp(amount, 0.0f, 1.0f);
  RadialFan fan;
  if (a <= 0.0f || max.x <= min.x || max.y <= min.y) return fan;
  const Vec2 center = (min + max) * 0.5f;
  const Vec2 half = (max - min) * 0.5f;
  const float end = a * kTau;
  // The sweep's angles: even steps plus the corners it passes, so straight
  // edges stay straight; both run in increasing order and are merged.
  const float cornerA = std::atan2(half.x, half.y);  // angle from down to the bottom-left corner
  const float corners[] = {cornerA, kTau * 0.5f - cornerA, kTau * 0.5f + cornerA, kTau - cornerA};
  size_t corner = 0;
  const int steps = std::clamp(segments, 4, kMaxFanSegments);
  fan.points[fan.size++] = center;
  for (int i = 0; i <= steps; ++i) {
    const float step = end * static_cast<float>(i) / static_cast<float>(steps);
    for (; corner < 4 && corners[corner] < end && corners[corner] <= step; ++corner)
      fan.points[fan.size++] = edgePoint(center, half, corners[corner]);
    fan.points[fan.size++] = edgePoint(center, half, step);
  }
  return fan;
}

std::vector<Vec2> radialFillFan(Vec2 min, Vec2 max, float amount, int segments) {
  const RadialFan fan = radialFillFanPoints(min, max, amount, segments);
  return {fan.begin(), fan.end()};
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

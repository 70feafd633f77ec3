#pragma once
// Geometry of partly filled images: a horizontal fill keeps the left part of
// the rectangle; a radial fill sweeps clockwise from the bottom centre around
// the rectangle's centre (a fuel gauge or a timer), clipped to the rectangle.
#include <array>
#include <cstddef>
#include <vector>

#include "platform/math.h"

namespace fc::frontend {

struct FillRect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
};

// The kept part of a horizontal fill (y up, left edge fixed).
FillRect horizontalFill(Vec2 min, Vec2 max, float amount);

// A triangle fan in y-up coordinates: the first point is the centre, the rest
// run clockwise along the rectangle's edge from the bottom centre, sweeping
// `amount` x 360 degrees (the angle, like a gauge needle, not the area). Empty
// when nothing is filled. Corners the sweep passes are included, so the edges
// stay straight and each quarter covers exactly a quarter of the rectangle.
std::vector<Vec2> radialFillFan(Vec2 min, Vec2 max, float amount, int segments = 48);

// The same fan in a fixed buffer, for drawing it every frame without the heap;
// `segments` is held to 4..kMaxFanSegments.
constexpr int kMaxFanSegments = 48;
struct RadialFan {
  std::array<Vec2, kMaxFanSegments + 6> points{};  // the centre, the even steps, four corners
  size_t size = 0;
  const Vec2* begin() const { return points.data(); }
  const Vec2* end() const { return points.data() + size; }
};
RadialFan radialFillFanPoints(Vec2 min, Vec2 max, float amount, int segments = 48);

// Area of a fan returned above (for checks).
float fanArea(const std::vector<Vec2>& fan);

}  // namespace fc::frontend

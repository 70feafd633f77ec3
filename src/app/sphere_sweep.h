#pragma once
// A sphere moved along a straight segment against one drawn shape: where on
// the segment it first touches it. The camera is such a sphere (its radius
// keeps the near plane out of what it looks past), the shapes are those the
// renderer draws: balls count as balls, every other shape (boxes, and the
// cylinders, cones, capsules and planes drawn inside their box) as its box.
#include <array>
#include <optional>

#include "frontend/static_cells.h"
#include "platform/effects.h"
#include "platform/math.h"

namespace fc::app {

// A drawn shape as something to keep clear of: an oriented box, or a ball.
struct Obstacle {
  Vec3 centre{0.0f};
  std::array<Vec3, 3> axes{kRight, kUp, kForward};  // the box's own x, y and z, unit length
  Vec3 half{0.5f};                                  // half its size along them; a ball's radius in x
  bool ball = false;
};

// What a unit shape placed by `model` (as the renderer places it) fills.
Obstacle obstacleOf(MeshShape shape, const frontend::Mat4& model);
// An upright box between two corners.
Obstacle boxBetween(Vec3 min, Vec3 max);

// The height of the shape's lowest point.
float bottomOf(const Obstacle& shape);

// True when `point` lies inside the shape (on its surface counts as inside).
bool contains(const Obstacle& shape, Vec3 point);
// True when `point` lies within `radius` of the shape (of a box, within the
// box grown by the radius with square edges).
bool within(const Obstacle& shape, Vec3 point, float radius);
// True when the two shapes share some space (touching counts).
bool overlaps(const Obstacle& a, const Obstacle& b);

// The share t (0..1) of the way from `from` by `delta` at which a sphere of
// `radius` first touches the shape; none when it never does. A sweep that
// starts inside the shape cannot help it and ignores it; one that starts
// within `radius` of it touches it at once if it goes on into it.
std::optional<float> sweepSphere(const Obstacle& shape, Vec3 from, Vec3 delta, float radius);

}  // namespace fc::app

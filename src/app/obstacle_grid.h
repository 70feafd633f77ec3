#pragma once
// Shapes that stand still, sorted by where they stand: the ground is cut into
// square cells and each shape is listed in every cell its box covers, so a
// question about a short stretch of the city meets only the shapes near it
// instead of the whole scene. Built once per set of shapes.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/sphere_sweep.h"

namespace fc::app {

// About the length of a car: a camera's few metres of way cover a handful of
// cells, and a cell holds a handful of shapes even in a park.
inline constexpr float kObstacleCellSize = 8.0f;

class ObstacleGrid {
 public:
  // `bounds[i]` is the world box of `shapes[i]`.
  void build(const std::vector<Obstacle>& shapes, const std::vector<frontend::Bounds>& bounds,
             float cellSize = kObstacleCellSize);
  void clear();

  // Calls `visit(shape)` for each shape listed in a cell that the ground
  // rectangle from `min` to `max` (x and z) touches. A shape that covers
  // several cells may come more than once.
  template <class Visit>
  void forEachNear(Vec3 min, Vec3 max, Visit&& visit) const {
    if (shapes_.empty()) return;
    const int c0 = std::max(0, column(min.x)), c1 = std::min(columns_ - 1, column(max.x));
    const int r0 = std::max(0, row(min.z)), r1 = std::min(rows_ - 1, row(max.z));
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) {
        const size_t cell = static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c);
        for (uint32_t i = start_[cell]; i < start_[cell + 1]; ++i) visit(shapes_[entries_[i]]);
      }
  }

  size_t size() const { return shapes_.size(); }
  const std::vector<Obstacle>& shapes() const { return shapes_; }

 private:
  int column(float x) const;
  int row(float z) const;

  float cell_ = kObstacleCellSize;
  Vec2 origin_{0.0f};
  int columns_ = 0, rows_ = 0;
  std::vector<Obstacle> shapes_;
  std::vector<uint32_t> start_;    // per cell, where its entries begin; one more at the end
  std::vector<uint32_t> entries_;  // shape indices, cell after cell
};

}  // namespace fc::app

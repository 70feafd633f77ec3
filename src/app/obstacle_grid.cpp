/*
 * Builds a uniform grid over the x and z extent of a set of boxes. The cell lists lie packed in
 * one array, with start_ marking where each begins, and lookups read both, so they must be rebuilt
 * together.
 */
#include "app/obstacle_grid.h"

#include <algorithm>
#include <cmath>

namespace fc::app {

// Floor, not a bare cast: -0.5 must become -1, otherwise a place just outside the grid would count
// as column 0.
int ObstacleGrid::column(float x) const { return static_cast<int>(std::floor((x - origin_.x) / cell_)); }

int ObstacleGrid::row(float z) const { return static_cast<int>(std::floor((z - origin_.y) / cell_)); }

void ObstacleGrid::clear() {
  shapes_.clear();  // keeps its storage for the next build
  start_.clear();
  entries_.clear();
  columns_ = rows_ = 0;
}

void ObstacleGrid::build(const std::vector<Obstacle>& shapes, const std::vector<frontend::Bounds>& bounds,
                         float cellSize) {
  clear();
  if (shapes.empty() || bounds.size() != shapes.size()) return;
  cell_ = cellSize;
  Vec2 low{bounds[0].min.x, bounds[0].min.z}, high{bounds[0].max.x, bounds[0].max.z};
  for (const frontend::Bounds& b : bounds) {
    low = glm::min(low, Vec2{b.min.x, b.min.z});
    high = glm::max(high, Vec2{b.max.x, b.max.z});
  }
  origin_ = low;
  columns_ = std::max(1, column(high.x) + 1);
  rows_ = std::max(1, row(high.y) + 1);

  // Two passes: count each cell's shapes, then place them, so the lists sit
  // in one array cell after cell.
  const auto span = [&](const frontend::Bounds& b, auto&& each) {
    const int c0 = std::max(0, column(b.min.x)), c1 = std::min(columns_ - 1, column(b.max.x));
    const int r0 = std::max(0, row(b.min.z)), r1 = std::min(rows_ - 1, row(b.max.z));
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        each(static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c));
  };
  const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
  start_.assign(cells + 1, 0);
  for (const frontend::Bounds& b : bounds) span(b, [&](size_t cell) { ++start_[cell + 1]; });
  // Running sums turn counts into beginnings: cells with 2, 0 and 1 shapes go from {0, 2, 0, 1} to
  // {0, 2, 2, 3}, so the empty cell's range is 2 to 2.
  for (size_t cell = 0; cell < cells; ++cell) start_[cell + 1] += start_[cell];
  entries_.resize(start_[cells]);
  // A copy serves as the write cursors, because start_ itself must keep the beginnings.
  std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
  for (size_t i = 0; i < bounds.size(); ++i)
    span(bounds[i], [&](size_t cell) { entries_[fill[cell]++] = static_cast<uint32_t>(i); });
  shapes_.assign(shapes.begin(), shapes.end());
}

}  // namespace fc::app

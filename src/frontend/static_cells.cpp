#include "frontend/static_cells.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <glm/gtc/matrix_inverse.hpp>

#include "frontend/surface_code.h"

namespace fc::frontend {

Bounds shapeBounds(const Mat4& model) {
  // Every unit shape fits in the -0.5..0.5 cube; its placed corners bound it.
  Bounds b{Vec3{INFINITY}, Vec3{-INFINITY}};
  for (int i = 0; i < 8; ++i) {
    const glm::vec4 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1.0f};
    const Vec3 w = Vec3(model * corner);
    b.min = glm::min(b.min, w);
    b.max = glm::max(b.max, w);
  }
  return b;
}

float apparentSize(Vec3 worldSize) {
  const Vec3 s = glm::abs(worldSize);
  const float largest = std::max({s.x, s.y, s.z});
  const float smallest = std::min({s.x, s.y, s.z});
  const float middle = s.x + s.y + s.z - largest - smallest;
  return std::sqrt(largest * middle);
}

size_t sizeClass(float apparent) {
  size_t k = 0;
  while (k + 1 < kSizeClasses.size() && apparent < kSizeClasses[k]) ++k;
  return k;
}

uint32_t CellRanges::drawnEnd(size_t group, float distance) const {
  // The classes come largest first: the drawn ones are a prefix, and the
  // largest is drawn at any distance.
  uint32_t end = classEnd[group][0];
  for (size_t k = 1; k < kSizeClasses.size() && kSizeClasses[k] * kDetailReach >= distance; ++k)
    end = classEnd[group][k];
  return end;
}

ShapeSet buildShapeSet(int segments) {
  ShapeSet set;
  for (size_t i = 0; i < set.size(); ++i) set[i] = indexMesh(buildShape(static_cast<MeshShape>(i), segments));
  return set;
}

std::vector<StaticCell> buildStaticCells(const std::vector<MeshItem>& items, const ShapeSet& fine,
                                         const ShapeSet* coarse, float cellSize) {
  // Ordered by cell so the result does not depend on the scene's object order.
  std::map<std::pair<int, int>, StaticCell> cells;
  // Each cell's indices by shade group and size class, joined once all shapes are in.
  using Classes = std::array<std::vector<uint32_t>, kSizeClasses.size()>;
  std::map<std::pair<int, int>, std::array<Classes, kShadeGroups>> grouped;
  for (const MeshItem& item : items) {
    const Vec3 centre = Vec3(item.model * glm::vec4(0, 0, 0, 1));
    const int column = static_cast<int>(std::floor(centre.x / cellSize));
    const int row = static_cast<int>(std::floor(centre.z / cellSize));
    auto [it, added] = cells.try_emplace({column, row});
    StaticCell& cell = it->second;
    const Bounds b = shapeBounds(item.model);
    if (added) {
      cell.column = column;
      cell.row = row;
      cell.bounds = b;
    } else {
      cell.bounds.min = glm::min(cell.bounds.min, b.min);
      cell.bounds.max = glm::max(cell.bounds.max, b.max);
    }
    // Round shapes turn about their local y, so their width is across x and z.
    const bool small = std::max(item.worldSize.x, item.worldSize.z) <= kCoarseShapeMaxWidth;
    const ShapeSet& shapes = coarse && small ? *coarse : fine;
    const IndexedMesh& unit = shapes[static_cast<size_t>(item.shape)];
    const glm::mat3 normalMat = glm::inverseTranspose(glm::mat3(item.model));
    const auto base = static_cast<uint32_t>(cell.mesh.vertices.size());
    const float surface = packSurface(item.surface, surfaceVariantAt(item.worldCenter));
    for (const Vertex& v : unit.vertices)
      cell.mesh.vertices.push_back({Vec3(item.model * glm::vec4(v.position, 1.0f)),
                                    glm::normalize(normalMat * v.normal), item.color, surface});
    // A mirroring placement turns the triangles inside out; their corners are
    // listed the other way round to keep them wound outwards.
    const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0.0f;
    std::vector<uint32_t>& indices = grouped[{column, row}][static_cast<size_t>(shadeGroup(item.surface))]
                                            [sizeClass(apparentSize(item.worldSize))];
    for (size_t t = 0; t + 2 < unit.indices.size(); t += 3) {
      indices.push_back(base + unit.indices[t]);
      indices.push_back(base + unit.indices[mirrored ? t + 2 : t + 1]);
      indices.push_back(base + unit.indices[mirrored ? t + 1 : t + 2]);
    }
    ++cell.shapes;
  }
  std::vector<StaticCell> out;
  out.reserve(cells.size());
  for (auto& [key, cell] : cells) {
    auto& groups = grouped[key];
    CellRanges& r = cell.ranges;
    for (size_t g = 0; g < kShadeGroups; ++g) {
      r.groupStart[g] = static_cast<uint32_t>(cell.mesh.indices.size());
      for (size_t k = 0; k < kSizeClasses.size(); ++k) {
        cell.mesh.indices.insert(cell.mesh.indices.end(), groups[g][k].begin(), groups[g][k].end());
        r.classEnd[g][k] = static_cast<uint32_t>(cell.mesh.indices.size());
      }
    }
    r.groupStart[kShadeGroups] = static_cast<uint32_t>(cell.mesh.indices.size());
    out.push_back(std::move(cell));
  }
  return out;
}

}  // namespace fc::frontend

#pragma once
// The scene's static shapes baked into world-space geometry, grouped by where
// they stand: the ground is cut into square cells and every shape goes into
// the cell holding its centre. Each cell knows the box its shapes span, so the
// renderer can skip whole cells behind the camera or lost in the fog, and
// draws each visible cell with a single call. Built once per static set and
// detail level; needs no graphics context.
#include <array>
#include <vector>

#include "frontend/mesh_builder.h"
#include "frontend/scene_snapshot.h"
#include "frontend/surface_code.h"

namespace fc::frontend {

// About one city block: small enough that a turn of the camera hides most of
// the city, large enough that a frame stays at a few dozen draw calls.
inline constexpr float kStaticCellSize = 60.0f;

struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
};

// The world-space box around a unit shape placed by `model`.
Bounds shapeBounds(const Mat4& model);

struct StaticCell {
  int column = 0, row = 0;  // cell indices along x and z
  Bounds bounds;
  IndexedMesh mesh;  // world positions and normals, the shapes' colours and surfaces
  // The triangles come sorted by shade group: group g's indices run from
  // groupStart[g] to groupStart[g + 1].
  std::array<uint32_t, kShadeGroups + 1> groupStart{};
  int shapes = 0;
};

// The unit shapes at one detail level, indexed, in MeshShape order.
using ShapeSet = std::array<IndexedMesh, 6>;
ShapeSet buildShapeSet(int segments);

// Round shapes at most this wide (trees, lamps, posts) may use coarse
// segments; wider ones (a turntable, a fountain basin) would show their
// corners, and keep the fine set.
inline constexpr float kCoarseShapeMaxWidth = 4.0f;

// `coarse`: the shapes for small round items; null draws everything with `fine`.
std::vector<StaticCell> buildStaticCells(const std::vector<MeshItem>& items, const ShapeSet& fine,
                                         const ShapeSet* coarse = nullptr, float cellSize = kStaticCellSize);

}  // namespace fc::frontend

#pragma once
// The scene's static shapes baked into world-space geometry, grouped by where
// they stand: the ground is cut into square cells and every shape goes into
// the cell holding its centre. Each cell knows the box its shapes span, so the
// renderer can skip whole cells behind the camera or lost in the fog, and
// draws each visible cell with a call per shade group, far off leaving out
// the shapes too small to see. Built once per static set and detail level;
// needs no graphics context.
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

// How big a shape looks from afar: the mean of its two largest sides, so a
// lamp post or a lane marking, long but thin, counts as small, a kerb along
// a whole block as large.
float apparentSize(Vec3 worldSize);

// A shape is drawn while it is at most this many times its size class's
// lower edge away, where such a shape shrinks to about two pixels at the
// cheapest level's resolution: a lamp post (class 0.5 m) to 100 m, a tree
// (class 2 m) to 400 m, a building always (the fog is complete before).
inline constexpr float kDetailReach = 200.0f;
// Within a shade group the shapes come largest first, in classes of
// apparent size at least these (metres); the first class is drawn at any
// distance, the last also holds everything smaller.
inline constexpr std::array<float, 6> kSizeClasses = {8.0f, 4.0f, 2.0f, 1.0f, 0.5f, 0.25f};
// The class of a shape of this apparent size.
size_t sizeClass(float apparent);

// Where a cell's triangles of each shade group, and of each size class in
// it, lie in its index list.
struct CellRanges {
  // Group g's indices run from groupStart[g] to groupStart[g + 1].
  std::array<uint32_t, kShadeGroups + 1> groupStart{};
  // classEnd[g][k]: where group g's shapes of size class k end (the last
  // class's end is groupStart[g + 1]).
  std::array<std::array<uint32_t, kSizeClasses.size()>, kShadeGroups> classEnd{};

  // The end of group g's indices worth drawing at `distance`: the classes
  // whose smallest shapes are still big enough to see.
  uint32_t drawnEnd(size_t group, float distance) const;
};

struct StaticCell {
  int column = 0, row = 0;  // cell indices along x and z
  Bounds bounds;
  IndexedMesh mesh;  // world positions and normals, the shapes' colours and surfaces
  // The triangles come sorted by shade group, and in a group by size class.
  CellRanges ranges;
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

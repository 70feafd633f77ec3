#pragma once
// Triangle meshes for the engine's shapes, built in code: unit-sized in local
// space (a box spans -0.5..0.5, a sphere has radius 0.5, cylinders, capsules
// and cones stand along y with height 1, a plane lies in x/z at y = 0), with
// per-vertex normals. The renderer scales them by the MeshRenderer's size.
// Triangles are wound so that cross(b - a, c - a) points outwards.
#include <cstdint>
#include <vector>

#include "platform/effects.h"
#include "platform/math.h"

namespace fc::frontend {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Color color;
  float surface = 0.0f;  // how it is shaded: packSurface() (surface_code.h); 0 plain
};

struct Mesh {
  std::vector<Vertex> vertices;  // three per triangle, no index buffer
};

Mesh buildShape(MeshShape shape, int segments = 16);

// The same triangles drawn through an index list: corners that triangles share
// (same position and normal) are stored once, so a software rasteriser shades
// each of them once instead of once per triangle.
struct IndexedMesh {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
};
IndexedMesh indexMesh(const Mesh& mesh);

// Round shapes' segments for scenery at a quality level. Levels drawn at well
// under full resolution get coarse trees, lamps and posts: their facets stay
// about as wide in pixels as at full detail, and they cost a quarter of the
// triangles. Moving objects near the camera keep kDetailSegments.
inline constexpr int kDetailSegments = 16;
inline constexpr int kCoarseSegments = 8;
int scenerySegments(float renderScale);

}  // namespace fc::frontend

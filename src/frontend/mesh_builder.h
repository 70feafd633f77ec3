#pragma once
// Triangle meshes for the engine's shapes, built in code: unit-sized in local
// space (a box spans -0.5..0.5, a sphere has radius 0.5, cylinders, capsules
// and cones stand along y with height 1, a plane lies in x/z at y = 0), with
// per-vertex normals. The renderer scales them by the MeshRenderer's size.
#include <cstdint>
#include <vector>

#include "platform/effects.h"
#include "platform/math.h"

namespace fc::frontend {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Color color;
};

struct Mesh {
  std::vector<Vertex> vertices;  // three per triangle, no index buffer
};

Mesh buildShape(MeshShape shape, int segments = 16);

}  // namespace fc::frontend

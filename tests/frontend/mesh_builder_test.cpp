/*
 * Checks the geometry of the built shapes: which way their triangles face, that indexing loses
 * nothing, and how the segment count drives the cost. Shapes come out of buildShape as a plain
 * list of vertices, three to a triangle, and indexMesh turns that list into shared vertices plus
 * indices in the same order. The closed shapes are tested at both segment counts; the plane has a
 * test of its own because it has no inside to face away from.
 */
#include "frontend/mesh_builder.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace fc::frontend {
namespace {

Vec3 cornerAt(const IndexedMesh& m, size_t i) { return m.vertices[m.indices[i]].position; }

class ClosedShapes : public ::testing::TestWithParam<MeshShape> {};

// The renderer skips faces turned away from the camera: a triangle wound the
// wrong way would leave a hole in the shape.
TEST_P(ClosedShapes, EveryTriangleIsWoundOutwards) {
  for (int segments : {kCoarseSegments, kDetailSegments}) {
    const Mesh m = buildShape(GetParam(), segments);
    ASSERT_FALSE(m.vertices.empty());
    for (size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
      const Vec3 a = m.vertices[i].position, b = m.vertices[i + 1].position, c = m.vertices[i + 2].position;
      // The mean of the corners serves as a direction from the origin, so this check holds only
      // for shapes built around the origin.
      const Vec3 outward = (a + b + c) / 3.0f;  // every shape is convex about its centre
      // For a = (1,0,0), b = (0,1,0), c = (0,0,1) the cross product is (1,1,1) and the dot product
      // 1; swapping b and c gives -1. A triangle without area gives 0 and fails too.
      EXPECT_GT(glm::dot(glm::cross(b - a, c - a), outward), 0.0f)
          << "shape " << static_cast<int>(GetParam()) << ", " << segments << " segments, triangle " << i / 3;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ClosedShapes,
                         ::testing::Values(MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Capsule,
                                           MeshShape::Cone));

TEST(MeshBuilder, ThePlaneFacesUp) {
  const Mesh m = buildShape(MeshShape::Plane);
  ASSERT_EQ(m.vertices.size(), 6u);
  for (size_t i = 0; i < 6; i += 3) {
    const Vec3 a = m.vertices[i].position, b = m.vertices[i + 1].position, c = m.vertices[i + 2].position;
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
  }
}

TEST(MeshBuilder, IndexingKeepsTheTrianglesAndSharesCorners) {
  const Mesh soup = buildShape(MeshShape::Sphere, kDetailSegments);
  const IndexedMesh indexed = indexMesh(soup);
  // Has to be an ASSERT: the loop below reads one index for each soup vertex and would run past
  // the end if there were fewer.
  ASSERT_EQ(indexed.indices.size(), soup.vertices.size());
  for (size_t i = 0; i < soup.vertices.size(); ++i) {
    EXPECT_EQ(cornerAt(indexed, i), soup.vertices[i].position);
    EXPECT_EQ(indexed.vertices[indexed.indices[i]].normal, soup.vertices[i].normal);
  }
  // Neighbouring triangles of a band share their edges.
  EXPECT_LT(indexed.vertices.size() * 2, soup.vertices.size());
}

TEST(MeshBuilder, CoarseSegmentsCostFewerTriangles) {
  EXPECT_LT(buildShape(MeshShape::Sphere, kCoarseSegments).vertices.size() * 3,
            buildShape(MeshShape::Sphere, kDetailSegments).vertices.size());
}

TEST(MeshBuilder, OnlyLevelsWellUnderFullResolutionGetCoarseScenery) {
  EXPECT_EQ(scenerySegments(0.6f), kCoarseSegments);
  EXPECT_EQ(scenerySegments(0.85f), kDetailSegments);
  EXPECT_EQ(scenerySegments(1.0f), kDetailSegments);
}

}  // namespace
}  // namespace fc::frontend

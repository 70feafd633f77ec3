/*
 * Bakes small sets of placed shapes into per-cell meshes and checks how they are grouped, placed
 * in the world, wound and tessellated. Most tests build MeshItems, pass them with a ShapeSet to
 * buildStaticCells, and read back each cell's column, row, bounds and merged mesh. The last one
 * skips baking and asks shapeBounds for the box around a rotated model matrix.
 */
#include "frontend/static_cells.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace fc::frontend {
namespace {

// The matrix scales first and then moves, so the shape stays centred at `at`. worldCenter and
// worldSize repeat the matrix's numbers and must be kept in step with it.
MeshItem placed(MeshShape shape, Vec3 at, Vec3 size, Color color = colors::kWhite) {
  MeshItem item;
  item.shape = shape;
  item.model = glm::scale(glm::translate(Mat4(1.0f), at), size);
  item.color = color;
  item.worldCenter = at;
  item.worldSize = size;
  return item;
}

bool inside(const Bounds& b, Vec3 p) {
  return glm::all(glm::greaterThanEqual(p, b.min - 1e-4f)) && glm::all(glm::lessThanEqual(p, b.max + 1e-4f));
}

TEST(StaticCells, ShapesGoToTheCellHoldingTheirCentre) {
  const ShapeSet shapes = buildShapeSet(kDetailSegments);
  const std::vector<MeshItem> items{placed(MeshShape::Box, {10, 5, 10}, Vec3{4}),
                                    placed(MeshShape::Box, {50, 5, 20}, Vec3{4}),
                                    placed(MeshShape::Box, {70, 5, 10}, Vec3{4}),
                                    placed(MeshShape::Box, {-10, 5, 10}, Vec3{4})};
  const auto cells = buildStaticCells(items, shapes);
  ASSERT_EQ(cells.size(), 3u);
  int total = 0;
  for (const StaticCell& c : cells) {
    total += c.shapes;
    // Holds because each item here is a box and shapes[0] is the box mesh; mixing in another shape
    // would break this count.
    EXPECT_EQ(c.mesh.indices.size(), static_cast<size_t>(c.shapes) * shapes[0].indices.size());
    for (const Vertex& v : c.mesh.vertices) EXPECT_TRUE(inside(c.bounds, v.position));
    for (uint32_t i : c.mesh.indices) EXPECT_LT(i, c.mesh.vertices.size());
  }
  EXPECT_EQ(total, 4);
  // The two boxes at x 10 and 50 share the first cell, spanning both.
  const StaticCell& first = cells[1];
  // Index 1 relies on the order cells come back in: in input order, the box at x 10 would put this
  // cell at 0.
  EXPECT_EQ(first.column, 0);
  EXPECT_EQ(first.shapes, 2);
  // A box of size 4 reaches 2 to each side: 10 - 2 = 8 and 50 + 2 = 52.
  EXPECT_NEAR(first.bounds.min.x, 8.0f, 1e-4f);
  EXPECT_NEAR(first.bounds.max.x, 52.0f, 1e-4f);
}

TEST(StaticCells, VerticesAreInTheWorldWithTheShapesColour) {
  const Color red{1, 0, 0, 1};
  const auto cells = buildStaticCells({placed(MeshShape::Box, {100, 2, -30}, {2, 4, 6}, red)},
                                      buildShapeSet(kDetailSegments));
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].column, 1);
  // z -30 has to round down to row -1; truncating towards zero would give row 0.
  EXPECT_EQ(cells[0].row, -1);
  // Centre 2 less half of height 4 is 0; on z, -30 plus half of 6 is -27.
  EXPECT_NEAR(cells[0].bounds.min.y, 0.0f, 1e-4f);
  EXPECT_NEAR(cells[0].bounds.max.z, -27.0f, 1e-4f);
  for (const Vertex& v : cells[0].mesh.vertices) {
    EXPECT_EQ(v.color, red);
    // The size differs per axis, so a normal merely multiplied by the scale would not keep length
    // 1.
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
}

TEST(StaticCells, AMirroredShapeStaysWoundOutwards) {
  // One negative factor mirrors the box and reverses the turn of its triangles, so baking has to
  // swap their order back.
  MeshItem item = placed(MeshShape::Box, {5, 5, 5}, {-2, 2, 2});
  const auto cells = buildStaticCells({item}, buildShapeSet(kDetailSegments));
  ASSERT_EQ(cells.size(), 1u);
  const IndexedMesh& m = cells[0].mesh;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
               c = m.vertices[m.indices[i + 2]].position;
    // The cross product is the face normal by winding; its dot with the direction from the box's
    // centre to the triangle's is positive when the face looks outwards.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - Vec3{5}), 0.0f) << "triangle " << i / 3;
  }
}

TEST(StaticCells, OnlySmallRoundShapesUseTheCoarseSet) {
  const ShapeSet fine = buildShapeSet(kDetailSegments), coarse = buildShapeSet(kCoarseSegments);
  const size_t fineSphere = fine[static_cast<size_t>(MeshShape::Sphere)].indices.size();
  const size_t coarseSphere = coarse[static_cast<size_t>(MeshShape::Sphere)].indices.size();
  // Size 3 falls under the limit for the coarse set and size 8 does not. Without a coarse set, the
  // small sphere stays fine.
  const auto tree = buildStaticCells({placed(MeshShape::Sphere, {1, 4, 1}, Vec3{3})}, fine, &coarse);
  const auto basin = buildStaticCells({placed(MeshShape::Sphere, {1, 4, 1}, Vec3{8})}, fine, &coarse);
  const auto allFine = buildStaticCells({placed(MeshShape::Sphere, {1, 4, 1}, Vec3{3})}, fine);
  EXPECT_EQ(tree[0].mesh.indices.size(), coarseSphere);
  EXPECT_EQ(basin[0].mesh.indices.size(), fineSphere);
  EXPECT_EQ(allFine[0].mesh.indices.size(), fineSphere);
}

TEST(StaticCells, ShapeBoundsFollowRotation) {
  // The quarter turn about y swaps the x and z extents: length 10 now lies along z, reaching 5,
  // and depth 2 along x, reaching 1.
  const Mat4 model = glm::scale(glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3{0, 1, 0}), Vec3{10, 1, 2});
  const Bounds b = shapeBounds(model);
  EXPECT_NEAR(b.max.x, 1.0f, 1e-4f);
  EXPECT_NEAR(b.max.z, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace fc::frontend

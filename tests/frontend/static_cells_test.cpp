/*
 * Checks how a list of placed shapes is merged into one mesh per ground cell, and how much of each
 * mesh is still drawn from afar. The tests place shapes with known centres and sizes, pass them
 * with a shape set to the cell builder, and compare the resulting bounds, vertices and index
 * counts with values worked out by hand. Index counts serve as the measure of which shapes or
 * detail levels went in. The last tests cover the size measure, the index ranges by distance, and
 * the bounds of a rotated shape.
 */
#include "frontend/static_cells.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace fc::frontend {
namespace {

// The centre and size are stored beside the matrix and must agree with it. Scaling applies before
// the move, so the centre itself is not scaled: a box of size 4 at x 50 reaches 50 + 0.5 * 4 = 52.
MeshItem placed(MeshShape shape, Vec3 at, Vec3 size, Color color = colors::kWhite) {
  MeshItem item;
  item.shape = shape;
  item.model = glm::scale(glm::translate(Mat4(1.0f), at), size);
  item.color = color;
  item.worldCenter = at;
  item.worldSize = size;
  return item;
}

// The small margin absorbs float rounding, since a cell's outermost vertices lie right on its
// bounds.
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
  // Fatal on failure, because the code below reads cells[1]. That index also relies on order: the
  // cell of the box at x -10 comes before column 0.
  ASSERT_EQ(cells.size(), 3u);
  int total = 0;
  for (const StaticCell& c : cells) {
    total += c.shapes;
    // Every item here is a box, so a cell holds one whole copy of the box's indices per shape.
    EXPECT_EQ(c.mesh.indices.size(), static_cast<size_t>(c.shapes) * shapes[0].indices.size());
    for (const Vertex& v : c.mesh.vertices) EXPECT_TRUE(inside(c.bounds, v.position));
    // Indices must be shifted as shapes are appended, so that they point into the merged vertex
    // list.
    for (uint32_t i : c.mesh.indices) EXPECT_LT(i, c.mesh.vertices.size());
  }
  EXPECT_EQ(total, 4);
  // The two boxes at x 10 and 50 share the first cell, spanning both.
  const StaticCell& first = cells[1];
  EXPECT_EQ(first.column, 0);
  EXPECT_EQ(first.shapes, 2);
  EXPECT_NEAR(first.bounds.min.x, 8.0f, 1e-4f);
  EXPECT_NEAR(first.bounds.max.x, 52.0f, 1e-4f);
}

TEST(StaticCells, VerticesAreInTheWorldWithTheShapesColour) {
  const Color red{1, 0, 0, 1};
  const auto cells = buildStaticCells({placed(MeshShape::Box, {100, 2, -30}, {2, 4, 6}, red)},
                                      buildShapeSet(kDetailSegments));
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].column, 1);
  // A centre at z -30 belongs to row -1: cell numbers round down, where rounding towards zero
  // would give row 0.
  EXPECT_EQ(cells[0].row, -1);
  EXPECT_NEAR(cells[0].bounds.min.y, 0.0f, 1e-4f);
  EXPECT_NEAR(cells[0].bounds.max.z, -27.0f, 1e-4f);
  for (const Vertex& v : cells[0].mesh.vertices) {
    EXPECT_EQ(v.color, red);
    // The uneven scale of 2, 4 and 6 would stretch normals unless they are brought back to unit
    // length.
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
}

// One negative side turns the shape inside out and reverses its triangles' winding. The cross
// product of two edges must still point away from the box's centre at (5, 5, 5).
TEST(StaticCells, AMirroredShapeStaysWoundOutwards) {
  MeshItem item = placed(MeshShape::Box, {5, 5, 5}, {-2, 2, 2});
  const auto cells = buildStaticCells({item}, buildShapeSet(kDetailSegments));
  ASSERT_EQ(cells.size(), 1u);
  const IndexedMesh& m = cells[0].mesh;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
               c = m.vertices[m.indices[i + 2]].position;
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - Vec3{5}), 0.0f) << "triangle " << i / 3;
  }
}

// A sphere of size 3 takes the coarse mesh and one of size 8 the fine mesh. Without a coarse set,
// the small one is fine too.
TEST(StaticCells, OnlySmallRoundShapesUseTheCoarseSet) {
  const ShapeSet fine = buildShapeSet(kDetailSegments), coarse = buildShapeSet(kCoarseSegments);
  const size_t fineSphere = fine[static_cast<size_t>(MeshShape::Sphere)].indices.size();
  const size_t coarseSphere = coarse[static_cast<size_t>(MeshShape::Sphere)].indices.size();
  const auto tree = buildStaticCells({placed(MeshShape::Sphere, {1, 4, 1}, Vec3{3})}, fine, &coarse);
  const auto basin = buildStaticCells({placed(MeshShape::Sphere, {1, 4, 1}, Vec3{8})}, fine, &coarse);
  const auto allFine = buildStaticCells({placed(MeshShape::Sphere, {1, 4, 1}, Vec3{3})}, fine);
  EXPECT_EQ(tree[0].mesh.indices.size(), coarseSphere);
  EXPECT_EQ(basin[0].mesh.indices.size(), fineSphere);
  EXPECT_EQ(allFine[0].mesh.indices.size(), fineSphere);
}

struct ApparentSizeCase {
  Vec3 size;
  float apparent;  // metres
};

class ApparentSizes : public ::testing::TestWithParam<ApparentSizeCase> {};

// Long thin shapes count by their thickness as much as by their length.
TEST_P(ApparentSizes, MeanOfTheTwoLargestSides) {
  // The mean is geometric: the lamp post gives sqrt(4 * 0.15) = 0.7746, where an arithmetic mean
  // would give 2.075.
  EXPECT_NEAR(apparentSize(GetParam().size), GetParam().apparent, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ApparentSizes,
                         ::testing::Values(ApparentSizeCase{{0.15f, 4.0f, 0.15f}, 0.7746f},   // lamp post
                                           ApparentSizeCase{{3.0f, 0.02f, 0.15f}, 0.6708f},   // lane marking
                                           ApparentSizeCase{{60.0f, 0.15f, 0.3f}, 4.2426f},   // kerb along a block
                                           ApparentSizeCase{{3.0f, 3.0f, 3.0f}, 3.0f},        // tree crown
                                           ApparentSizeCase{{-2.0f, 8.0f, 0.5f}, 4.0f}));     // mirrored: sides count unsigned

TEST(StaticCells, FarOffTheSmallShapesAreLeftOutLargestFirst) {
  // A building, a tree and a lamp post in one cell, put in smallest first.
  const std::vector<MeshItem> items{placed(MeshShape::Cylinder, {10, 2, 10}, {0.15f, 4.0f, 0.15f}),
                                    placed(MeshShape::Sphere, {20, 4, 10}, Vec3{3.0f}),
                                    placed(MeshShape::Box, {30, 10, 10}, {12.0f, 20.0f, 12.0f})};
  const ShapeSet shapes = buildShapeSet(kDetailSegments);
  const auto cells = buildStaticCells(items, shapes);
  ASSERT_EQ(cells.size(), 1u);
  // Each group's indices run from its own start to the next group's, so groupStart has an entry
  // past the last group. Within a group, larger shapes come first, so leaving out small ones only
  // means ending the range sooner.
  const CellRanges& r = cells[0].ranges;
  const size_t g = static_cast<size_t>(ShadeGroup::Basic);
  const auto count = [&](MeshShape s) { return static_cast<uint32_t>(shapes[static_cast<size_t>(s)].indices.size()); };
  const uint32_t box = count(MeshShape::Box), sphere = count(MeshShape::Sphere), post = count(MeshShape::Cylinder);
  ASSERT_EQ(r.groupStart[g + 1] - r.groupStart[g], box + sphere + post);
  // The building's triangles come first, the post's last.
  const Vertex& first = cells[0].mesh.vertices[cells[0].mesh.indices[r.groupStart[g]]];
  // The building spans x 24 to 36 and the tree ends at 21.5, so a first vertex beyond 23 can only
  // be the building's.
  EXPECT_GT(first.position.x, 23.0f);
  // Distances lie 1 m either side of each limit, which is the lower bound of the size class times
  // kDetailReach. The post therefore goes at 0.5 times the reach, not at 0.77 times.
  const struct {
    float distance;
    uint32_t drawn;
  } cases[] = {// The post (0.77 m) is in the class from 0.5 m, the tree (3 m) in the one from 2 m.
               {10.0f, box + sphere + post},
               {0.5f * kDetailReach - 1.0f, box + sphere + post},
               {0.5f * kDetailReach + 1.0f, box + sphere},  // the post is gone
               {2.0f * kDetailReach - 1.0f, box + sphere},
               {2.0f * kDetailReach + 1.0f, box},           // and the tree
               {5000.0f, box}};                             // the building never
  for (const auto& c : cases)
    EXPECT_EQ(r.drawnEnd(g, c.distance) - r.groupStart[g], c.drawn) << "at " << c.distance << " m";
  // The other groups hold nothing at any distance.
  for (size_t other = 0; other < kShadeGroups; ++other) {
    if (other != g) {
      EXPECT_EQ(r.drawnEnd(other, 10.0f), r.groupStart[other]);
    }
  }
}

// A quarter turn about y swaps the sides: the length of 10 now runs along z, giving 5 either way,
// and the depth of 2 runs along x, giving 1.
TEST(StaticCells, ShapeBoundsFollowRotation) {
  const Mat4 model = glm::scale(glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3{0, 1, 0}), Vec3{10, 1, 2});
  const Bounds b = shapeBounds(model);
  EXPECT_NEAR(b.max.x, 1.0f, 1e-4f);
  EXPECT_NEAR(b.max.z, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace fc::frontend

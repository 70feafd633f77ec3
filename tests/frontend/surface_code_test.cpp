/*
 * Checks that a surface kind and variant survive being packed into one float, that the variant
 * picked from a position is stable, and that baking writes the code into vertices. The three steps
 * build on each other: surfaceVariantAt picks a variant, packSurface joins it to the kind, and
 * buildStaticCells stores the result per vertex.
 */
#include "frontend/surface_code.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <set>

#include "frontend/static_cells.h"

namespace fc::frontend {
namespace {

TEST(SurfaceCode, EveryKindAndVariantComesBackFromItsCode) {
  std::set<float> codes;
  // Counts on Glow being the last Surface value; a kind added after it would go untested here, and
  // the size check below would not notice.
  for (uint32_t k = 0; k <= static_cast<uint32_t>(Surface::Glow); ++k)
    for (uint32_t v = 0; v < kSurfaceVariants; ++v) {
      const float code = packSurface(static_cast<Surface>(k), v);
      EXPECT_EQ(surfaceKind(code), static_cast<Surface>(k)) << code;
      EXPECT_EQ(surfaceVariant(code), v) << code;
      codes.insert(code);
    }
  // The set drops duplicates, so a full count proves that no two pairs share a code.
  EXPECT_EQ(codes.size(), (static_cast<size_t>(Surface::Glow) + 1) * kSurfaceVariants);
  // A vertex that says nothing is plain.
  EXPECT_EQ(surfaceKind(Vertex{}.surface), Surface::Plain);
}

TEST(SurfaceCode, NeighbouringBuildingsDifferAndEachKeepsItsLook) {
  std::set<uint32_t> seen;
  for (int x = 0; x < 10; ++x)
    for (int z = 0; z < 10; ++z) {
      // Centres run from -89.5 to 90.5 in steps of 20, on both sides of zero.
      const Vec3 at{20.0f * static_cast<float>(x) - 89.5f, 12.0f, 20.0f * static_cast<float>(z) - 89.5f};
      const uint32_t v = surfaceVariantAt(at);
      EXPECT_LT(v, kSurfaceVariants);
      // Rebuilt from a centre a rounding away, it looks the same.
      EXPECT_EQ(surfaceVariantAt(at + Vec3{0.2f, 3.0f, -0.3f}), v);
      EXPECT_EQ(surfaceVariantAt(at + Vec3{-0.3f, -3.0f, 0.2f}), v);
      seen.insert(v);
    }
  // The hundred positions must bring up each variant at least once, so a constant choice fails.
  EXPECT_EQ(seen.size(), kSurfaceVariants);
}

TEST(SurfaceCode, BakedCellsCarryEachShapesSurface) {
  const ShapeSet shapes = buildShapeSet(kDetailSegments);
  auto placed = [](Vec3 at, Vec3 size, Surface surface) {
    MeshItem item;
    item.model = glm::scale(glm::translate(Mat4(1.0f), at), size);
    item.worldCenter = at;
    item.worldSize = size;
    item.surface = surface;
    return item;
  };
  const std::vector<MeshItem> items{placed({10, 10, 10}, {8, 20, 8}, Surface::Facade),
                                    placed({10, 0, 30}, {20, 0.06f, 8}, Surface::Road)};
  const auto cells = buildStaticCells(items, shapes);
  // Both centres must share a cell, or the split by vertex index below would have no single list
  // to work on.
  ASSERT_EQ(cells.size(), 1u);
  const auto& vertices = cells[0].mesh.vertices;
  const size_t perBox = shapes[0].vertices.size();
  ASSERT_EQ(vertices.size(), 2 * perBox);
  // Shapes are appended in item order: the first perBox vertices are the facade's, the rest the
  // road's.
  for (size_t i = 0; i < vertices.size(); ++i)
    EXPECT_EQ(surfaceKind(vertices[i].surface), i < perBox ? Surface::Facade : Surface::Road) << i;
  EXPECT_EQ(surfaceVariant(vertices[0].surface), surfaceVariantAt(items[0].worldCenter));
}

}  // namespace
}  // namespace fc::frontend

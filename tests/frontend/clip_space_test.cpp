/*
 * Checks that world points project to the side of the screen the player expects, and that an
 * orbiting camera keeps its target centred. The table places a point in a turned and shifted
 * camera's own axes, carries it into the world and hands it to projectPoint, so the expected signs
 * hold for every camera angle. The later tests use the same projection for depth order and for the
 * orbit's aim.
 */
#include "frontend/clip_space.h"

#include <gtest/gtest.h>

#include "frontend/orbit_camera.h"

namespace fc::frontend {
namespace {

struct ClipCase {
  const char* what;
  Vec3 localOffset;  // from the camera, in the camera's own left-handed axes
  int expectX;       // sign of NDC x (0: centre)
  int expectY;
  bool inFront;
};

class ClipSpaceTable : public ::testing::TestWithParam<std::tuple<ClipCase, Vec3>> {};

// Rounding in the rotation can leave a centred point slightly off zero, so values within 1e-4
// count as centre: 0.00005 gives 0, 0.2 gives 1.
int sign(float v) { return v > 1e-4f ? 1 : (v < -1e-4f ? -1 : 0); }

TEST_P(ClipSpaceTable, GameAxesLandOnTheScreenTheRightWayRound) {
  const auto& [c, euler] = GetParam();
  Camera cam;
  cam.position = Vec3{3, 4, 5};
  cam.rotation = eulerDegrees(euler);
  const Vec3 world = cam.position + cam.rotation * c.localOffset;
  const ProjectedPoint p = projectPoint(cam, 16.0f / 9.0f, world);
  EXPECT_EQ(p.inFront, c.inFront) << c.what;
  // A point behind the camera has no meaningful place on the screen, so only its flag is compared.
  if (!c.inFront) return;
  EXPECT_EQ(sign(p.ndc.x), c.expectX) << c.what;
  EXPECT_EQ(sign(p.ndc.y), c.expectY) << c.what;
  EXPECT_GT(p.ndc.z, -1.0f) << c.what;
  EXPECT_LT(p.ndc.z, 1.0f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipSpaceTable,
    ::testing::Combine(::testing::Values(ClipCase{"ahead", {0, 0, 10}, 0, 0, true},
                                         ClipCase{"right", {3, 0, 10}, 1, 0, true},
                                         ClipCase{"left", {-3, 0, 10}, -1, 0, true},
                                         ClipCase{"up", {0, 3, 10}, 0, 1, true},
                                         ClipCase{"down", {0, -3, 10}, 0, -1, true},
                                         ClipCase{"behind", {0, 0, -10}, 0, 0, false}),
                       ::testing::Values(Vec3{0, 0, 0}, Vec3{30, 45, 0}, Vec3{-20, 200, 0})));

TEST(ClipSpace, NearerPointsHaveSmallerDepth) {
  Camera cam;
  cam.position = Vec3{0};
  const float nearZ = projectPoint(cam, 1.0f, Vec3{0, 0, 5}).ndc.z;
  const float farZ = projectPoint(cam, 1.0f, Vec3{0, 0, 50}).ndc.z;
  EXPECT_LT(nearZ, farZ);
}

TEST(OrbitCamera, LooksAtItsTarget) {
  OrbitCamera orbit;
  orbit.target = Vec3{5, 0, -3};
  // Several moments are sampled because an aim that is right only at the start would pass a single
  // check.
  for (double t : {0.0, 3.0, 20.0}) {
    const Camera c = orbit.at(t);
    const ProjectedPoint p = projectPoint(c, 1.5f, orbit.target);
    EXPECT_TRUE(p.inFront);
    EXPECT_NEAR(p.ndc.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.ndc.y, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(c.position - orbit.target), orbit.distance, 1e-3f);
    EXPECT_GT(c.position.y, orbit.target.y);
  }
}

}  // namespace
}  // namespace fc::frontend

#include "frontend/shadow_frustum.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fc::frontend {
namespace {

const Vec3 kToSun = glm::normalize(Vec3{0.5f, 0.9f, -0.35f});
constexpr float kRadius = 45.0f;
constexpr int kSize = 1024;

// Where a world point falls in the map, in texels, and its depth (-1..1).
Vec3 inMap(const ShadowFrustum& f, Vec3 world) {
  const glm::vec4 c = f.viewProj * glm::vec4(world, 1.0f);
  return {(c.x * 0.5f + 0.5f) * kSize, (c.y * 0.5f + 0.5f) * kSize, c.z / c.w};
}

TEST(ShadowFrustum, MovesOnlyInWholeTexelsSoEdgesStayPut) {
  // A fixed corner of a building, seen by maps fitted around a camera that
  // creeps along by bits of a texel: its place in the map changes by whole
  // texels only, so its shadow's edge never crawls.
  const Vec3 corner{12.3f, 7.0f, -4.6f};
  const ShadowFrustum first = fitShadowFrustum(kToSun, Vec3{0.0f}, kRadius, kSize);
  const Vec3 at = inMap(first, corner);
  for (int step = 1; step < 40; ++step) {
    const Vec3 focus{0.013f * static_cast<float>(step), 0.0f, -0.021f * static_cast<float>(step)};
    const Vec3 now = inMap(fitShadowFrustum(kToSun, focus, kRadius, kSize), corner);
    EXPECT_NEAR(std::remainder(now.x - at.x, 1.0f), 0.0f, 0.02f) << step;
    EXPECT_NEAR(std::remainder(now.y - at.y, 1.0f), 0.0f, 0.02f) << step;
  }
  EXPECT_NEAR(first.texelSize, 2.0f * kRadius / kSize, 1e-6f);
}

TEST(ShadowFrustum, HoldsTheGroundAroundItsFocusAndWhatStandsOnIt) {
  const Vec3 focus{230.0f, 0.0f, -410.0f};
  const ShadowFrustum f = fitShadowFrustum(kToSun, focus, kRadius, kSize);
  for (Vec3 offset : {Vec3{0.0f}, Vec3{30.0f, 0.0f, 0.0f}, Vec3{0.0f, 0.0f, -30.0f}, Vec3{-20.0f, 12.0f, 20.0f}}) {
    const Vec3 p = inMap(f, focus + offset);
    EXPECT_GT(p.x, 0.0f);
    EXPECT_LT(p.x, kSize);
    EXPECT_GT(p.y, 0.0f);
    EXPECT_LT(p.y, kSize);
    EXPECT_GT(p.z, -1.0f);
    EXPECT_LT(p.z, 1.0f);
  }
  // What stands between the ground and the sun is nearer the sun in the map.
  EXPECT_LT(inMap(f, focus + kToSun * 20.0f).z, inMap(f, focus).z);
  // Straight along the ray it lands on the same texel as the ground it shades.
  const Vec3 top = inMap(f, focus + kToSun * 20.0f), ground = inMap(f, focus);
  EXPECT_NEAR(top.x, ground.x, 0.05f);
  EXPECT_NEAR(top.y, ground.y, 0.05f);
}

TEST(ShadowFrustum, FocusLiesAheadOfTheCameraOnTheGround) {
  const Vec3 focus = shadowFocus(Vec3{10.0f, 6.0f, 20.0f}, glm::normalize(Vec3{0.0f, -0.3f, 1.0f}), kRadius);
  EXPECT_FLOAT_EQ(focus.y, 0.0f);
  EXPECT_FLOAT_EQ(focus.x, 10.0f);
  EXPECT_GT(focus.z, 20.0f);
  EXPECT_LT(focus.z, 20.0f + kRadius);
  // Looking straight down: under the camera.
  const Vec3 down = shadowFocus(Vec3{1.0f, 30.0f, 2.0f}, Vec3{0.0f, -1.0f, 0.0f}, kRadius);
  EXPECT_FLOAT_EQ(down.x, 1.0f);
  EXPECT_FLOAT_EQ(down.z, 2.0f);
}

}  // namespace
}  // namespace fc::frontend

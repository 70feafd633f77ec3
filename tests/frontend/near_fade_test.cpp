#include "frontend/near_fade.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace fc::frontend {
namespace {

struct FadeCase {
  float distance;
  float low, high;  // the fade lies in [low, high]
};

class NearFade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(NearFade, ByDistanceFromTheCamera) {
  const FadeCase c = GetParam();
  const float f = nearFade(c.distance);
  EXPECT_GE(f, c.low) << c.distance;
  EXPECT_LE(f, c.high) << c.distance;
}

INSTANTIATE_TEST_SUITE_P(Distances, NearFade,
                         ::testing::Values(FadeCase{0.0f, 0.0f, 0.0f}, FadeCase{kNearFadeStart, 0.0f, 0.0f},
                                           FadeCase{1.0f, 0.05f, 0.5f}, FadeCase{1.5f, 0.5f, 0.95f},
                                           FadeCase{kNearFadeEnd, 1.0f, 1.0f}, FadeCase{30.0f, 1.0f, 1.0f}));

TEST(NearFade, RisesSteadilyWithDistance) {
  float last = -1.0f;
  for (float d = 0.0f; d < 3.0f; d += 0.05f) {
    const float f = nearFade(d);
    EXPECT_GE(f, last) << d;
    last = f;
  }
}

Bounds ballAt(Vec3 centre, float radius) { return {centre - Vec3{radius}, centre + Vec3{radius}}; }

TEST(NearFade, AWaterBallFlyingThroughTheCameraVanishesAndTheEngineNeverDoes) {
  const Vec3 eye{0.0f, 3.0f, 0.0f};
  const float r = 0.25f;
  // Through the eye: gone; as it flies off, whole again.
  EXPECT_EQ(nearFade(eye, ballAt(eye, r), Vec3{2 * r}), 0.0f);
  EXPECT_LT(nearFade(eye, ballAt(eye + Vec3{0, 0, 1.0f}, r), Vec3{2 * r}), 0.5f);
  EXPECT_EQ(nearFade(eye, ballAt(eye + Vec3{0, 0, 5.0f}, r), Vec3{2 * r}), 1.0f);
  // Measured to the ball's nearest side, not its middle.
  EXPECT_LT(nearFade(eye, ballAt(eye + Vec3{0, 0, 2.1f}, r), Vec3{2 * r}), 1.0f);
  // A fire engine the camera stands right next to stays whole.
  const Bounds engine{eye + Vec3{-1.2f, -3.0f, 0.3f}, eye + Vec3{1.2f, 0.0f, 8.0f}};
  EXPECT_EQ(nearFade(eye, engine, Vec3{2.4f, 3.0f, 7.7f}), 1.0f);
}

}  // namespace
}  // namespace fc::frontend

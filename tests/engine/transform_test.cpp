// The rotation convention (roll, then pitch, then yaw about fixed axes; yaw 90
// turns forward to +x, a positive pitch tilts it down) and world/local
// transforms under a rotated, scaled parent.
#include <gtest/gtest.h>

#include "platform/math.h"
#include "platform/transform.h"
#include "support/test_context.h"

namespace fc {
namespace {

void expectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

struct EulerCase {
  const char* name;
  Vec3 pitchYawRoll;
  Vec3 forward;
  Vec3 up;
};

TEST(Euler, TurnsTheAxesAsTheConventionSays) {
  const float s = 0.5f, c = 0.8660254f;  // sin and cos of 30 degrees
  const EulerCase cases[] = {
      {"identity", {0, 0, 0}, kForward, kUp},
      {"yaw 90 turns forward to +x", {0, 90, 0}, kRight, kUp},
      {"yaw -90 turns forward to -x", {0, -90, 0}, -kRight, kUp},
      {"pitch 30 tilts forward down", {30, 0, 0}, {0, -s, c}, {0, c, s}},
      {"pitch before yaw", {30, 90, 0}, {c, -s, 0}, {s, c, 0}},
      {"roll leaves forward alone", {0, 0, 45}, kForward, {-0.7071068f, 0.7071068f, 0}},
  };
  for (const EulerCase& e : cases) {
    const Quat q = eulerDegrees(e.pitchYawRoll);
    expectNear(q * kForward, e.forward, e.name);
    expectNear(q * kUp, e.up, e.name);
    // And back to the same angles.
    expectNear(toEulerDegrees(q), e.pitchYawRoll, e.name);
  }
}

TEST(TransformHierarchy, ChildFollowsARotatedScaledParent) {
  testing::TestContext ctx;
  GameObject& parent = ctx.object("parent");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerDegrees({0, 90, 0});
  parent.transform().setLocalScale(Vec3{2.0f});
  GameObject& child = ctx.object("child", &parent);
  child.transform().setLocalPosition({1, 0, 0});
  child.transform().setLocalEulerDegrees({30, 0, 0});

  // Local +x of a parent turned by yaw 90 points along world -z; scaled by 2.
  expectNear(child.transform().position(), {10, 0, -2}, "world position");
  expectNear(child.transform().forward(), {0.8660254f, -0.5f, 0}, "world forward");
  expectNear(child.transform().lossyScale(), Vec3{2.0f}, "world scale");

  child.transform().setPosition({10, 4, 0});
  expectNear(child.transform().localPosition(), {0, 2, 0}, "local from world");
  child.transform().setRotation(Quat{1, 0, 0, 0});
  expectNear(child.transform().forward(), kForward, "world rotation set");
  expectNear(toEulerDegrees(child.transform().localRotation()), {0, -90, 0}, "local rotation from world");

  const Vec3 p{3, -1, 7};
  expectNear(parent.transform().inverseTransformPoint(parent.transform().transformPoint(p)), p, "round trip");
}

}  // namespace
}  // namespace fc

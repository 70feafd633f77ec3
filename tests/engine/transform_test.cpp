// The rotation convention (roll, then pitch, then yaw about fixed axes; yaw 90
// turns forward to +x, a positive pitch tilts it down) and world/local
// transforms under a rotated, scaled parent; the pose stamp that tells
// whether an object moved in the world.
#include <gtest/gtest.h>

#include "platform/math.h"
#include "platform/transform.h"
#include "support/test_context.h"

namespace fc {
namespace {

// Compares each component to within 0.0001, since sines, cosines and quaternion products rarely
// come out exact in float.
void expectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The angles are in degrees, with pitch in x, yaw in y and roll in z. Two turned axes are enough
// to pin a rotation down; forward alone would miss a roll.
struct EulerCase {
  const char* name;
  Vec3 pitchYawRoll;
  Vec3 forward;
  Vec3 up;
};

// The case with pitch 30 and yaw 90 fixes the order. Pitch first takes forward to (0, -0.5,
// 0.866), and yaw then swings its z part to x, giving (0.866, -0.5, 0). The other way round,
// forward would already lie on +x, the pitch axis, and stay there.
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
    // The way back gives the same angles only while pitch stays clear of 90 degrees up or down,
    // where yaw and roll turn about the same line. A new case has to respect that.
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
  // The child's own pitch makes forward (0, -0.5, 0.866); the parent's yaw 90 then turns z into x.
  expectNear(child.transform().forward(), {0.8660254f, -0.5f, 0}, "world forward");
  expectNear(child.transform().lossyScale(), Vec3{2.0f}, "world scale");

  // Setting a world position has to undo the parent: (10, 4, 0) less the parent's (10, 0, 0) is
  // (0, 4, 0), yaw leaves y alone, and dividing by the scale of 2 gives (0, 2, 0).
  child.transform().setPosition({10, 4, 0});
  expectNear(child.transform().localPosition(), {0, 2, 0}, "local from world");
  // This is the identity, with w first. To face world forward under a parent at yaw 90, the child
  // needs a local yaw of -90.
  child.transform().setRotation(Quat{1, 0, 0, 0});
  expectNear(child.transform().forward(), kForward, "world rotation set");
  expectNear(toEulerDegrees(child.transform().localRotation()), {0, -90, 0}, "local rotation from world");

  const Vec3 p{3, -1, 7};
  // On the way out p is scaled to (6, -2, 14), turned to (14, -2, -6) and moved to (24, -2, -6);
  // the inverse must undo these steps in reverse order.
  expectNear(parent.transform().inverseTransformPoint(parent.transform().transformPoint(p)), p, "round trip");
}

// Every way of moving an object in the world stamps it, directly or through
// a parent; reading it, or moving another object or a child, does not.
struct Family {
  GameObject &grand, &parent, &child, &other;
};

struct PoseChange {
  const char* name;
  bool childMoved;
  // A plain function pointer, so the lambdas in the table can capture nothing and reach the
  // objects only through the Family they are given.
  void (*apply)(Family& f);
};

// Each change runs in a new context, so no stamp carries over from the case before. The last three
// cases guard the other side: a stamp that rises without a move would make every reader redo its
// work.
TEST(TransformPoseStamp, FollowsEveryChangeToWhereTheObjectIs) {
  const PoseChange changes[] = {
      {"local position", true, [](Family& f) { f.child.transform().setLocalPosition({1, 2, 3}); }},
      {"local rotation", true, [](Family& f) { f.child.transform().setLocalEulerDegrees({0, 30, 0}); }},
      {"local scale", true, [](Family& f) { f.child.transform().setLocalScale(Vec3{2.0f}); }},
      {"world position", true, [](Family& f) { f.child.transform().setPosition({4, 0, 0}); }},
      {"world rotation", true, [](Family& f) { f.child.transform().setEulerDegrees({10, 0, 0}); }},
      {"turned about an axis", true, [](Family& f) { f.child.transform().rotateLocal(kUp, 15.0f); }},
      {"looking at a point", true, [](Family& f) { f.child.transform().lookAt({0, 0, 9}); }},
      {"moved along", true, [](Family& f) { f.child.transform().translate({0, 1, 0}); }},
      {"parent moved", true, [](Family& f) { f.parent.transform().setLocalPosition({0, 5, 0}); }},
      {"grandparent turned", true, [](Family& f) { f.grand.transform().setLocalEulerDegrees({0, 90, 0}); }},
      {"grandparent scaled", true, [](Family& f) { f.grand.transform().setLocalScale(Vec3{3.0f}); }},
      {"moved under another parent", true, [](Family& f) { f.child.setParent(&f.other); }},
      {"taken out to the scene root", true, [](Family& f) { f.child.setParent(nullptr); }},
      {"read only", false,
       [](Family& f) {
         (void)f.child.transform().position();
         (void)f.child.transform().rotation();
         (void)f.child.transform().lossyScale();
       }},
      {"another object moved", false, [](Family& f) { f.other.transform().setLocalPosition({7, 0, 0}); }},
      {"the parent's parent set again", false, [](Family& f) { f.parent.setParent(&f.grand); }},
  };
  for (const PoseChange& change : changes) {
    testing::TestContext ctx;
    GameObject& grand = ctx.object("grand");
    GameObject& parent = ctx.object("parent", &grand);
    GameObject& child = ctx.object("child", &parent);
    Family f{grand, parent, child, ctx.object("other")};
    ctx.object("grandchild", &child).transform().setLocalPosition({0, 0, 1});
    grand.transform().setPosition({1, 0, 0});
    // Read after the family is set up, so everything done so far is at or below this value and
    // only a later move can go above it.
    const uint64_t seen = ctx.engine().poseClock();
    // Asking before the change matters too: a stamp remembered from this call and not renewed
    // would fail the check below.
    EXPECT_LE(child.transform().worldPoseStamp(), seen) << change.name;
    change.apply(f);
    EXPECT_EQ(child.transform().worldPoseStamp() > seen, change.childMoved) << change.name;
  }
}

}  // namespace
}  // namespace fc

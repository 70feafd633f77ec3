// The showroom orbit camera: defaults, start, drag, easing and placement.
#include <cmath>

#include <gtest/gtest.h>

#include "garage/menu_camera.h"
#include "support/test_context.h"

namespace fc::testing {
namespace {

// Checks an orbit camera that separates aim from position: velX and velY hold the yaw and pitch
// aimed at, while x and y ease toward them frame by frame. Input, the first frame and the set
// operations change the aim; the position is then computed on a sphere around the target. The
// fixture builds one camera and one target, and the tests feed touches or axes and advance single
// frames. The first frame runs the start, which sets the aim to 145 and 10, so most tests step
// once before giving input.
struct ClampCase {
  float angle, expected;
};

class ClampAngle : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampAngle, WrapsOnceThenLimits) {
  EXPECT_FLOAT_EQ(MenuCamera::ClampAngle(GetParam().angle, -20.0f, 80.0f), GetParam().expected);
}

// One turn at most is added or removed before limiting. -370 becomes -10 and 370 becomes 10, but
// -725 only reaches -365 and is then limited to -20; full wrapping would have given -5.
INSTANTIATE_TEST_SUITE_P(Cases, ClampAngle,
                         ::testing::Values(ClampCase{-370, -10}, ClampCase{370, 10}, ClampCase{100, 80},
                                           ClampCase{-30, -20}, ClampCase{-725, -20}, ClampCase{45, 45}));

class Camera : public ::testing::Test {
 protected:
  // The target sits away from the origin so that a camera ignoring its position would be noticed.
  Camera() {
    target = &ctx.object("Target");
    target->transform().setPosition(Vec3{1.0f, 0.5f, -2.0f});
    cam = &ctx.object("MenuCamera").addComponent<MenuCamera>();
    cam->target = refOf(target->transform());
  }
  void touch(std::vector<Touch> touches) { ctx.engine().input().setTouches(std::move(touches)); }
  // Builds a finger in the moving phase, the phase in which a drag counts.
  static Touch moved(Vec2 delta) {
    Touch t;
    t.phase = TouchPhase::Moved;
    t.deltaPosition = delta;
    return t;
  }
  TestContext ctx;
  GameObject* target = nullptr;
  MenuCamera* cam = nullptr;
};

TEST_F(Camera, DefaultsAndSceneStart) {
  EXPECT_FLOAT_EQ(cam->zoomMultiplier, 8.0f);
  EXPECT_FLOAT_EQ(cam->xSpeed, 120.0f);
  EXPECT_FLOAT_EQ(cam->ySpeed, 120.0f);
  EXPECT_FLOAT_EQ(cam->yMinLimit, -20.0f);
  EXPECT_FLOAT_EQ(cam->yMaxLimit, 80.0f);
  EXPECT_FLOAT_EQ(cam->distanceMin, 0.5f);
  EXPECT_FLOAT_EQ(cam->distanceMax, 15.0f);
  EXPECT_TRUE(cam->CamKilit);
  EXPECT_FALSE(cam->canOrbit);
  EXPECT_FALSE(cam->allowTouchOrbit);
  EXPECT_FLOAT_EQ(cam->distance, 8.0f);
  // Changed before the first frame, as a value saved in the scene would be. The start takes it
  // over as the target distance.
  cam->distance = 6.0f;
  ctx.frames(1);
  EXPECT_TRUE(cam->canOrbit);
  EXPECT_TRUE(cam->allowTouchOrbit);
  EXPECT_FLOAT_EQ(cam->velX, 145.0f);
  EXPECT_FLOAT_EQ(cam->velY, 10.0f);
  EXPECT_FLOAT_EQ(cam->targetDistance(), 6.0f);
}

TEST_F(Camera, SitsOnTheSphereLookingAtThePivot) {
  cam->Yoffset = 1.0f;
  // Each frame closes 1/60 of the remaining gap, so after 900 frames far less than a thousandth of
  // a degree is left.
  ctx.simulate(15.0);  // settles on yaw 145, pitch 10
  EXPECT_NEAR(cam->x, 145.0f, 0.01f);
  EXPECT_NEAR(cam->y, 10.0f, 0.01f);
  const float yaw = glm::radians(cam->x), pitch = glm::radians(cam->y), d = cam->distance;
  // The pivot is the target raised by Yoffset: 0.5 + 1.0 = 1.5.
  const Vec3 pivot{1.0f, 1.5f, -2.0f};
  // The camera stands back from the pivot, against its view direction. For yaw 145, pitch 10 and
  // distance 8 the offset is about (-4.52, 1.39, 6.45), which puts it near (-3.52, 2.89, 4.45).
  const Vec3 expected =
      pivot + d * Vec3{-std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
  const Vec3 p = cam->transform().position();
  EXPECT_NEAR(p.x, expected.x, 1e-3f);
  EXPECT_NEAR(p.y, expected.y, 1e-3f);
  EXPECT_NEAR(p.z, expected.z, 1e-3f);
  const Vec3 toPivot = glm::normalize(pivot - p);
  // Two unit vectors have a dot product of 1 only when they point the same way, so the camera
  // looks straight at the pivot.
  EXPECT_NEAR(glm::dot(cam->transform().forward(), toPivot), 1.0f, 1e-4f);
  EXPECT_NEAR(cam->distance, 8.0f, 1e-5f);  // no wheel: the distance stays put
}

TEST_F(Camera, TouchDragUpLowersTheTargetPitchButNotBelowTheLimit) {
  ctx.frames(1);  // start: velY 10
  touch({moved(Vec2{0.0f, 10.0f})});
  ctx.frames(1);
  // The drag of 10 is scaled by ySpeed and 0.02: 10 * 120 * 0.02 = 24. It is subtracted, so
  // dragging up lowers the pitch. A second such drag would reach -38 and is held at -20.
  EXPECT_FLOAT_EQ(cam->velY, 10.0f - 24.0f);
  touch({moved(Vec2{0.0f, 10.0f})});
  ctx.frames(1);
  EXPECT_FLOAT_EQ(cam->velY, -20.0f);
  // The clamped target does not build up: one drag down turns back at once.
  touch({moved(Vec2{0.0f, -5.0f})});
  ctx.frames(1);
  // The drag of -5 adds 12 to -20. Had the unlimited -38 been kept, the result would still lie
  // below the limit and the camera would seem stuck.
  EXPECT_FLOAT_EQ(cam->velY, -8.0f);
}

TEST_F(Camera, DragNeedsExactlyOneMovingUnlockedTouch) {
  ctx.frames(1);
  Touch still = moved(Vec2{30.0f, 10.0f});
  still.phase = TouchPhase::Stationary;
  struct Case {
    std::vector<Touch> touches;
    bool lock;
  };
  const std::vector<Case> cases = {
      {{moved(Vec2{30.0f, 10.0f}), moved(Vec2{30.0f, 10.0f})}, false},  // two fingers
      {{still}, false},                                                // held still
      {{moved(Vec2{30.0f, 10.0f})}, true},                             // drag locked
  };
  for (const Case& c : cases) {
    // CamKilit is true while dragging is allowed, so the case's lock is inverted here.
    cam->CamKilit = !c.lock;
    touch(c.touches);
    ctx.frames(1);
    EXPECT_FLOAT_EQ(cam->velX, 145.0f);
    EXPECT_FLOAT_EQ(cam->velY, 10.0f);
  }
  cam->CamKilit = true;
  // Passing false blocks the drag as well, even though CamKilit was just set to true.
  cam->MouseOverRectTransform(false);
  touch({moved(Vec2{30.0f, 10.0f})});
  ctx.frames(1);
  EXPECT_FLOAT_EQ(cam->velX, 145.0f);
}

TEST_F(Camera, HorizontalDragTurnsTheTargetYawAndTheCameraEases) {
  ctx.frames(1);
  // Read after the first frame, so the easing check does not depend on what that frame did to x.
  const float before = cam->x;
  touch({moved(Vec2{5.0f, 0.0f})});
  ctx.frames(1);
  EXPECT_FLOAT_EQ(cam->velX, 145.0f + 12.0f);
  const float t = 1.0f / 60.0f;
  // The aim is moved before the easing in the same frame, so the step already heads for 145 + 12 =
  // 157.
  EXPECT_NEAR(cam->x, before + (157.0f - before) * t, 1e-4f);
}

TEST_F(Camera, MouseModeDragsWithFire2) {
  ctx.frames(1);
  cam->allowTouchOrbit = false;
  Input& in = ctx.engine().input();
  in.setAxis("Mouse X", 1.0f);
  in.setAxis("Mouse Y", 0.5f);
  // The axes alone must not turn the camera; the button has to be held.
  ctx.frames(1);  // Fire2 not held
  EXPECT_FLOAT_EQ(cam->velX, 145.0f);
  in.setButton("Fire2", true);
  in.setAxis("Mouse X", 1.0f);
  in.setAxis("Mouse Y", 0.5f);
  ctx.frames(1);
  // The axes use the same scale as touches: 1.0 * 120 * 0.02 = 2.4 for yaw and half of that,
  // subtracted, for pitch.
  EXPECT_FLOAT_EQ(cam->velX, 145.0f + 2.4f);
  EXPECT_FLOAT_EQ(cam->velY, 10.0f - 1.2f);
}

TEST_F(Camera, ScrollWheelPastALimitIsClampedBackNextFrame) {
  ctx.frames(1);
  ctx.engine().input().setAxis("Mouse ScrollWheel", -1.0f);
  ctx.frames(1);
  // One notch of -1 times zoomMultiplier 8 adds 8 to the distance of 8. The limit of 15 is applied
  // before the wheel is read, so 16 stands for one frame.
  EXPECT_FLOAT_EQ(cam->targetDistance(), 16.0f);
  ctx.frames(1);
  EXPECT_FLOAT_EQ(cam->targetDistance(), 15.0f);
}

TEST_F(Camera, WithoutATargetTheCameraStaysPut) {
  cam->target = {};
  cam->transform().setPosition(Vec3{4.0f, 5.0f, 6.0f});
  ctx.simulate(1.0);
  EXPECT_EQ(cam->transform().position(), (Vec3{4.0f, 5.0f, 6.0f}));
  // The yaw does not ease toward 145 either: without a target the whole orbit step is skipped.
  EXPECT_FLOAT_EQ(cam->x, 0.0f);
}

TEST_F(Camera, SetOperationsMoveOnlyTheTargets) {
  ctx.frames(1);
  ASSERT_TRUE(cam->call("SetX", 30.0f));
  // An integer argument is passed on purpose; the call by name has to accept it for a float
  // parameter.
  ASSERT_TRUE(cam->call("SetY", 40));
  ASSERT_TRUE(cam->call("Kilit", false));
  EXPECT_FLOAT_EQ(cam->velX, 30.0f);
  EXPECT_FLOAT_EQ(cam->velY, 40.0f);
  EXPECT_FALSE(cam->CamKilit);
  cam->SetValues(-10.0f, 5.0f);
  EXPECT_FLOAT_EQ(cam->velX, -10.0f);
  EXPECT_FLOAT_EQ(cam->velY, 5.0f);
}

}  // namespace
}  // namespace fc::testing

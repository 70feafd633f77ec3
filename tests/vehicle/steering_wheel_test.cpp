// The on-screen steering wheel: the pointer's turn around the centre, the
// limit either way, and the spring back once released.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/steering_wheel.h"
#include "platform/widgets.h"
#include "support/test_context.h"

namespace fc {
namespace {

struct TurnCase {
  const char* name;
  // Both points are relative to the centre, with y pointing up.
  Vec2 from, to;
  float degrees;
};

class PointerTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(PointerTurn, CountsClockwisePositive) {
  const TurnCase& c = GetParam();
  EXPECT_NEAR(SteeringWheel::clockwiseTurnDegrees(Vec2{0.0f}, c.from, c.to), c.degrees, 0.01f);
}

// Only the direction from the centre counts, so moving outwards along the same line gives 0. In
// the wrap rows each point is about 0.573 degrees from the left-hand axis, which makes a turn of
// 1.1459. Without handling the wrap the result would be close to 359 degrees the other way.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerTurn,
    ::testing::Values(TurnCase{"TopToRight", {0, 100}, {100, 0}, 90.0f},
                      TurnCase{"RightToTop", {100, 0}, {0, 100}, -90.0f},
                      TurnCase{"NoMove", {0, 100}, {0, 100}, 0.0f},
                      TurnCase{"FartherOutSameAngle", {0, 100}, {0, 300}, 0.0f},
                      // Across the left-hand side, where the plain angle jumps by 360.
                      TurnCase{"AcrossTheWrapAnticlockwise", {-100, 1}, {-100, -1}, -1.1459f},
                      TurnCase{"AcrossTheWrapClockwise", {-100, -1}, {-100, 1}, 1.1459f}),
    [](const auto& info) { return std::string(info.param.name); });

class SteeringWheelTest : public ::testing::Test {
 protected:
  SteeringWheelTest() {
    GameObject& g = ctx.object("wheel");
    auto& rect = g.addComponent<RectTransform>();
    rect.anchoredPosition = Vec2{200.0f, 200.0f};
    rect.size = Vec2{200.0f, 200.0f};
    wheel = &g.addComponent<SteeringWheel>();
    object = &g;
  }
  // Moves the held pointer (the mouse) to a point and runs a frame.
  void dragTo(Vec2 p) {
    // A frame runs for every move, because only the start and end directions of a move are known.
    // Steps of a quarter turn keep the direction clear, while half a turn could be read either
    // way.
    ctx.engine().input().setMousePosition(p);
    ctx.frames(1);
  }
  void press(Vec2 p) {
    ctx.engine().input().setMousePosition(p);
    ctx.engine().pointerDown(*object, PointerEvent{-1, p});
  }

  testing::TestContext ctx;
  GameObject* object = nullptr;
  SteeringWheel* wheel = nullptr;
};

// The four edge midpoints of the wheel, 100 away from its centre at (200, 200). Neighbours are a
// quarter turn apart.
const Vec2 kTop{200, 300}, kRight{300, 200}, kBottom{200, 100}, kLeft{100, 200};

TEST_F(SteeringWheelTest, FollowsThePointerAroundUpToTheLimitEitherWay) {
  press(kTop);
  dragTo(kRight);
  EXPECT_NEAR(wheel->angleDegrees(), 90.0f, 0.01f);
  // The steering is the angle's share of the 450 degree limit: 90 / 450 = 0.2.
  EXPECT_NEAR(wheel->steering(), 0.2f, 1e-4f);
  // Four more quarter turns bring 90 to 450 degrees, exactly the limit.
  for (Vec2 p : {kBottom, kLeft, kTop, kRight}) dragTo(p);
  EXPECT_NEAR(wheel->angleDegrees(), 450.0f, 0.01f);
  dragTo(kBottom);  // past the limit: it stays there
  EXPECT_NEAR(wheel->steering(), 1.0f, 1e-6f);
  dragTo(kRight);  // and turning back counts from the limit
  // The quarter turn past the limit was dropped and not stored, so turning back gives 450 - 90 =
  // 360.
  EXPECT_NEAR(wheel->angleDegrees(), 360.0f, 0.01f);
  // Eleven quarter turns anticlockwise would take 360 to -630 degrees, well past the other limit,
  // so the wheel must stop at -450.
  for (Vec2 p : {kTop, kLeft, kBottom, kRight, kTop, kLeft, kBottom, kRight, kTop, kLeft, kBottom}) dragTo(p);
  EXPECT_NEAR(wheel->steering(), -1.0f, 1e-6f);
}

TEST_F(SteeringWheelTest, SpringsBackToStraightWhenReleasedWithoutOvershoot) {
  press(kTop);
  dragTo(kRight);
  dragTo(kBottom);
  ctx.engine().pointerUp(*object, PointerEvent{-1, kBottom});
  EXPECT_FALSE(wheel->held());
  float last = wheel->angleDegrees();
  EXPECT_NEAR(last, 180.0f, 0.01f);
  // The angle may never rise on the way back or drop below zero, which rules out a spring that
  // swings through the centre.
  for (int i = 0; i < 60; ++i) {
    ctx.frames(1);
    EXPECT_LE(wheel->angleDegrees(), last);
    EXPECT_GE(wheel->angleDegrees(), 0.0f);
    last = wheel->angleDegrees();
  }
  // Exactly zero is expected, so the spring has to arrive and not just come close.
  EXPECT_EQ(wheel->steering(), 0.0f);
}

TEST_F(SteeringWheelTest, PointerAtTheCentreTurnsNothingAndASecondPointerIsIgnored) {
  press(kTop);
  // This point is only about 2.2 from the centre, where a tiny move would mean a large change of
  // angle.
  dragTo(Vec2{202, 199});  // inside the dead circle
  EXPECT_EQ(wheel->angleDegrees(), 0.0f);
  // The detour leaves the top as the starting direction, so reaching the right still counts as 90
  // degrees.
  dragTo(kRight);
  EXPECT_NEAR(wheel->angleDegrees(), 90.0f, 0.01f) << "counted from where the pointer left the centre";
  // The wheel was pressed by pointer -1, so the release of pointer 7 must not let it go.
  ctx.engine().pointerUp(*object, PointerEvent{7, kRight});  // another finger lifting
  EXPECT_TRUE(wheel->held());
}

}  // namespace
}  // namespace fc

// The look joystick: knob deflection, camera turn rates and limits, pause,
// release, pointer choice and the normalised axis.
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "input/joystick_fixture.h"

namespace fc::testing {
namespace {

// Holds a finger or the mouse on the pad, steps frames and compares the knob and the camera angles
// with hand-computed values. One offset feeds two results: limited to unit length it becomes
// InputVector and places the knob, while the raw offset times mouseSensitivity is the turn rate in
// degrees per second. Sixty frames make one second in these sums. The last two tests need no scene
// and call pointerPosition and AxisNormalized directly.
constexpr float kEps = 1e-3f;

TEST_F(JoystickTest, StartTakesFirstChildAsKnobAndCentresPadPivot) {
  // SetUp never assigns Handle, so this reference was filled in during its single frame.
  EXPECT_EQ(joystick->Handle.get(), knobRect);
  EXPECT_EQ(joystick->background().get(), padRect);
  EXPECT_EQ(padRect->pivot, Vec2(0.5f, 0.5f));
  EXPECT_FALSE(joystick->pressed());
}

TEST(JoystickStart, KeepsAKnobSetInTheScene) {
  TestContext ctx;
  auto& pad = ctx.object("pad");
  pad.addComponent<RectTransform>();
  // This child is the one start would pick if Handle were empty; the knob assigned below is not
  // even a child of the pad.
  ctx.object("first", &pad).addComponent<RectTransform>();
  auto& other = ctx.object("knob").addComponent<RectTransform>();
  auto& j = pad.addComponent<Joystick>();
  j.Handle = refOf(other);
  ctx.frames(1);
  EXPECT_EQ(j.Handle.get(), &other);
}

// One finger offset with its expected results. The knob moves by input * 50 * 0.8, so an offset of
// (-60, 80), 100 long, gives the unit vector (-0.6, 0.8) and a knob at (-24, 32).
struct Deflection {
  Vec2 offset;
  Vec2 input;
  Vec2 knob;  // with HandleRange 0.8 and radius 50
};

TEST_F(JoystickTest, KnobFollowsFingerWithinThePad) {
  const std::vector<Deflection> cases = {
      {{0, 0}, {0, 0}, {0, 0}},             // on the centre
      {{25, 0}, {0.5f, 0}, {20, 0}},        // inside: offset / r
      {{0, -50}, {0, -1}, {0, -40}},        // on the edge
      {{100, 0}, {1, 0}, {40, 0}},          // twice the radius: unit vector
      {{-60, 80}, {-0.6f, 0.8f}, {-24, 32}}, // outside, diagonal
  };
  joystick->HandleRange = 0.8f;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "offset " << c.offset.x << "," << c.offset.y);
    // Only the first case sends a pointer down; later ones move the mouse under the same press.
    holdAt(c.offset);
    ctx.frames(1);
    EXPECT_NEAR(joystick->InputVector.x, c.input.x, kEps);
    EXPECT_NEAR(joystick->InputVector.y, c.input.y, kEps);
    EXPECT_NEAR(knobRect->anchoredPosition.x, c.knob.x, kEps);
    EXPECT_NEAR(knobRect->anchoredPosition.y, c.knob.y, kEps);
  }
}

TEST_F(JoystickTest, FingerOnCentreTurnsNothing) {
  holdAt({0, 0});
  ctx.frames(30);
  EXPECT_FLOAT_EQ(joystick->xRotation, 0.0f);
  EXPECT_FLOAT_EQ(joystick->yRotation, 0.0f);
}

TEST_F(JoystickTest, YawRateUsesRawOffsetBeyondThePadAndIsUnlimited) {
  // Twice the radius to the right: 2r x sensitivity degrees per second.
  holdAt({100, 0});
  ctx.frames(60 * 5);  // five seconds
  // Offset 100 times the default sensitivity of 100 over 5 seconds is 50000 degrees, so the yaw is
  // neither clamped nor wrapped at 360.
  EXPECT_NEAR(joystick->yRotation, 100.0f * 100.0f * 5.0f, 1.0f);
  EXPECT_FLOAT_EQ(joystick->xRotation, 0.0f);
  EXPECT_NEAR(joystick->InputVector.x, 1.0f, kEps);
}

TEST_F(JoystickTest, PitchStopsAtOverheadAndAtLevel) {
  // With a sensitivity of 1 the offset reads directly as degrees per second.
  joystick->mouseSensitivity = 1.0f;
  holdAt({0, 40});  // above the centre: looks up at 40 degrees per second
  ctx.frames(60);
  EXPECT_NEAR(joystick->xRotation, -40.0f, 0.01f);
  // Without the limit, three more seconds would take the pitch to -160.
  ctx.frames(60 * 3);
  EXPECT_FLOAT_EQ(joystick->xRotation, -90.0f);

  holdAt({0, -40});  // below: back down, no further than level
  ctx.frames(60);
  // One second back from the limit: -90 + 40 = -50. The next three seconds would reach 70 but stop
  // at 0.
  EXPECT_NEAR(joystick->xRotation, -50.0f, 0.01f);
  ctx.frames(60 * 3);
  EXPECT_FLOAT_EQ(joystick->xRotation, 0.0f);
  EXPECT_FLOAT_EQ(joystick->yRotation, 0.0f);
}

TEST_F(JoystickTest, CameraTakesPitchAndYawAsLocalRotation) {
  joystick->mouseSensitivity = 1.0f;
  holdAt({30, 20});
  ctx.frames(60);
  const Quat expected = eulerDegrees(joystick->xRotation, joystick->yRotation, 0.0f);
  const Quat actual = camera->transform().localRotation();
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(expected, actual)), 1.0f, 1e-5f);
  // Looking up is negative pitch: 20 units above the centre for one second gives -20.
  EXPECT_NEAR(joystick->xRotation, -20.0f, 0.01f);
  EXPECT_NEAR(joystick->yRotation, 30.0f, 0.01f);
  // A finger up and to the right looks up and to the right.
  const Vec3 fwd = camera->transform().forward();
  EXPECT_GT(fwd.x, 0.0f);
  EXPECT_GT(fwd.y, 0.0f);
}

TEST_F(JoystickTest, PausedGameTurnsNothingButKnobStillFollows) {
  ctx.engine().setTimeScale(0.0f);
  holdAt({25, 25});
  ctx.frames(30);
  EXPECT_FLOAT_EQ(joystick->xRotation, 0.0f);
  EXPECT_FLOAT_EQ(joystick->yRotation, 0.0f);
  // The offset is about 35 long, inside the radius, so with the default HandleRange the knob sits
  // exactly under the finger.
  EXPECT_NEAR(knobRect->anchoredPosition.x, 25.0f, kEps);
  EXPECT_NEAR(knobRect->anchoredPosition.y, 25.0f, kEps);
}

TEST_F(JoystickTest, ReleaseCentresKnobAndKeepsCameraRotation) {
  joystick->mouseSensitivity = 1.0f;
  holdAt({40, 0});
  ctx.frames(60);
  const Quat turned = camera->transform().localRotation();
  release();
  // Checked before another frame runs: the pointer up itself has to reset the input and the knob.
  EXPECT_EQ(joystick->InputVector, Vec2(0.0f));
  EXPECT_EQ(knobRect->anchoredPosition, Vec2(0.0f));
  ctx.frames(30);  // released: no look step
  EXPECT_EQ(camera->transform().localRotation(), turned);
  EXPECT_NEAR(joystick->yRotation, 40.0f, 0.01f);
}

TEST_F(JoystickTest, FollowsTheTouchOfItsPointerId) {
  // Puts the mouse far to the lower left, where following it would make both input components
  // negative. Touch 1 is 10 units right of the centre, hence 10 / 50 = 0.2.
  ctx.engine().input().setMousePosition({0, 0});
  ctx.engine().input().setTouches({Touch{0, {500, 500}}, Touch{1, {210, 200}}});
  ctx.engine().pointerDown(*pad, PointerEvent{1, {210, 200}});
  ctx.frames(1);
  EXPECT_NEAR(joystick->InputVector.x, 0.2f, kEps);  // touch 1, not the mouse
  EXPECT_NEAR(joystick->InputVector.y, 0.0f, kEps);
}

TEST(PointerPosition, FallsBackToMouseWhenIdIsNotATouchIndex) {
  Input input;
  input.setMousePosition({7, 8});
  // Finger ids 5 and 6 differ from their positions in the list, which shows that the id passed in
  // is used as an index: 0 and 1 find a touch, while 2 and -1 fall outside the list.
  input.setTouches({Touch{5, {1, 1}}, Touch{6, {2, 2}}});
  struct Case {
    int id;
    Vec2 expected;
  };
  for (const Case& c : {Case{0, {1, 1}}, Case{1, {2, 2}}, Case{2, {7, 8}}, Case{-1, {7, 8}}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(pointerPosition(input, c.id), c.expected);
  }
}

TEST(JoystickAxis, DeadZoneAndBoost) {
  struct Case {
    float length;
    float expected;
  };
  Joystick j;
  const Vec2 dir = glm::normalize(Vec2{3.0f, -4.0f});
  // Past the dead zone the length is multiplied by 4 and capped at 1: 0.1 gives 0.4, 0.25 just
  // reaches 1 and 0.5 stays there. A length of 0.005 counts as zero, but 0.01 already passes.
  for (const Case& c : {Case{0.005f, 0.0f}, Case{0.1f, 0.4f}, Case{0.5f, 1.0f}, Case{0.25f, 1.0f},
                        Case{0.01f, 0.04f}, Case{1.0f, 1.0f}}) {
    SCOPED_TRACE(c.length);
    j.InputVector = dir * c.length;
    const Vec2 a = j.AxisNormalized();
    EXPECT_NEAR(glm::length(a), c.expected, 1e-5f);
    // A zero vector has no direction, and normalising it would yield NaN.
    if (c.expected > 0.0f) {
      EXPECT_NEAR(glm::dot(glm::normalize(a), dir), 1.0f, 1e-5f);
    }
  }
}

}  // namespace
}  // namespace fc::testing

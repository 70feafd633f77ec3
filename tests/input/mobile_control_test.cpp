// The on-screen walking controls: the stick's axis (dead zone, edge, beyond
// the edge), the knob kept on the pad, the look area's drag scaled by the
// look sensitivity, and two fingers at once each driving their own control.
#include "input/mobile_control.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

#include "input/touch_pad.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "support/test_context.h"

namespace fc::testing {
namespace {

TEST(MobileControlStick, AxisFromTheFingersOffset) {
  constexpr float r = 100.0f, dead = 0.1f;
  struct Case {
    const char* name;
    Vec2 offset;
    Vec2 axis;
  };
  const Case cases[] = {
      {"centre", {0, 0}, {0, 0}},
      {"inside the dead zone", {0, 9}, {0, 0}},
      {"just past the dead zone", {0, 19}, {0, 0.1f}},
      {"half way out of the dead zone", {-55, 0}, {-0.5f, 0}},
      {"on the edge", {0, -100}, {0, -1}},
      {"beyond the edge", {300, 0}, {1, 0}},
      {"beyond the edge, diagonally", {-300, 300}, {-0.70711f, 0.70711f}},
  };
  for (const Case& c : cases) {
    const Vec2 a = MobileControl::stickAxis(c.offset, r, dead);
    EXPECT_NEAR(a.x, c.axis.x, 1e-4f) << c.name;
    EXPECT_NEAR(a.y, c.axis.y, 1e-4f) << c.name;
  }
}

// An overlay with the stick's pad at the bottom left (centre (150, 150),
// radius 100) and the look area over the right half.
class Overlay : public ::testing::Test {
 protected:
  Overlay() {
    GameObject& root = ctx.object("Overlay");
    mobile = &root.addComponent<MobileControl>();
    GameObject& pad = ctx.object("Stick", &root);
    pad.addComponent<RectTransform>().hangFrom(Vec2{0.0f}, Vec2{50.0f}, Vec2{200.0f});
    mobile->Stick = refOf(pad.addComponent<TouchPad>());
    GameObject& knob = ctx.object("Knob", &pad);
    knob.addComponent<RectTransform>().hangFrom(Vec2{0.5f}, Vec2{0.0f}, Vec2{80.0f});
    mobile->Knob = refOf(knob.getComponent<RectTransform>());
    GameObject& look = ctx.object("Look", &root);
    look.addComponent<RectTransform>().hangFrom(Vec2{0.0f}, Vec2{640.0f, 0.0f}, Vec2{640.0f, 720.0f});
    mobile->LookArea = refOf(look.addComponent<TouchPad>());
    ctx.frames(1);
  }

  // Fingers on the screen, in the order they touched it.
  void fingers(std::vector<Touch> touches) { ctx.engine().input().setTouches(std::move(touches)); }
  void down(const char* widget, int id, Vec2 at) {
    ctx.engine().pointerDown(*ctx.engine().findObject(widget), {id, at});
  }
  void up(const char* widget, int id, Vec2 at) { ctx.engine().pointerUp(*ctx.engine().findObject(widget), {id, at}); }
  static Touch finger(int id, Vec2 at) { return Touch{id, at, Vec2{0.0f}, TouchPhase::Moved}; }

  TestContext ctx;
  MobileControl* mobile = nullptr;
};

TEST_F(Overlay, TheKnobFollowsTheFingerWithinThePad) {
  down("Stick", 0, {150, 150});
  fingers({finger(0, {150, 200})});
  ctx.frames(1);
  EXPECT_NEAR(mobile->Knob->anchoredPosition.y, 50.0f, 1e-3f);
  EXPECT_GT(mobile->MoveAxis.y, 0.4f);
  fingers({finger(0, {450, 150})});  // far off to the right
  ctx.frames(1);
  EXPECT_NEAR(mobile->Knob->anchoredPosition.x, 100.0f, 1e-3f);
  EXPECT_NEAR(mobile->Knob->anchoredPosition.y, 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(mobile->MoveAxis), 1.0f, 1e-4f);
  up("Stick", 0, {450, 150});
  fingers({});
  ctx.frames(1);
  EXPECT_EQ(mobile->MoveAxis, Vec2(0.0f));
  EXPECT_EQ(mobile->Knob->anchoredPosition, Vec2(0.0f));
}

TEST_F(Overlay, ALookDragTurnsByTheDistanceTimesTheSensitivity) {
  ctx.engine().input().setLookSensitivity(2.0f);
  down("Look", 0, {900, 300});
  fingers({finger(0, {900, 300})});
  ctx.frames(1);
  EXPECT_EQ(mobile->LookDegrees, Vec2(0.0f)) << "a finger held still turns nothing";
  fingers({finger(0, {940, 290})});
  ctx.frames(1);
  EXPECT_NEAR(mobile->LookDegrees.x, 40.0f * mobile->LookDegreesPerUnit * 2.0f, 1e-4f);
  EXPECT_NEAR(mobile->LookDegrees.y, -10.0f * mobile->LookDegreesPerUnit * 2.0f, 1e-4f);
  ctx.frames(1);
  EXPECT_EQ(mobile->LookDegrees, Vec2(0.0f)) << "only the movement since the last frame counts";
}

// One thumb on the stick, the other dragging the look area: each control
// follows its own finger, also once the first finger lifts and the other
// becomes the first in the touch list.
TEST_F(Overlay, TwoFingersEachDriveTheirOwnControl) {
  down("Stick", 0, {150, 150});
  down("Look", 1, {900, 300});
  fingers({finger(0, {150, 250}), finger(1, {900, 300})});
  ctx.frames(1);
  fingers({finger(0, {150, 250}), finger(1, {960, 300})});
  ctx.frames(1);
  EXPECT_NEAR(mobile->MoveAxis.y, 1.0f, 1e-4f);
  EXPECT_NEAR(mobile->MoveAxis.x, 0.0f, 1e-4f);
  EXPECT_NEAR(mobile->LookDegrees.x, 60.0f * mobile->LookDegreesPerUnit, 1e-4f);

  // A second finger landing on the held stick does not take it over.
  down("Stick", 2, {60, 150});
  ctx.frames(1);
  EXPECT_NEAR(mobile->MoveAxis.y, 1.0f, 1e-4f);

  up("Stick", 0, {150, 250});
  fingers({finger(1, {1000, 300})});
  ctx.frames(1);
  EXPECT_EQ(mobile->MoveAxis, Vec2(0.0f));
  EXPECT_NEAR(mobile->LookDegrees.x, 40.0f * mobile->LookDegreesPerUnit, 1e-4f);
}

TEST_F(Overlay, ScreenPixelsAreMeasuredInCanvasUnits) {
  // A window twice the reference size: the pad's centre is at (300, 300) pixels.
  ctx.engine().input().setPixelsPerCanvasUnit(2.0f);
  down("Stick", 0, {300, 300});
  fingers({finger(0, {300, 400})});
  ctx.frames(1);
  EXPECT_NEAR(mobile->Knob->anchoredPosition.y, 50.0f, 1e-3f);
}

TEST_F(Overlay, HidingTheOverlayLetsGoOfEverything) {
  down("Stick", 0, {150, 150});
  fingers({finger(0, {150, 250})});
  ctx.frames(1);
  ctx.engine().findObject("Overlay")->setActive(false);
  ctx.engine().findObject("Overlay")->setActive(true);
  fingers({});
  ctx.frames(1);
  EXPECT_FALSE(mobile->Stick->Pressed);
  EXPECT_EQ(mobile->MoveAxis, Vec2(0.0f));
}

}  // namespace
}  // namespace fc::testing

// The touch field: pointer movement since the previous update, per frame or
// per physics step.
#include <gtest/gtest.h>

#include "input/touch_field.h"
#include "platform/engine.h"
#include "support/test_context.h"

namespace fc::testing {
namespace {

struct TouchFieldTest : ::testing::Test {
  void SetUp() override {
    field = &widget.addComponent<TouchField>();
    ctx.frames(1);
  }
  void press(Vec2 at) {
    ctx.engine().input().setMousePosition(at);
    ctx.engine().pointerDown(widget, PointerEvent{-1, at});
  }
  void moveTo(Vec2 at) { ctx.engine().input().setMousePosition(at); }

  TestContext ctx;
  GameObject& widget = ctx.object("field");
  TouchField* field = nullptr;
};

TEST_F(TouchFieldTest, ReportsMovementSinceThePreviousFrame) {
  press({100, 100});
  moveTo({110, 95});
  ctx.frames(1);
  EXPECT_EQ(field->TouchDist, Vec2(10, -5));
  ctx.frames(1);  // finger still: no movement since the last update
  EXPECT_EQ(field->TouchDist, Vec2(0, 0));
  moveTo({90, 95});
  ctx.frames(1);
  EXPECT_EQ(field->TouchDist, Vec2(-20, 0));
}

TEST_F(TouchFieldTest, ReleaseReadsZeroFromTheNextUpdate) {
  press({100, 100});
  moveTo({130, 100});
  ctx.frames(1);
  ctx.engine().pointerUp(widget, PointerEvent{-1, {130, 100}});
  EXPECT_FALSE(field->Pressed);
  moveTo({200, 200});
  ctx.frames(1);
  EXPECT_EQ(field->TouchDist, Vec2(0, 0));
}

TEST(TouchFieldFixed, ChangesOnlyInPhysicsSteps) {
  // 0.01 s frames against 0.02 s physics steps: a step every second frame.
  EngineSettings settings;
  settings.frameTime = 0.01;
  TestContext ctx(settings);
  auto& widget = ctx.object("field");
  auto& field = widget.addComponent<TouchField>();
  field.UseFixedUpdate = true;
  ctx.frames(2);  // start, then one step: the next step comes two frames on

  ctx.engine().input().setMousePosition({100, 100});
  ctx.engine().pointerDown(widget, PointerEvent{-1, {100, 100}});
  ctx.engine().input().setMousePosition({105, 100});
  ctx.frames(1);  // no step
  EXPECT_EQ(field.TouchDist, Vec2(0, 0));
  ctx.frames(1);  // step
  EXPECT_EQ(field.TouchDist, Vec2(5, 0));
  ctx.engine().input().setMousePosition({105, 112});
  ctx.frames(1);  // no step: the last step's value stays
  EXPECT_EQ(field.TouchDist, Vec2(5, 0));
  ctx.frames(1);
  EXPECT_EQ(field.TouchDist, Vec2(0, 12));

  ctx.engine().pointerUp(widget, PointerEvent{-1, {105, 112}});
  ctx.frames(1);
  EXPECT_EQ(field.TouchDist, Vec2(0, 12));
  ctx.frames(1);
  EXPECT_EQ(field.TouchDist, Vec2(0, 0));
}

}  // namespace
}  // namespace fc::testing

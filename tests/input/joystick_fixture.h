#pragma once
// A look joystick on a pad of radius 50 centred at (200, 200) on the screen,
// with a knob child and a camera to turn.
#include <gtest/gtest.h>

#include "input/joystick.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "support/test_context.h"

namespace fc::testing {

class JoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pad = &ctx.object("pad");
    padRect = &pad->addComponent<RectTransform>();
    padRect->anchoredPosition = Vec2{200.0f, 200.0f};
    padRect->size = Vec2{100.0f, 100.0f};
    padRect->pivot = Vec2{0.0f, 0.0f};  // start moves it to the centre
    knob = &ctx.object("knob", pad);
    knobRect = &knob->addComponent<RectTransform>();
    camera = &ctx.object("camera");
    joystick = &pad->addComponent<Joystick>();
    joystick->Kamera = refOf(camera->transform());
    ctx.frames(1);  // start
  }

  // Presses the pad with the mouse and holds it at `offset` from the centre.
  void holdAt(Vec2 offset) {
    ctx.engine().input().setMousePosition(Vec2{200.0f, 200.0f} + offset);
    if (!joystick->pressed()) ctx.engine().pointerDown(*pad, PointerEvent{-1, Vec2{200.0f, 200.0f} + offset});
  }
  void release() { ctx.engine().pointerUp(*pad, PointerEvent{-1, Vec2{0.0f}}); }

  TestContext ctx;
  GameObject* pad = nullptr;
  GameObject* knob = nullptr;
  GameObject* camera = nullptr;
  RectTransform* padRect = nullptr;
  RectTransform* knobRect = nullptr;
  Joystick* joystick = nullptr;
};

}  // namespace fc::testing

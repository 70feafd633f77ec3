// The pilot's keyboard and mouse on a headless window: a click lands only on
// the widget a pointer would land on, keys reach Input as the window's do
// and press the widgets they stand for, and a drag that starts on no widget
// turns the look.
#include "app/autoplay/keyboard_mouse.h"

#include <gtest/gtest.h>

#include "input/joystick.h"
#include "platform/widgets.h"
#include "scenes/scene_kit.h"
#include "support/test_context.h"

namespace fc::autoplay {
namespace {

class KeyboardMouseTest : public ::testing::Test {
 protected:
  KeyboardMouseTest() : canvas(scene::canvas(ctx.engine())) {
    Engine& e = ctx.engine();
    clicked = &ctx.object("Clicked");
    pressed = &ctx.object("Pressed");
    for (GameObject* o : {clicked, pressed}) o->setActive(false);
    button = &scene::button(e, canvas, "Go", scene::rect(100, 100, 150, 60), "Go", colors::kWhite,
                            {scene::setActive(*clicked, true)})
                  .gameObject();
    scene::holdButton(e, canvas, "Water", scene::rect(1000, 100, 170, 170), "WATER", colors::kWhite,
                      scene::setActive(*pressed, true), scene::setActive(*pressed, false));
    ctx.frames(1);
  }

  testing::TestContext ctx;
  GameObject& canvas;
  GameObject* clicked = nullptr;
  GameObject* pressed = nullptr;
  GameObject* button = nullptr;
};

TEST_F(KeyboardMouseTest, AClickLandsOnlyWhereAPointerWould) {
  KeyboardMouse hands(ctx.engine(), Vec2{1280, 720});
  // Covered by a dialog drawn over it: the dialog takes the press.
  GameObject& cover = scene::dialog(ctx.engine(), canvas, "Cover", scene::rect(50, 50, 400, 200), colors::kBlack);
  ctx.frames(1);
  EXPECT_FALSE(hands.canClick(*button));
  EXPECT_FALSE(hands.click(*button));
  EXPECT_FALSE(clicked->activeSelf());
  cover.setActive(false);
  EXPECT_TRUE(hands.canClick(*button));
  EXPECT_TRUE(hands.click(*button));
  EXPECT_TRUE(clicked->activeSelf());
  // Hidden: nothing to click.
  button->setActive(false);
  EXPECT_FALSE(hands.canClick(*button));
  EXPECT_FALSE(hands.click(*button));
}

TEST_F(KeyboardMouseTest, KeysDriveAndPressTheWidgetsTheyStandFor) {
  KeyboardMouse hands(ctx.engine(), Vec2{1280, 720});
  Input& in = ctx.engine().input();
  hands.key("W", true);
  hands.key("D", true);
  hands.key("Space", true);
  hands.feed();
  EXPECT_EQ(in.axis("Vertical"), 1.0f);
  EXPECT_EQ(in.axis("Horizontal"), 1.0f);
  EXPECT_TRUE(in.button("Throttle"));
  EXPECT_EQ(in.lastDevice(), InputDevice::Keyboard);
  EXPECT_TRUE(pressed->activeSelf());  // Space holds the water button down
  ctx.frames(1);
  hands.key("D", false);
  hands.key("Space", false);
  hands.key("S", true);  // both pedals: they cancel out
  hands.feed();
  EXPECT_EQ(in.axis("Vertical"), 0.0f);
  EXPECT_EQ(in.axis("Horizontal"), 0.0f);
  EXPECT_FALSE(pressed->activeSelf());
  ctx.frames(1);
  hands.releaseAll();
  ctx.frames(1);
  EXPECT_FALSE(in.button("Throttle"));
  EXPECT_FALSE(hands.keyDown("W"));
}

TEST_F(KeyboardMouseTest, ADragOnNoWidgetTurnsTheLookAndOneOnAWidgetDoesNot) {
  GameObject& camera = ctx.object("Nozzle Camera");
  GameObject& pad = ctx.object("Joystick");
  auto& stick = pad.addComponent<Joystick>();
  stick.Kamera = refOf(camera.transform());
  ctx.frames(1);
  KeyboardMouse hands(ctx.engine(), Vec2{1280, 720});

  hands.mouseDown(Vec2{640, 360});
  hands.feed();
  ctx.frames(1);
  hands.mouseMove(Vec2{40, 8});  // 40 pixels right, 8 up
  hands.feed();
  EXPECT_FLOAT_EQ(stick.yRotation, 10.0f);   // a quarter degree a pixel
  EXPECT_FLOAT_EQ(stick.xRotation, -2.0f);   // up is negative pitch
  hands.mouseUp();
  hands.feed();
  ctx.frames(1);

  // Held on the Go button, the same drag is the button's, not the look's.
  hands.mouseDown(Vec2{175, 130});
  hands.feed();
  EXPECT_TRUE(hands.pressTaken());
  ctx.frames(1);
  hands.mouseMove(Vec2{40, 0});
  hands.feed();
  EXPECT_FLOAT_EQ(stick.yRotation, 10.0f);
  EXPECT_EQ(ctx.engine().input().lastDevice(), InputDevice::Mouse);
}

}  // namespace
}  // namespace fc::autoplay

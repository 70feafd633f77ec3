// The hints name what the player presses on the device used last: the
// on-screen controls' captions on a touch screen or with the mouse, the keys
// of the window's key map on the keyboard, the pad's buttons and sticks on a
// gamepad.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/control_bindings.h"
#include "frontend/key_map.h"
#include "mission/game_manager.h"
#include "mission/mission_scene.h"
#include "mission/mission_table.h"
#include "platform/engine.h"
#include "platform/vehicle.h"
#include "progress/keys.h"
#include "scenes/control_names.h"
#include "scenes/mission_scene.h"
#include "support/test_context.h"

namespace fc::testing {
namespace {

struct HintCase {
  InputDevice device;
  std::vector<std::string> names;  // each appears in the tutorial's text
};

class TutorialHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(TutorialHint, NamesTheControlsOfTheDeviceInUse) {
  Input input;
  frontend::installControlNames(input);
  input.setLastDevice(GetParam().device);
  const std::string hint = controls::tutorialHint(input);
  for (const std::string& name : GetParam().names) EXPECT_NE(hint.find(name), std::string::npos) << name << " in: " << hint;
}

INSTANTIATE_TEST_SUITE_P(
    Devices, TutorialHint,
    ::testing::Values(
        HintCase{InputDevice::Touch, {"Drive with GAS and BRAKE", "steer with < and >", "aim with the left pad", "hold WATER"}},
        HintCase{InputDevice::Mouse, {"Drive with GAS and BRAKE", "hold WATER"}},
        HintCase{InputDevice::Keyboard,
                 {"Drive with W/Up and S/Down", "steer with A/Left and D/Right", "aim with the mouse", "hold Space"}},
        HintCase{InputDevice::Gamepad,
                 {"Drive with RT and LT", "steer with the left stick", "aim with the right stick", "hold A"}}));

// The player's own keys and pad buttons are the ones the hints name; a
// control every key was taken from says so rather than naming a stale key.
TEST(ControlNames, HintsNameThePlayersOwnBindings) {
  frontend::ControlBindings mine = frontend::defaultControls();
  ASSERT_EQ(frontend::bindKey(mine, "Throttle", 0, "T").result, frontend::BindResult::Bound);
  ASSERT_EQ(frontend::bindKey(mine, "Throttle", 1, "").result, frontend::BindResult::Bound);
  ASSERT_EQ(frontend::bindKey(mine, "Water", 0, "").result, frontend::BindResult::Bound);
  ASSERT_EQ(frontend::bindPad(mine, "Water", "rightshoulder").result, frontend::BindResult::Bound);
  ASSERT_EQ(frontend::bindPad(mine, "Horn", "").result, frontend::BindResult::Bound);
  Input input;
  frontend::installControlNames(input);  // the defaults first, as a window that changes them later
  frontend::installControlNames(input, mine.keyMap(), mine.padMap());
  EXPECT_EQ(input.controlName(InputDevice::Keyboard, "Throttle"), "T");
  EXPECT_EQ(input.controlName(InputDevice::Keyboard, "Water"), "no key");
  EXPECT_EQ(input.controlName(InputDevice::Gamepad, "Water"), "RB");
  EXPECT_EQ(input.controlName(InputDevice::Gamepad, "Horn"), "no button");
  input.setLastDevice(InputDevice::Keyboard);
  EXPECT_NE(controls::tutorialHint(input).find("Drive with T and S/Down"), std::string::npos)
      << controls::tutorialHint(input);
}

// Without a window nothing names keys: the hints fall back on the screen's
// captions whatever the device.
TEST(ControlNames, HeadlessRunsNameTheOnScreenControls) {
  Input input;
  input.setLastDevice(InputDevice::Keyboard);
  EXPECT_EQ(controls::nameFor(input, "Water"), "WATER");
  EXPECT_EQ(controls::nameFor(input, "Rescue"), "RESCUE");
}

// Every control a hint names has a key and a pad name, so no hint on the
// keyboard or a gamepad falls back to a caption the player cannot press.
TEST(ControlNames, EveryHintedControlHasAKeyAndAPadName) {
  Input input;
  frontend::installControlNames(input);
  for (std::string_view button :
       {"Throttle", "Brake", "SteerLeft", "SteerRight", "Water", "Rescue", "Nozzle", "Look", "Horn", "Pause"}) {
    EXPECT_FALSE(input.controlName(InputDevice::Keyboard, button).empty()) << button;
    EXPECT_FALSE(input.controlName(InputDevice::Gamepad, button).empty()) << button;
  }
  EXPECT_EQ(input.controlName(InputDevice::Keyboard, "Nozzle"), "I, K, J, L");
  EXPECT_EQ(input.controlName(InputDevice::Keyboard, "Pause"), "Esc");
  EXPECT_EQ(input.controlName(InputDevice::Gamepad, "Nozzle"), "the D-pad");
  EXPECT_TRUE(input.controlName(InputDevice::Touch, "Water").empty());
}

// In the tutorial, the panel's text changes as soon as the player takes up
// another device.
TEST(ControlNames, TheTutorialPanelFollowsTheDevice) {
  TestContext ctx;
  Engine& engine = ctx.engine();
  engine.setService<AdsSdk>(std::make_shared<CountingAdsSdk>());
  engine.setService<DrivingControls>(std::make_shared<DrivingControls>());
  engine.registerScene(0, [](Engine&) {});
  engine.registerScene(mission_scene::kBuildIndex, buildMissionScene);
  frontend::installControlNames(engine.input());
  ctx.store().setInt(keys::kSeciliGorev, missions::kTutorial);
  ctx.store().setInt(keys::kTutoAktif, 1);
  engine.loadSceneNow(mission_scene::kBuildIndex);
  ctx.frames(2);
  GameManager& gm = *engine.findObjectOfType<GameManager>();
  const Text& text = *gm.TutoPanel->child(0)->getComponent<Text>();
  EXPECT_NE(text.text.find("hold WATER"), std::string::npos) << text.text;
  engine.input().setLastDevice(InputDevice::Keyboard);
  ctx.frames(1);
  EXPECT_NE(text.text.find("hold Space"), std::string::npos) << text.text;
  engine.input().setLastDevice(InputDevice::Gamepad);
  ctx.frames(1);
  EXPECT_NE(text.text.find("hold A"), std::string::npos) << text.text;
}

}  // namespace
}  // namespace fc::testing

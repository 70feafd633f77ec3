// The program's own start-up, as the window, scripts and the autopilot run it:
// every service and back end the game asks for is there, and the choices that
// depend on them (the consent answer, the steering layout) take effect.
#include "app/game_setup.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/null_physics.h"
#include "engine/sqlite_store.h"
#include "platform/ads_sdk.h"
#include "platform/consent_sdk.h"
#include "platform/engine.h"
#include "platform/vehicle.h"
#include "platform/widgets.h"
#include "support/temp_dir.h"

namespace fc::app {
namespace {

std::string readable(const std::type_index& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : type.name();
}

std::string missingList(const Engine& engine) {
  std::string out;
  for (const std::type_index& t : engine.missingServices()) out += readable(t) + " ";
  return out;
}

void frames(Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.frame();
}

// Presses a button as its click would, also while its panel is hidden.
void press(Engine& engine, const char* name) {
  GameObject* o = engine.findObject(name);
  ASSERT_NE(o, nullptr) << name;
  ASSERT_NE(o->getComponent<Button>(), nullptr) << name;
  o->getComponent<Button>()->click();
}

TEST(GameSetup, EveryServiceTheGameAsksForIsInstalled) {
  testing::TempDir dir;
  Engine engine;
  StoreOptions store;
  store.path = dir / "progress.sqlite3";
  installGame(engine, store, sdk::SdkSettings{});

  EXPECT_NE(engine.service<AdsSdk>(), nullptr);
  EXPECT_NE(engine.service<ConsentSdk>(), nullptr);
  EXPECT_NE(engine.service<DrivingControls>(), nullptr);
  EXPECT_EQ(dynamic_cast<NullPhysics*>(&engine.physics()), nullptr) << "the game drives on real physics";
  EXPECT_NE(dynamic_cast<SqliteStore*>(&engine.store()), nullptr) << "progress is kept on disk";

  // Through both scenes as a player goes: the garage and its consent form,
  // then a mission and its steering layouts.
  engine.loadSceneNow(0);
  frames(engine, 30);
  ConsentSdk* consent = engine.service<ConsentSdk>();
  ASSERT_TRUE(consent->formShowing());
  consent->pressDoNotConsent();
  frames(engine, 5);
  EXPECT_FALSE(consent->formShowing());
  engine.loadSceneNow(1);
  frames(engine, 30);
  for (const char* layout : {"Wheel Layout", "Tilt Layout", "Buttons Layout"}) {
    press(engine, layout);
    frames(engine, 2);
  }
  EXPECT_TRUE(engine.missingServices().empty()) << "asked for but not installed: " << missingList(engine);

  // The answer is kept beside the store.
  std::ifstream kept(dir / "consent");
  std::stringstream content;
  content << kept.rdbuf();
  EXPECT_EQ(content.str(), "3 refused\n");
}

TEST(GameSetup, TheLayoutButtonsSwitchTheSteeringControlsOnScreen) {
  Engine engine;
  StoreOptions store;
  store.inMemory = true;
  installGame(engine, store, sdk::SdkSettings{});
  engine.loadSceneNow(1);
  frames(engine, 5);
  struct Case {
    const char* button;
    DrivingControlLayout layout;
    const char* shown;
  };
  for (const Case& c : {Case{"Wheel Layout", DrivingControlLayout::SteeringWheel, "Steering Wheel"},
                        Case{"Tilt Layout", DrivingControlLayout::Tilt, "Tilt Steering"},
                        Case{"Buttons Layout", DrivingControlLayout::TouchButtons, "Steering Buttons"}}) {
    press(engine, c.button);
    frames(engine, 1);
    EXPECT_EQ(engine.service<DrivingControls>()->layout(), c.layout) << c.button;
    for (const char* control : {"Steering Wheel", "Tilt Steering", "Steering Buttons"}) {
      GameObject* o = engine.findObject(control);
      ASSERT_NE(o, nullptr) << control;
      EXPECT_EQ(o->activeInHierarchy(), std::string(control) == c.shown) << c.button << ": " << control;
    }
  }
}

}  // namespace
}  // namespace fc::app

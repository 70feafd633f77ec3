// Every screen of both scenes, reached through the controllers' own
// operations and widgets, laid out on the window shapes the game is played
// on and checked as a player sees it (layout_check.h): with the font the
// window draws with, the ad banner where the window puts it and the window's
// own settings panel beside the pause menu.
#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/canvas_scaler.h"
#include "frontend/font_locator.h"
#include "frontend/interface_font.h"
#include "frontend/key_map.h"
#include "frontend/layout_check.h"
#include "frontend/screen_layers.h"
#include "garage/garage_manager.h"
#include "mission/game_manager.h"
#include "mission/mission_scene.h"
#include "mission/mission_table.h"
#include "objects/arka_park_manager.h"
#include "objects/benzin_manager.h"
#include "objects/on_park_manager.h"
#include "objects/platform_kurtar.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "progress/keys.h"
#include "scenes/game_scenes.h"
#include "scenes/garage_scene.h"
#include "scenes/mission_scene.h"
#include "support/test_context.h"

namespace fc::testing {
namespace {

// The window shapes: a 4:3 laptop, the 16:9 default, a 20:9 phone, a 4:3
// tablet and a short, wide desktop window.
const std::vector<Vec2>& windows() {
  static const std::vector<Vec2> sizes = {{800, 600}, {1280, 720}, {2400, 1080}, {1024, 768}, {1200, 500}};
  return sizes;
}

// The font atlas the window builds, made once without a graphics context.
class InterfaceFont {
 public:
  InterfaceFont() {
    context_ = ImGui::CreateContext();
    font_ = frontend::addInterfaceFont(*ImGui::GetIO().Fonts, frontend::locateFont(std::getenv("FIRECREW_FONT")));
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  ~InterfaceFont() { ImGui::DestroyContext(context_); }
  const ImFont& font() const { return *font_; }

 private:
  ImGuiContext* context_ = nullptr;
  ImFont* font_ = nullptr;
};

class ScreenLayout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { font_ = new InterfaceFont(); }
  static void TearDownTestSuite() {
    delete font_;
    font_ = nullptr;
  }

  ScreenLayout() {
    engine().setService<AdsSdk>(std::make_shared<CountingAdsSdk>());
    engine().setService<DrivingControls>(std::make_shared<DrivingControls>());
    registerGameScenes(engine());
  }

  Engine& engine() { return ctx.engine(); }
  ProgressStore& store() { return ctx.store(); }
  GameObject& object(std::string_view name) {
    GameObject* g = engine().findObject(name);
    if (!g) throw std::runtime_error("no object named " + std::string(name));
    return *g;
  }
  void click(std::string_view name) {
    engine().click(object(name));
    ctx.frames(1);
  }

  // The window's own layers as they would lie over this screen, in canvas units.
  static std::vector<ReservedArea> windowLayers(Vec2 canvas, bool pauseMenuOpen) {
    frontend::LayerState state;
    state.ad.bannerVisible = true;
    state.ad.bannerSize = kStandardBanner;
    state.ad.bannerPosition = AdPosition::Top;
    state.pauseMenuOpen = pauseMenuOpen;
    std::vector<ReservedArea> areas;
    // One canvas unit a pixel: the layers scale with the canvas as the widgets do.
    for (const frontend::Layer& l : frontend::layoutLayers(state, canvas, 1.0f)) {
      const CanvasRect r{l.rect.min, l.rect.size()};
      if (l.kind == frontend::LayerKind::Banner) areas.push_back({"ad banner", r, {}});
      // Beside the game's own pause menu, whatever it covers of the paused game.
      if (l.kind == frontend::LayerKind::PauseMenu) areas.push_back({"window's settings panel", r, "Pause Menu"});
    }
    return areas;
  }

  // Checks the scene as it stands on every window shape. `pausedUnder` names
  // the dialog shown over the paused game, if any.
  void expectSound(const std::string& screen, const std::string& pausedUnder = {}) {
    const Vec2 kept = engine().canvasSize();
    for (const Vec2 window : windows()) {
      const Vec2 canvas = frontend::CanvasScaler{}.canvasSize(window);
      engine().setCanvasSize(canvas);
      LayoutRules rules;
      rules.reserved = windowLayers(canvas, pausedUnder == "Pause Menu");
      if (!pausedUnder.empty()) rules.modals.push_back(pausedUnder);
      const std::vector<std::string> faults = layoutFaults(engine(), font_->font(), rules);
      std::string list;
      for (const std::string& f : faults) list += "\n  " + f;
      EXPECT_TRUE(faults.empty()) << screen << " on a " << window.x << " x " << window.y << " window:" << list;
    }
    engine().setCanvasSize(kept);
  }

  // ---- the garage ----------------------------------------------------------
  void openGarage() {
    engine().loadSceneNow(kGarageSceneIndex);
    ctx.frames(1);
  }

  // ---- the mission scene ---------------------------------------------------
  GameManager& gm() { return *engine().findObjectOfType<GameManager>(); }
  void startMission(int mission, bool tutorial = false) {
    store().setInt(keys::kSeciliGorev, mission);
    store().setInt(keys::kTutoAktif, tutorial ? 1 : 0);
    engine().loadSceneNow(mission_scene::kBuildIndex);
    ctx.frames(2);
  }
  Collider& vehicleBody() { return *gm().Araclar[0]->getComponent<BoxCollider>(); }
  void coverBothBaySensors() {
    auto* rear = engine().findObjectOfType<ArkaParkManager>();
    auto* front = engine().findObjectOfType<OnParkManager>();
    engine().raiseTrigger(*rear->gameObject().getComponent<Collider>(), vehicleBody(), TriggerPhase::Enter);
    engine().raiseTrigger(*front->gameObject().getComponent<Collider>(), vehicleBody(), TriggerPhase::Enter);
    ctx.frames(1);
  }
  void park() {
    coverBothBaySensors();
    ctx.simulate(3.1);
  }

  TestContext ctx;
  static InterfaceFont* font_;
};

InterfaceFont* ScreenLayout::font_ = nullptr;

// The hints name the controls of the device in use; the longest names are
// the keyboard's.
const std::vector<InputDevice>& devices() {
  static const std::vector<InputDevice> all = {InputDevice::Touch, InputDevice::Keyboard, InputDevice::Gamepad};
  return all;
}

TEST_F(ScreenLayout, GarageShowroom) {
  openGarage();
  expectSound("the showroom");
  // The next vehicle is not owned: its price and the buy button show.
  click("Sonrakibtn");
  ASSERT_TRUE(object("BuyBtn").activeInHierarchy());
  expectSound("the showroom with a vehicle for sale");
  // Too little money for it: the rewarded-ad offer.
  click("BuyBtn");
  ASSERT_TRUE(engine().findObjectOfType<GarageManager>()->ReklamPanel->activeInHierarchy());
  expectSound("the garage's ad offer");
}

TEST_F(ScreenLayout, GarageModifyScreen) {
  openGarage();
  click("ModifyBTN");
  expectSound("the modify screen");
  // The longest parts list with the hint still up, an item for sale, and a
  // camera view switched on (which puts the hint away).
  click("Sunshade Button");
  click("Kutular 8");
  ASSERT_TRUE(object("BuyBtn").activeInHierarchy());
  expectSound("the modify screen with the sun visors and the hint");
  click("Front View Toggle");
  expectSound("the modify screen with the sun visors open");
}

TEST_F(ScreenLayout, GarageLevelCarouselAndLoading) {
  openGarage();
  click("PlayBtn");
  for (float scroll : {0.0f, 0.5f, 1.0f}) {
    object("Scrollbar").getComponent<Scrollbar>()->setValue(scroll);
    ctx.frames(2);
    expectSound("the level carousel scrolled to " + std::to_string(scroll));
  }
  object("Scrollbar").getComponent<Scrollbar>()->setValue(0.04f);
  ctx.frames(2);
  click("Mission 0 Button");
  ctx.simulate(0.12);
  ASSERT_TRUE(engine().findObjectOfType<GarageManager>()->LoadPanel->activeInHierarchy());
  expectSound("the loading screen");
}

TEST_F(ScreenLayout, DrivingHud) {
  frontend::installControlNames(engine().input());
  startMission(0);
  ASSERT_TRUE(object("Briefing").activeInHierarchy());
  for (InputDevice device : devices()) {
    engine().input().setLastDevice(device);
    ctx.frames(1);
    expectSound("the briefing over the driving controls for device " + std::to_string(static_cast<int>(device)));
  }
  engine().click(object("Briefing Go"));
  ctx.frames(1);
  expectSound("the driving controls of mission 0");
  // The other steering layouts, chosen in the pause menu.
  for (int layout : {1, 2}) {
    gm().KontrolcuSec(layout);
    ctx.frames(1);
    expectSound("the driving controls with steering layout " + std::to_string(layout));
  }
  gm().KontrolcuSec(0);
  coverBothBaySensors();
  ASSERT_TRUE(gm().ParkSayacpanel->activeInHierarchy());
  expectSound("the parking countdown");
}

TEST_F(ScreenLayout, PauseMenu) {
  startMission(3);
  click("Menu");
  ASSERT_TRUE(object("Pause Menu").activeInHierarchy());
  expectSound("the pause menu", "Pause Menu");
}

// The hints name the controls of the device in use; the longest names are
// the keyboard's.
TEST_F(ScreenLayout, TutorialStart) {
  frontend::installControlNames(engine().input());
  startMission(missions::kTutorial, true);
  ASSERT_TRUE(gm().TutoPanel->activeInHierarchy());
  for (InputDevice device : devices()) {
    engine().input().setLastDevice(device);
    ctx.frames(1);
    expectSound("the tutorial's first screen for device " + std::to_string(static_cast<int>(device)));
  }
}

TEST_F(ScreenLayout, WaterPhaseOfAFireMission) {
  startMission(0);
  park();
  ASSERT_TRUE(gm().SuPanel->activeInHierarchy());
  expectSound("the water phase of mission 0");
}

// Mission 1 holds a cat only; mission 4 fires and a cat.
TEST_F(ScreenLayout, WaterPhaseOfPlatformMissions) {
  frontend::installControlNames(engine().input());
  for (int mission : {1, 4}) {
    startMission(mission);
    park();
    ASSERT_TRUE(gm().SuPanel->activeInHierarchy());
    for (InputDevice device : devices()) {
      engine().input().setLastDevice(device);
      ctx.frames(1);
      expectSound("the water phase of platform mission " + std::to_string(mission) + " for device " +
                  std::to_string(static_cast<int>(device)));
    }
    // The basket reaches a cat: the rescue button shows.
    GameObject* cat = nullptr;
    for (GameObject* c : gm().Gorevler[static_cast<size_t>(mission)]->children())
      if (c->tag() == "cat") cat = c;
    ASSERT_NE(cat, nullptr);
    auto* platform = engine().findObjectOfType<PlatformKurtar>();
    engine().raiseTrigger(*platform->gameObject().getComponent<Collider>(), *cat->getComponent<Collider>(),
                          TriggerPhase::Enter);
    ctx.frames(1);
    ASSERT_TRUE(gm().KurtarmaBtn->activeInHierarchy());
    expectSound("the rescue button of platform mission " + std::to_string(mission));
  }
}

TEST_F(ScreenLayout, FinishPanel) {
  startMission(2);
  park();
  gm().LevelSonuKapatici();
  ctx.simulate(1.5);
  ASSERT_TRUE(gm().FinishPanel->activeInHierarchy());
  expectSound("the finish panel");
  // After the tutorial only the way back to the garage is left.
  startMission(missions::kTutorial, true);
  engine().click(object("OK"));
  park();
  gm().LevelSonuKapatici();
  ctx.simulate(1.5);
  ASSERT_FALSE(gm().NextBtn->activeInHierarchy());
  expectSound("the tutorial's finish panel");
}

TEST_F(ScreenLayout, OutOfFuelAndFuelStationPanels) {
  startMission(5);
  gm().BenzinCircle->setFillAmount(0.0f);
  gm().BenzinAzalt(true);
  ASSERT_TRUE(gm().BenzinOverPanel->activeInHierarchy());
  expectSound("the out-of-fuel panel", "BenzinOverPanel");
  gm().BenzinOverPanel->setActive(false);
  gm().ZamanDur(1);

  // A station visited with an empty wallet, then one that fills the tank.
  store().setInt(keys::kPara, 0);
  auto* station = engine().findObjectOfType<BenzinManager>();
  ASSERT_NE(station, nullptr);
  Collider& volume = *station->gameObject().getComponent<Collider>();
  engine().raiseTrigger(volume, vehicleBody(), TriggerPhase::Enter);
  engine().raiseTrigger(volume, vehicleBody(), TriggerPhase::Stay);
  ASSERT_TRUE(gm().ReklamPanel->activeInHierarchy());
  ASSERT_TRUE(gm().ParaPanel->activeInHierarchy());
  expectSound("a fuel station's ad offer", "ReklamPanel");
  gm().ReklamPanel->setActive(false);
  expectSound("a fuel station's money panel");
}

}  // namespace
}  // namespace fc::testing

// The mission interface's own views as a player meets them: the speed
// readout only while driving, the objective counter following the count of
// the mission's target, and in platform missions a rescue button that waits
// for a cat and a hint that leads the basket to it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bullet_physics.h"
#include "mission/game_manager.h"
#include "mission/mission_scene.h"
#include "mission/mission_table.h"
#include "objects/arka_park_manager.h"
#include "objects/on_park_manager.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "progress/keys.h"
#include "scenes/mission_brief.h"
#include "scenes/mission_scene.h"
#include "support/test_context.h"

namespace fc {
namespace {

class MissionHud : public ::testing::Test {
 public:
  MissionHud() {
    engine().setService<AdsSdk>(std::make_shared<testing::CountingAdsSdk>());
    engine().setService<DrivingControls>(std::make_shared<DrivingControls>());
    engine().registerScene(0, [](Engine&) {});
    engine().registerScene(mission_scene::kBuildIndex, buildMissionScene);
  }

  Engine& engine() { return ctx.engine(); }
  GameManager& gm() { return *engine().findObjectOfType<GameManager>(); }
  GameObject& object(std::string_view name) {
    GameObject* o = engine().findObject(name);
    if (!o) throw std::runtime_error("no object named " + std::string(name));
    return *o;
  }
  bool shown(std::string_view name) { return object(name).activeInHierarchy(); }
  std::string text(std::string_view name) { return object(name).getComponent<Text>()->text; }

  void start(int mission) {
    ctx.store().setInt(keys::kSeciliGorev, mission);
    engine().loadSceneNow(mission_scene::kBuildIndex);
    ctx.frames(2);
  }
  void park() {
    Collider& body = *gm().Araclar[0]->getComponent<BoxCollider>();
    auto* rear = engine().findObjectOfType<ArkaParkManager>();
    auto* front = engine().findObjectOfType<OnParkManager>();
    engine().raiseTrigger(*rear->gameObject().getComponent<Collider>(), body, TriggerPhase::Enter);
    engine().raiseTrigger(*front->gameObject().getComponent<Collider>(), body, TriggerPhase::Enter);
    ctx.simulate(3.1);
    ASSERT_TRUE(gm().SuPanel->activeInHierarchy());
  }

  testing::TestContext ctx;
};

TEST_F(MissionHud, TheSpeedReadoutShowsOnlyWhileDriving) {
  start(0);
  EXPECT_TRUE(shown("Speed"));
  park();
  ctx.frames(1);
  // The display is off for the water phase: no frozen "km/h" on screen.
  EXPECT_FALSE(shown("Speed"));
  EXPECT_FALSE(shown("Dashboard Face"));
  EXPECT_TRUE(shown("SurusControlPanel"));  // it still carries the driving input
  gm().LevelSonuKapatici();
  gm().NextLevel();
  ctx.frames(1);
  EXPECT_TRUE(shown("Speed"));
}

struct CounterCase {
  int mission;
  const char* label;  // at the start of the water phase
  bool flame, cat, hitBar;
};

class ObjectiveCounterTable : public MissionHud, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(ObjectiveCounterTable, NamesWhatTheMissionHoldsAndItsTarget) {
  const CounterCase& c = GetParam();
  start(c.mission);
  park();
  EXPECT_EQ(text("Objectives"), c.label);
  EXPECT_EQ(shown("Flame"), c.flame);
  EXPECT_EQ(shown("Cat"), c.cat);
  EXPECT_EQ(shown("Hit Bar"), c.hitBar);
}

INSTANTIATE_TEST_SUITE_P(Missions, ObjectiveCounterTable,
                         ::testing::Values(CounterCase{0, "Fire 0/1", true, false, true},
                                           CounterCase{1, "Cat 0/1", false, true, false},
                                           CounterCase{4, "Done 0/3", true, true, true},
                                           CounterCase{21, "Fire 0/5", true, false, true},
                                           CounterCase{22, "Done 0/7", true, true, true},
                                           CounterCase{missions::kTutorial, "Fire 0/1", true, false, true}));

// The counter reads the count and the target at every frame: an objective
// done shows at once, and the next mission starts again from 0 of its own
// target.
TEST_F(MissionHud, TheCounterFollowsTheObjectivesDone) {
  start(5);
  park();
  EXPECT_EQ(text("Objectives"), "Fire 0/3");
  ctx.store().setInt(keys::kSonenAtes, 2);
  ctx.frames(1);
  EXPECT_EQ(text("Objectives"), "Fire 2/3");
  gm().NextLevel();
  park();
  EXPECT_EQ(text("Objectives"), "Fire 0/3");  // mission 6 needs three as well
  EXPECT_EQ(ctx.store().getInt(keys::kSeciliGorev), 6);
}

// Every mission's brief agrees with the mission table and the site.
TEST(MissionBriefs, AgreeWithTheTableAndTheSites) {
  for (int m = 0; m < missions::kMissionCount; ++m) {
    SCOPED_TRACE(m);
    const auto brief = mission_scene::briefOf(m);
    ASSERT_TRUE(brief);
    EXPECT_EQ(brief->fires + brief->cats, missions::kMissions[static_cast<size_t>(m)].objectives);
    EXPECT_EQ(brief->cats > 0, missions::isPlatformMission(m));
    EXPECT_EQ(brief->payout, (m == missions::kTutorial ? 1 : m + 1) * 250);
    EXPECT_FALSE(brief->street.empty());
  }
  EXPECT_FALSE(mission_scene::briefOf(26));
  EXPECT_FALSE(mission_scene::briefOf(-1));
  EXPECT_EQ(mission_scene::taskText(*mission_scene::briefOf(4)), "Put out 2 fires and rescue 1 cat");
  EXPECT_EQ(mission_scene::taskText(*mission_scene::briefOf(1)), "Rescue 1 cat");
  EXPECT_EQ(mission_scene::taskText(*mission_scene::briefOf(0)), "Put out 1 fire");
}

TEST_F(MissionHud, AFireMissionShowsTheWaterButtonAndNoRescue) {
  start(0);
  park();
  EXPECT_TRUE(shown("Water"));
  EXPECT_FALSE(shown("Rescue Waiting"));
  EXPECT_FALSE(shown("KurtarmaBtn"));
  EXPECT_FALSE(shown("PlatformKontrol 1"));
}

// With Bullet physics, a player who does what the hint says (holding the
// nozzle buttons it names) brings the basket to each cat, presses the rescue
// button it asks for and finishes the mission.
class FollowingTheHint : public MissionHud, public ::testing::WithParamInterface<int> {
 protected:
  void hold(std::string_view button, bool down) {
    GameObject& widget = object(button);
    if (down) engine().pointerDown(widget, PointerEvent{0, Vec2{0.0f}});
    else engine().pointerUp(widget, PointerEvent{0, Vec2{0.0f}});
  }
};

TEST_P(FollowingTheHint, LeadsTheBasketToEveryCat) {
  const int mission = GetParam();
  engine().setPhysics(std::make_unique<BulletPhysics>());
  start(mission);
  park();
  const auto brief = mission_scene::briefOf(mission);
  ASSERT_TRUE(brief);
  EXPECT_EQ(shown("Water"), brief->fires > 0);
  EXPECT_TRUE(shown("Rescue Waiting"));
  EXPECT_FALSE(shown("KurtarmaBtn"));

  int rescued = 0;
  for (int step = 0; step < 400 && rescued < brief->cats; ++step) {
    const std::string hint = text("Hint");
    ASSERT_FALSE(hint.empty());
    if (shown("KurtarmaBtn")) {
      EXPECT_NE(hint.find("press RESCUE"), std::string::npos) << hint;
      EXPECT_FALSE(shown("Rescue Waiting"));
      for (const char* b : {"Nozzle Up", "Nozzle Down", "Nozzle Left", "Nozzle Right"}) hold(b, false);
      engine().click(object("KurtarmaBtn"));
      ++rescued;
      ctx.frames(2);
      continue;
    }
    ASSERT_EQ(hint.rfind("Basket to the cat: ", 0), 0u) << hint;
    EXPECT_NE(hint.find("Move it with UP, DOWN, < and >"), std::string::npos) << hint;
    const std::string way = hint.substr(0, hint.find('\n'));
    hold("Nozzle Up", way.find(" up ") != std::string::npos);
    hold("Nozzle Down", way.find(" down ") != std::string::npos);
    hold("Nozzle Right", way.find("right ") != std::string::npos);
    hold("Nozzle Left", way.find("left ") != std::string::npos);
    ctx.frames(6);
  }
  EXPECT_EQ(rescued, brief->cats);
  EXPECT_EQ(ctx.store().getInt(keys::kSonenAtes), brief->cats);
}

// A cat alone, fires and a cat, two cats beside fires.
INSTANTIATE_TEST_SUITE_P(Missions, FollowingTheHint, ::testing::Values(1, 4, 7));

// ---- the briefing -------------------------------------------------------------------

TEST_F(MissionHud, TheBriefingSaysWhatWhereAndThePayWithoutStoppingTheGame) {
  start(3);
  ASSERT_TRUE(shown("Briefing"));
  const auto brief = mission_scene::briefOf(3);
  EXPECT_EQ(text("Briefing Title"), "Mission 3");
  EXPECT_EQ(text("Briefing Task"), "Put out 1 fire");
  EXPECT_EQ(text("Briefing Details"), "On " + brief->street + ", pays 1,000");
  EXPECT_EQ(text("Briefing Hint"), "or drive off with GAS");
  // The mission started as it always does: time runs, nothing waits on the panel.
  EXPECT_FLOAT_EQ(engine().time().timeScale, 1.0f);
  const double before = engine().time().time;
  ctx.simulate(1.0);
  EXPECT_NEAR(engine().time().time - before, 1.0, 0.02);
  EXPECT_TRUE(shown("Briefing"));
}

// Go, the throttle on screen, the throttle on the keys, or parking (as a
// script does it) put the briefing away.
struct DismissCase {
  const char* what;
  std::function<void(MissionHud&)> act;
};

class BriefingDismissal : public MissionHud, public ::testing::WithParamInterface<DismissCase> {};

TEST_P(BriefingDismissal, PutsThePanelAway) {
  start(0);
  ASSERT_TRUE(shown("Briefing"));
  GetParam().act(*this);
  ctx.frames(1);
  EXPECT_FALSE(shown("Briefing")) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BriefingDismissal,
    ::testing::Values(DismissCase{"Go", [](MissionHud& t) { t.engine().click(t.object("Briefing Go")); }},
                      DismissCase{"the gas pedal",
                                  [](MissionHud& t) {
                                    t.engine().pointerDown(t.object("Throttle"), PointerEvent{0, Vec2{0.0f}});
                                  }},
                      DismissCase{"the throttle key",
                                  [](MissionHud& t) {
                                    t.engine().input().setAxis("Vertical", 1.0f);
                                    t.ctx.frames(1);
                                  }},
                      DismissCase{"parking", [](MissionHud& t) { t.park(); }}));

// The next mission is briefed as it begins; the tutorial is not, and its
// finish, which selects mission 0 under the finish panel, brings none.
TEST_F(MissionHud, EachMissionIsBriefedAsItBegins) {
  start(0);
  engine().click(object("Briefing Go"));
  park();
  gm().LevelSonuKapatici();
  ctx.simulate(1.0);
  engine().click(object("NextBtn"));
  ctx.frames(1);
  EXPECT_TRUE(shown("Briefing"));
  EXPECT_EQ(text("Briefing Title"), "Mission 1");
  EXPECT_EQ(text("Briefing Task"), "Rescue 1 cat");

  ctx.store().setInt(keys::kTutoAktif, 1);
  start(missions::kTutorial);
  EXPECT_TRUE(gm().TutoPanel->activeInHierarchy());
  EXPECT_FALSE(shown("Briefing"));
  engine().click(object("OK"));
  park();
  gm().LevelSonuKapatici();
  ctx.simulate(1.0);
  EXPECT_EQ(ctx.store().getInt(keys::kSeciliGorev), 0);
  EXPECT_FALSE(shown("Briefing"));
}

// ---- the finish panel ---------------------------------------------------------------

TEST_F(MissionHud, TheFinishOffersRestartGarageAndNext) {
  start(6);
  park();
  gm().LevelSonuKapatici();
  ctx.simulate(2.0);
  EXPECT_EQ(text("Title"), "Mission complete");
  for (const char* b : {"Restart Mission", "Garage", "NextBtn"}) EXPECT_TRUE(shown(b)) << b;
  // Side by side, left to right, in the middle of the panel.
  const float restart = object("Restart Mission").getComponent<RectTransform>()->center().x;
  const float garage = object("Garage").getComponent<RectTransform>()->center().x;
  const float next = object("NextBtn").getComponent<RectTransform>()->center().x;
  EXPECT_LT(restart, garage);
  EXPECT_LT(garage, next);
  EXPECT_NEAR(garage, gm().FinishPanel->getComponent<RectTransform>()->center().x, 0.5f);

  // Restart: the panel goes at once and the same mission starts again a
  // second later, from its beginning.
  engine().click(object("Restart Mission"));
  EXPECT_FALSE(gm().FinishPanel->activeSelf());
  ctx.simulate(1.2);
  EXPECT_EQ(ctx.store().getInt(keys::kSeciliGorev), 6);
  EXPECT_FALSE(gm().SuPanel->activeSelf());
  EXPECT_TRUE(shown("Briefing"));
  EXPECT_EQ(text("Briefing Title"), "Mission 6");
}

TEST_F(MissionHud, AfterTheTutorialOnlyTheGarageIsOffered) {
  ctx.store().setInt(keys::kTutoAktif, 1);
  start(missions::kTutorial);
  engine().click(object("OK"));
  park();
  gm().LevelSonuKapatici();
  ctx.frames(1);
  EXPECT_FALSE(shown("NextBtn"));
  EXPECT_FALSE(shown("Restart Mission"));
  EXPECT_TRUE(shown("Garage"));
  EXPECT_NEAR(object("Garage").getComponent<RectTransform>()->center().x,
              gm().FinishPanel->getComponent<RectTransform>()->center().x, 0.5f);
}

}  // namespace
}  // namespace fc

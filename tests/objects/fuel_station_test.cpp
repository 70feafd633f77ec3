// The fuel station: fill per physics step against the wallet, charge on
// leaving, the ad offer with an empty wallet, and the price rounding.
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "mission/mission_scene.h"
#include "objects/benzin_manager.h"
#include "platform/physics.h"
#include "progress/keys.h"

namespace fc::testing {
namespace {

// Drives a fuel station through raised trigger reports and checks tank gauge, wallet, price text
// and panels. The fixture builds a mission scene with one station and a tagged car, and its raw
// pointers borrow from that scene, so startWith must run before the other helpers. A visit is
// enter, then stay reports that each may add about 0.001 of a tank, then leave, which charges for
// the fuel counted so far. Simulated time matters only after leaving, when delayed calls clear the
// count and close the panel. The last tests do without the mission scene.
class FuelStationTest : public ::testing::Test {
 protected:
  void startWith(int wallet, float fuel, MissionSceneOptions options = {}) {
    scene = std::make_unique<MissionScene>(options);
    // The wallet is stored before the scene starts, so start-up code already reads the test's
    // amount.
    scene->store().setInt(keys::kPara, wallet);
    scene->start();
    GameObject& s = scene->engine().createObject("Station");
    volume = &s.addComponent<BoxCollider>();
    volume->isTrigger = true;
    station = &s.addComponent<BenzinManager>();
    GameObject& car = *scene->gm().Araclar[0].get();
    car.setTag("Player");
    car.addComponent<BoxCollider>();
    vehicle = car.getComponent<BoxCollider>();
    scene->ctx.frames(1);
    // Set after the first frame, so the level asked for is the one in place when the first report
    // arrives.
    gauge().setFillAmount(fuel);
  }
  // Reports go straight to the engine, so the car needs no moving and the test decides the exact
  // number of steps.
  void enter() { scene->engine().raiseTrigger(*volume, *vehicle, TriggerPhase::Enter); }
  void stay(int reports = 1) {
    for (int i = 0; i < reports; ++i) scene->engine().raiseTrigger(*volume, *vehicle, TriggerPhase::Stay);
  }
  void leave() { scene->engine().raiseTrigger(*volume, *vehicle, TriggerPhase::Exit); }
  // Stay reports until one adds nothing; returns how many added fuel.
  int stayUntilRefused(int limit = 5000) {
    // Counts only the steps that added fuel: the refused report breaks out before the increment.
    // The limit ends the loop if the station never refuses.
    int steps = 0;
    for (; steps < limit; ++steps) {
      const float before = station->fuelTaken();
      stay();
      // Exact float comparison works because a refused step leaves the count untouched.
      if (station->fuelTaken() == before) break;
    }
    return steps;
  }
  Image& gauge() { return *scene->gm().BenzinCircle; }
  int wallet() { return scene->store().getInt(keys::kPara); }
  const std::string& expense() { return scene->gm().GiderText->text; }

  std::unique_ptr<MissionScene> scene;
  BoxCollider* volume = nullptr;
  BoxCollider* vehicle = nullptr;
  BenzinManager* station = nullptr;
};

TEST(FuelPrice, RoundsHalvesToEven) {
  struct Case {
    float fuel;
    int32_t cost;
  };
  // A full tank costs 150. A quarter is 37.5 and goes up to 38, three quarters is 112.5 and goes
  // down to 112: both to the even neighbour. 0.004 gives 0.6, so 1; 0.003 gives 0.45, so 0.
  for (const Case& c : {Case{0.0f, 0}, Case{0.25f, 38}, Case{0.75f, 112}, Case{0.5f, 75}, Case{0.004f, 1},
                        Case{0.003f, 0}, Case{1.0f, 150}}) {
    SCOPED_TRACE(c.fuel);
    EXPECT_EQ(BenzinManager::cost(c.fuel), c.cost);
  }
}

TEST_F(FuelStationTest, ShowsTheWalletAtStart) {
  startWith(5000, 0.5f);
  EXPECT_EQ(scene->gm().ParaText->text, "5,000");
}

TEST_F(FuelStationTest, FullTankFromEmptyTakes1001StepsAndCosts150) {
  startWith(1000, 0.0f);
  enter();
  EXPECT_FALSE(scene->active(scene->gm().ReklamPanel));
  // A thousand float additions of 0.001 end just below 1, so one more step is needed to fill the
  // tank.
  EXPECT_EQ(stayUntilRefused(), 1001);
  EXPECT_FLOAT_EQ(gauge().fillAmount(), 1.0f);
  EXPECT_TRUE(scene->active(scene->gm().ParaPanel));
  leave();
  EXPECT_EQ(wallet(), 850);
  EXPECT_EQ(expense(), "-150");
  EXPECT_EQ(scene->gm().ParaText->text, "850");
}

TEST_F(FuelStationTest, WalletOfOneBuysFourSteps) {
  startWith(1, 0.5f);
  enter();
  // After three steps the price is 0.45, rounded to 0, still under the wallet. The fourth makes it
  // 0.6, rounded to 1, which uses up the wallet, so a fifth is refused although it would also
  // round to 1.
  EXPECT_EQ(stayUntilRefused(), 4);
  EXPECT_NEAR(gauge().fillAmount(), 0.504f, 1e-5f);
  leave();
  EXPECT_EQ(wallet(), 0);
  EXPECT_EQ(expense(), "-1");
}

TEST_F(FuelStationTest, FullTankFillsNothingAndChargesZero) {
  startWith(300, 1.0f);
  enter();
  stay(50);
  EXPECT_TRUE(scene->active(scene->gm().ParaPanel));
  EXPECT_FLOAT_EQ(station->fuelTaken(), 0.0f);
  leave();
  EXPECT_EQ(wallet(), 300);
  // A paying visitor who took nothing still gets an expense line, unlike one with an empty wallet,
  // whose text stays blank.
  EXPECT_EQ(expense(), "-0");
}

TEST_F(FuelStationTest, GaugeTakesItsNormalColourFromTheStepReaching02) {
  startWith(1000, 0.1f);
  gauge().color = colors::kRed;  // low-fuel colour
  enter();
  int steps = 0;
  // The colour is checked before each step, so red must hold for every level below 0.2 and change
  // on the very step that reaches it.
  while (gauge().fillAmount() < 0.2f) {
    EXPECT_EQ(gauge().color, colors::kRed) << "step " << steps;
    stay();
    ++steps;
  }
  EXPECT_EQ(gauge().color, scene->gm().BenzinRenk);
  stay(100);
  // The loop may overshoot 0.2 by up to one step, hence the wider tolerance.
  EXPECT_NEAR(gauge().fillAmount(), 0.3f, 0.002f);
  EXPECT_EQ(gauge().color, scene->gm().BenzinRenk);
}

TEST_F(FuelStationTest, ExpenseShowsThreeSecondsAndPanelClosesAtFour) {
  startWith(1000, 0.2f);
  enter();
  stay(100);
  leave();
  EXPECT_EQ(wallet(), 985);
  EXPECT_EQ(expense(), "-15");
  // Checked at 2.95, 3.05 and 4.05 seconds after leaving, close on either side of the clear at
  // three and past the closing at four.
  scene->ctx.simulate(2.95);
  EXPECT_EQ(expense(), "-15");
  scene->ctx.simulate(0.1);
  EXPECT_EQ(expense(), "");
  EXPECT_FLOAT_EQ(station->fuelTaken(), 0.0f);
  EXPECT_TRUE(scene->active(scene->gm().ParaPanel));
  scene->ctx.simulate(1.0);
  EXPECT_FALSE(scene->active(scene->gm().ParaPanel));
}

TEST_F(FuelStationTest, ReturningWithinThreeSecondsCountsOnFromThePreviousVisit) {
  startWith(1000, 0.2f);
  enter();
  stay(100);
  leave();
  scene->ctx.simulate(1.0);
  enter();
  stay(100);
  leave();  // the price counts both visits: 0.2 of a tank
  EXPECT_EQ(expense(), "-30");
  // The first visit leaves 985; the second charges 30 for the whole count, leaving 955.
  EXPECT_EQ(wallet(), 1000 - 15 - 30);
  scene->ctx.simulate(3.1);  // the second visit's clear
  enter();
  stay(100);
  leave();
  EXPECT_EQ(expense(), "-15");
  EXPECT_EQ(wallet(), 1000 - 15 - 30 - 15);
}

TEST_F(FuelStationTest, EmptyWalletOffersTheAdAndPauses) {
  startWith(0, 0.3f);
  // Only a rise is checked, since banners may already have loaded during start-up.
  const int bannersBefore = scene->adsSdk().bannerLoads;
  enter();
  EXPECT_FLOAT_EQ(scene->engine().time().timeScale, 0.0f);
  EXPECT_TRUE(scene->active(scene->gm().ReklamPanel));
  EXPECT_GT(scene->adsSdk().bannerLoads, bannersBefore);
  EXPECT_EQ(scene->store().getInt(keys::kHangiOdul), 1);
  EXPECT_EQ(scene->gm().ParaText->text, "0");
  stay(10);
  EXPECT_FLOAT_EQ(gauge().fillAmount(), 0.3f);
  leave();
  EXPECT_EQ(wallet(), 0);
  EXPECT_EQ(expense(), "");
  EXPECT_FALSE(scene->active(scene->gm().ReklamPanel));
}

TEST_F(FuelStationTest, OtherCollidersAreIgnored) {
  // With an empty wallet, a ball wrongly taken for the car would show at once as a pause and an ad
  // panel.
  startWith(0, 0.3f);
  GameObject& ball = scene->engine().createObject("Ball");
  ball.setTag("Su");
  auto& c = ball.addComponent<SphereCollider>();
  for (TriggerPhase p : {TriggerPhase::Enter, TriggerPhase::Stay, TriggerPhase::Exit})
    scene->engine().raiseTrigger(*volume, c, p);
  EXPECT_FLOAT_EQ(scene->engine().time().timeScale, 1.0f);
  EXPECT_FALSE(scene->active(scene->gm().ReklamPanel));
  EXPECT_FALSE(scene->active(scene->gm().ParaPanel));
}

TEST_F(FuelStationTest, LargestWalletIsChargedWithoutOverflow) {
  const int32_t most = std::numeric_limits<int32_t>::max();
  startWith(most, 0.5f);
  enter();
  stay(100);
  leave();
  EXPECT_EQ(wallet(), most - 15);
}

TEST_F(FuelStationTest, NegativeWalletIsOfferedTheAdAndNeverCharged) {
  // The lowest int32 value would overflow if anything at all were subtracted from it.
  startWith(std::numeric_limits<int32_t>::min(), 0.5f);
  enter();
  EXPECT_TRUE(scene->active(scene->gm().ReklamPanel));
  stay(10);
  leave();
  EXPECT_EQ(wallet(), std::numeric_limits<int32_t>::min());
}

TEST_F(FuelStationTest, EmptyWalletWithoutAdControllerStillPauses) {
  startWith(0, 0.3f, MissionSceneOptions{.adController = false});
  enter();
  EXPECT_TRUE(scene->active(scene->gm().ReklamPanel));
  EXPECT_FLOAT_EQ(scene->engine().time().timeScale, 0.0f);
}

TEST(FuelStationWithoutController, VisitChargesNothingAndDoesNotCrash) {
  TestContext ctx;
  ctx.store().setInt(keys::kPara, 0);
  GameObject& s = ctx.object("Station");
  auto& volume = s.addComponent<BoxCollider>();
  s.addComponent<BenzinManager>();
  GameObject& car = ctx.object("Car");
  car.setTag("Player");
  auto& c = car.addComponent<BoxCollider>();
  ctx.frames(1);
  for (TriggerPhase p : {TriggerPhase::Enter, TriggerPhase::Stay, TriggerPhase::Exit})
    ctx.engine().raiseTrigger(volume, c, p);
  // The reward choice is stored even with no controller, while the pause does not happen.
  EXPECT_EQ(ctx.store().getInt(keys::kHangiOdul), 1);
  EXPECT_FLOAT_EQ(ctx.engine().time().timeScale, 1.0f);
  ctx.simulate(4.1);  // the timed calls run without the controller
  EXPECT_EQ(ctx.store().getInt(keys::kPara), 0);
}

TEST(FuelStationTimedCalls, AreRegisteredByName) {
  // The delayed calls are looked up by these strings, so renaming a method must keep its
  // registration in step.
  const ClassInfo& info = BenzinManager::staticClassInfo();
  EXPECT_NE(info.findOperation("GelirGiderTextSilici"), nullptr);
  EXPECT_NE(info.findOperation("ParaPanelKapat"), nullptr);
}

}  // namespace
}  // namespace fc::testing

// Objectives, the finish, the payout count-up, the next mission and the hand brake.
#include <limits>

#include <gtest/gtest.h>

#include "input/joystick.h"
#include "mission/mission_scene.h"
#include "mission/mission_table.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "progress/keys.h"

namespace fc {
namespace {

using testing::MissionScene;

// A scene started on mission m, with objectives counted as a fire would.
struct Mission : MissionScene {
  // Both keys go into the store before start(), so the scene's first frame already sees the chosen
  // mission and unlock counter.
  explicit Mission(int m, int unlocked = 0) {
    store().setInt(keys::kSeciliGorev, m);
    store().setInt(keys::kKilitliGorev, unlocked);
    start();
  }
  // The counter must rise before LevelBitir(), which judges the mission by the stored count.
  void completeObjective() {
    store().setInt(keys::kSonenAtes, store().getInt(keys::kSonenAtes) + 1);
    gm().LevelBitir();
  }
  bool finished() { return active(gm().FinishPanel); }
};

TEST(LevelBitir, EveryMissionFinishesAtItsTargetAndTiming) {
  for (int m = 0; m < missions::kMissionCount; ++m) {
    Mission s(m);
    const auto entry = *missions::mission(m);
    // One objective short of the target. The 3 s that follow are longer than the finish delay, so
    // a finish started too early would show.
    for (int i = 0; i < entry.objectives - 1; ++i) s.completeObjective();
    s.ctx.simulate(3.0);
    EXPECT_FALSE(s.finished()) << m;
    s.completeObjective();
    if (entry.finish == missions::Finish::AtOnce) {
      EXPECT_TRUE(s.finished()) << m;
    } else {
      EXPECT_FALSE(s.finished()) << m;
      // Brackets the 2 s delay: 1.95 s is still too early, and 1.95 + 0.1 = 2.05 s is past it.
      s.ctx.simulate(1.95);
      EXPECT_FALSE(s.finished()) << m;
      s.ctx.simulate(0.1);
      EXPECT_TRUE(s.finished()) << m;
    }
  }
}

TEST(LevelBitir, CountPastTheTargetNeverFinishesAgain) {
  Mission s(22);
  for (int i = 0; i < 7; ++i) s.completeObjective();
  // This call falls inside the delay of the finish already under way, so it must neither cancel
  // that finish nor start a second one.
  s.completeObjective();  // the 8th
  s.ctx.simulate(2.1);
  EXPECT_TRUE(s.finished());
  s.ctx.simulate(1.0);
  // The payout is (mission + 1) × 250, so mission 22 pays 23 × 250 = 5750; a second finish would
  // double it.
  EXPECT_EQ(s.store().getInt(keys::kPara), 23 * 250);  // paid once
  // With the panel hidden by hand, a late second finish would give itself away by showing it
  // again.
  s.gm().FinishPanel->setActive(false);
  s.ctx.simulate(3.0);
  EXPECT_FALSE(s.finished());
}

TEST(LevelBitir, MissionOutsideTheTableNeverFinishes) {
  // One index below the table, the first one past it, and the largest int, where adding 1 would
  // overflow.
  for (int m : {-1, 26, std::numeric_limits<int>::max()}) {
    Mission s(m);
    s.store().setInt(keys::kSonenAtes, 1);
    s.gm().LevelBitir();
    s.ctx.simulate(2.5);
    EXPECT_FALSE(s.finished()) << m;
  }
}

TEST(Kurtar, RescueFinishesAtOnceBeforeTheButtonIsHidden) {
  Mission s(1);
  GameManager& gm = s.gm();
  gm.KurtarmaBtn->setActive(true);
  // Called by method name, the way a widget's binding reaches it; the result tells that the method
  // was found. One rescue raises both kurtarsay and the stored objective count.
  EXPECT_TRUE(gm.call("Kurtar"));
  EXPECT_TRUE(s.finished());
  EXPECT_FALSE(MissionScene::active(gm.KurtarmaBtn));
  EXPECT_EQ(gm.kurtarsay, 1);
  EXPECT_EQ(s.store().getInt(keys::kSonenAtes), 1);
  // Rescue clip, then the finish clip, on the one source.
  const auto& shots = gm.SesKaynagi->oneShots();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0], s.effectClips[2]);
  EXPECT_EQ(shots[1], s.effectClips[1]);
}

TEST(Finish, EndsTheWaterPhaseAndShowsThePanel) {
  Mission s(1);
  GameManager& gm = s.gm();
  // Puts the scene in the middle of the water phase, with the stick turned and a reward pending,
  // so each reset checked below has something to undo.
  gm.SuPanel->setActive(true);
  gm.FpsKameraKonum->setActive(true);
  for (const auto& item : gm.SurusKapat) item->setActive(false);
  gm.WaterButtonDown();
  s.joystick()->xRotation = -20.0f;
  s.joystick()->yRotation = 70.0f;
  s.store().setInt(keys::kHangiOdul, 1);
  const int bannersBefore = s.adsSdk().bannerLoads;

  gm.LevelSonuKapatici();
  EXPECT_EQ(s.joystick()->xRotation, 0.0f);
  EXPECT_EQ(s.joystick()->yRotation, 0.0f);
  // For unit quaternions the dot product is the cosine of half the angle between them, so 1 means
  // the camera is back at no rotation.
  EXPECT_NEAR(glm::dot(s.joystick()->Kamera->localRotation(), Quat{1, 0, 0, 0}), 1.0f, 1e-6f);
  EXPECT_FALSE(gm.SuAktif);
  EXPECT_FALSE(MissionScene::active(gm.WaterPS));
  EXPECT_FALSE(MissionScene::active(gm.SuPanel));
  EXPECT_FALSE(MissionScene::active(gm.FpsKameraKonum));
  // All three entries were switched off above; the finish brings back the one at index 2 and
  // leaves the other two for NextLevel().
  EXPECT_EQ(MissionScene::activeIndices(gm.SurusKapat), std::vector<int>{2});
  EXPECT_TRUE(s.finished());
  EXPECT_EQ(s.store().getInt(keys::kHangiOdul), 0);
  EXPECT_EQ(s.adsSdk().bannerLoads, bannersBefore + 1);
  EXPECT_TRUE(MissionScene::active(gm.NextBtn));
}

struct UnlockCase {
  int mission;
  int unlockedBefore;
  int unlockedAfter;
};

TEST(Finish, UnlockCounterAdvancesOnlyFromTheFrontierAndStopsAt24) {
  // Each row is mission, counter before, counter after. A replay of 5 with 10 unlocked changes
  // nothing. Finishing 12 with 10 unlocked adds one and gives 11, not 13. At 24 the counter stays
  // put.
  const std::vector<UnlockCase> cases = {{10, 10, 11}, {5, 10, 10}, {24, 24, 24}, {12, 10, 11}, {0, 0, 1}};
  for (const auto& c : cases) {
    Mission s(c.mission, c.unlockedBefore);
    s.gm().LevelSonuKapatici();
    EXPECT_EQ(s.store().getInt(keys::kKilitliGorev), c.unlockedAfter) << c.mission << "/" << c.unlockedBefore;
  }
}

TEST(Finish, NegativeUnlockCounterCountsAsZeroWithOneError) {
  // Written by another tool: mission 0 finished opens mission 1 as from 0.
  for (const int before : {-1, -7, std::numeric_limits<int32_t>::min()}) {
    // A plain increment would turn -1 into 0 and leave mission 1 locked. Counting from zero gives
    // 1 for each of the negative values, and the bad value is logged once.
    Mission s(0, before);
    s.gm().LevelSonuKapatici();
    EXPECT_EQ(s.store().getInt(keys::kKilitliGorev), 1) << before;
    EXPECT_EQ(s.ctx.log().errorCount(), 1u) << before;
  }
}

TEST(Finish, TutorialHidesNextAndPays250) {
  MissionScene s;
  // The tutorial flag and mission 25 must be stored before start(), as the other selections are.
  s.store().setInt(keys::kTutoAktif, 1);
  s.store().setInt(keys::kSeciliGorev, 25);
  s.store().setInt(keys::kKilitliGorev, 3);
  s.start();
  s.store().setInt(keys::kSonenAtes, 1);
  s.gm().LevelBitir();
  s.ctx.simulate(2.05);
  EXPECT_TRUE(MissionScene::active(s.gm().FinishPanel));
  EXPECT_FALSE(MissionScene::active(s.gm().NextBtn));
  EXPECT_EQ(s.store().getInt(keys::kSeciliGorev), 0);
  EXPECT_EQ(s.store().getInt(keys::kKilitliGorev), 3);
  s.ctx.simulate(1.0);
  // The tutorial pays a flat 250; the usual (mission + 1) × 250 would give 6500 for mission 25.
  // The finish also moves the selection to 0 and leaves the unlock counter at 3.
  EXPECT_EQ(s.store().getInt(keys::kPara), 250);
  EXPECT_EQ(s.store().getInt(keys::kUcretTam), 250);
}

TEST(ParaYazdir, MissionZeroCountsUpInTensOver25Frames) {
  Mission s(0);
  s.store().setInt(keys::kPara, 4750);
  GameManager& gm = s.gm();
  gm.LevelSonuKapatici();
  EXPECT_EQ(gm.FParaText->text, "");
  EXPECT_EQ(gm.TParatext->text, "4,750");
  // The 0.8 s wait: wallet untouched until it has passed.
  while (s.store().getInt(keys::kUcretTam) == 0) {
    EXPECT_EQ(s.store().getInt(keys::kPara), 4750);
    s.ctx.frames(1);
    ASSERT_LT(s.engine().time().time, 1.0);
  }
  // The small slack covers rounding in the summed frame times.
  EXPECT_GE(s.engine().time().time, 0.8 - 1e-6);
  EXPECT_EQ(s.store().getInt(keys::kPara), 5000);
  EXPECT_EQ(s.store().getInt(keys::kUcretTam), 250);
  // 250 in steps of 10 takes 25 frames. The total is read before each frame, so it must hold
  // "4,750" until the last step and change to "5,000" only with it, although the wallet was
  // credited at the start.
  for (int step = 1; step <= 25; ++step) {
    EXPECT_EQ(gm.TParatext->text, "4,750") << step;
    s.ctx.frames(1);
    EXPECT_EQ(gm.FParaText->text, "+ " + std::to_string(10 * step)) << step;
  }
  EXPECT_EQ(gm.TParatext->text, "5,000");
  EXPECT_EQ(gm.countedMoney(), 250);
  // Further frames must not carry the count past the payout.
  s.ctx.frames(5);
  EXPECT_EQ(gm.FParaText->text, "+ 250");
}

TEST(ParaYazdir, StepFollowsTheTimeScaleRoundedHalfToEven) {
  // 10 × 0.25 = 2.5 rounds to 2, 10 × 0.35 = 3.5 rounds to 4, 10 × 2 = 20.
  for (const auto& [scale, step] : std::vector<std::pair<float, int>>{{0.25f, 2}, {0.35f, 4}, {2.0f, 20}}) {
    Mission s(0);
    s.gm().LevelSonuKapatici();
    // 0.85 s is just past the 0.8 s wait, so the count has begun but is still far enough below 250
    // for a step of 20 to fit.
    s.ctx.simulate(0.85);
    s.engine().setTimeScale(scale);
    const int before = s.gm().countedMoney();
    s.ctx.frames(1);
    EXPECT_EQ(s.gm().countedMoney() - before, step) << scale;
  }
}

TEST(ParaYazdir, HiddenPanelStillCreditsTheWallet) {
  Mission s(3);
  s.gm().LevelSonuKapatici();
  s.gm().FinishPanel->setActive(false);
  s.ctx.simulate(1.5);
  // Mission 3 pays 4 × 250 = 1000. The wallet is credited even though the hidden panel's texts
  // keep their values from the finish.
  EXPECT_EQ(s.store().getInt(keys::kPara), 1000);
  EXPECT_EQ(s.gm().FParaText->text, "");
  EXPECT_EQ(s.gm().TParatext->text, "0");
}

TEST(ParaYazdir, WalletSaturatesAtTheLargest32BitValue) {
  Mission s(24);
  // Mission 24 pays 25 × 250 = 6250, but only 100 fits below the 32-bit limit. The wallet stops at
  // the maximum instead of wrapping negative, while kUcretTam keeps the full payout.
  s.store().setInt(keys::kPara, std::numeric_limits<int32_t>::max() - 100);
  s.gm().LevelSonuKapatici();
  s.ctx.simulate(1.0);
  EXPECT_EQ(s.store().getInt(keys::kPara), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(s.store().getInt(keys::kUcretTam), 6250);
}

TEST(ParaYazdir, NextMissionWithinTheWaitStillPaysTheFinishedOne) {
  Mission s(4);
  s.gm().LevelSonuKapatici();
  s.ctx.simulate(0.3);
  s.gm().NextLevel();  // mission 5 begins before the payout is computed
  EXPECT_EQ(s.store().getInt(keys::kSeciliGorev), 5);
  s.ctx.simulate(1.5);
  // Mission 4 pays 5 × 250 = 1250. Reading the selection after the wait would pay 1500 for mission
  // 5, so the payout must stay tied to the mission that was finished.
  EXPECT_EQ(s.store().getInt(keys::kUcretTam), 1250);
  EXPECT_EQ(s.store().getInt(keys::kPara), 1250);
}

TEST(NextLevel, GoesOnInTheSameSceneAndRestoresDriving) {
  Mission s(22);
  GameManager& gm = s.gm();
  // The hand brake freezes the body and stops the engine; NextLevel() has to undo both or the
  // vehicle could not drive on.
  gm.ElFreni();
  auto* body = gm.Araclar[0]->getComponent<Rigidbody>();
  auto* controller = gm.Araclar[0]->getComponent<VehicleController>();
  EXPECT_EQ(body->constraints, Constraints::FreezeAll);
  EXPECT_FALSE(controller->engineRunning());

  // Leaves driving controls, map, dashboard, siren sound and counters in the state of a finished
  // mission, so each restoration below is a real change.
  for (const auto& item : gm.SurusKapat) item->setActive(false);
  gm.MapCanvasAk->setActive(false);
  gm.SurusControlPanel->getComponent<DashboardDisplay>()->setEnabled(false);
  gm.SesKaynagi->clip = s.sirenClip;
  gm.SesKaynagi->play();
  gm.kurtarsay = 2;
  s.store().setInt(keys::kSonenAtes, 7);

  EXPECT_TRUE(gm.call("NextLevel"));
  EXPECT_EQ(body->constraints, Constraints::None);
  EXPECT_TRUE(controller->engineRunning());
  EXPECT_EQ(s.store().getInt(keys::kSeciliGorev), 23);
  EXPECT_EQ(MissionScene::activeIndices(gm.SurusKapat), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(MissionScene::active(gm.MapCanvasAk));
  EXPECT_TRUE(gm.SurusControlPanel->getComponent<DashboardDisplay>()->enabled());
  EXPECT_EQ(s.store().getInt(keys::kSonenAtes), 0);
  EXPECT_EQ(gm.kurtarsay, 0);
  EXPECT_EQ(MissionScene::activeIndices(gm.Gorevler), std::vector<int>{23});
  EXPECT_EQ(s.navigation()->destination(), 23);
  EXPECT_FALSE(gm.SesKaynagi->isPlaying());
  // One second is longer than the delay before a reload, so finding the same GameManager shows
  // that none was scheduled.
  s.ctx.simulate(1.0);
  EXPECT_EQ(s.engine().findObjectOfType<GameManager>(), &gm);  // no reload
}

TEST(NextLevel, AfterMission23PicksARandomMissionAndReloads) {
  for (int from : {23, 24}) {
    Mission s(from);
    // Kept only to compare addresses; once the scene has reloaded it must not be dereferenced.
    GameManager* before = &s.gm();
    s.gm().NextLevel();
    const int picked = s.store().getInt(keys::kSeciliGorev);
    EXPECT_GE(picked, 0);
    // The pick covers missions 0 to 23, so 24 and 25 cannot come up.
    EXPECT_LT(picked, 24);
    EXPECT_EQ(MissionScene::activeIndices(s.gm().Gorevler), std::vector<int>{picked});
    // The reload comes between 0.65 and 0.75 s after NextLevel(): the old GameManager is still
    // there at the first time.
    s.ctx.simulate(0.65);
    EXPECT_EQ(s.engine().findObjectOfType<GameManager>(), before);
    s.ctx.simulate(0.1);
    // A newly loaded GameManager runs its start on the following frame, and only then are the
    // mission roots set.
    s.ctx.frames(1);
    // The reloaded scene activates the same random mission.
    EXPECT_EQ(s.store().getInt(keys::kSeciliGorev), picked);
    EXPECT_EQ(MissionScene::activeIndices(s.gm().Gorevler), std::vector<int>{picked});
  }
}

TEST(ElFreni, BadVehicleIndexIsSkippedWithOneErrorLine) {
  Mission s(0);
  // The scene has four vehicles, so 9 is past the end. Both ElFreni() and NextLevel() look the
  // vehicle up, yet together they log a single line, and no vehicle is left frozen.
  s.store().setInt(keys::kSeciliArac, 9);
  s.gm().ElFreni();
  s.gm().NextLevel();
  EXPECT_EQ(s.log().count("SeciliArac = 9 lies outside its array; skipped", Log::Level::Error), 1u);
  for (const auto& v : s.gm().Araclar) EXPECT_EQ(v->getComponent<Rigidbody>()->constraints, Constraints::None);
}

}  // namespace
}  // namespace fc

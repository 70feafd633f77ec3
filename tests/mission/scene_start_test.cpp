// Scene start, mission activation and the small widget operations.
#include <gtest/gtest.h>

#include "input/joystick.h"
#include "mission/mission_scene.h"
#include "mission/mission_table.h"
#include "platform/navigation.h"
#include "platform/vehicle.h"
#include "progress/keys.h"

namespace fc {
namespace {

using testing::MissionScene;
using testing::MissionSceneOptions;

TEST(SceneStart, FreshStoreShowsVehicleZeroSlotZeroAndMissionZero) {
  MissionScene s;
  // Time is frozen and a stale count is stored before the start, so the checks for 1 and 0 below
  // pass only if the start itself resets both.
  s.engine().setTimeScale(0.0f);
  s.store().setInt(keys::kSonenAtes, 3);
  s.start();
  GameManager& gm = s.gm();
  EXPECT_EQ(s.engine().time().timeScale, 1.0f);
  EXPECT_EQ(s.store().getInt(keys::kSonenAtes), 0);
  EXPECT_FALSE(MissionScene::active(gm.SuPanel));
  EXPECT_EQ(MissionScene::activeIndices(gm.Araclar), std::vector<int>{0});
  for (int c = 0; c < 5; ++c) EXPECT_EQ(MissionScene::activeIndices(s.parts(c)), std::vector<int>{0}) << c;
  for (const auto& label : gm.Plaka) EXPECT_EQ(label->text, "");
  EXPECT_EQ(MissionScene::activeIndices(gm.Gorevler), std::vector<int>{0});
  EXPECT_EQ(MissionScene::activeIndices(gm.GCamKonumlar), std::vector<int>{0});
  // Mission 0 is not on the platform list, so neither platform control may show.
  EXPECT_TRUE(MissionScene::activeIndices(gm.PlatformKontrol).empty());
  EXPECT_FALSE(MissionScene::active(gm.TutoPanel));
  EXPECT_EQ(s.navigation()->destination(), 0);
  EXPECT_TRUE(gm.targeticon->enabled());
  EXPECT_EQ(gm.Atesinfo->fillAmount(), 0.0f);
  EXPECT_EQ(s.log().errorCount(), 0u);
}

TEST(SceneStart, StoredSelectionPicksVehiclePartsPlateAndMission) {
  MissionScene s;
  s.store().setInt(keys::kSeciliArac, 3);
  s.store().setInt(keys::kSeciliGorev, 7);
  // These are the highest indices that must still be accepted. The bad-index cases further down
  // use 24, 32, 36 and 28, each one past a value here.
  const std::array<int, 5> slots = {23, 31, 35, 19, 27};  // the last slot of each part array
  for (int c = 0; c < 5; ++c) s.store().setInt(keys::kFittedSlotKey[c], slots[c]);
  s.store().setString(keys::kPlaka, "34 FC 112");
  s.start();
  GameManager& gm = s.gm();
  EXPECT_EQ(MissionScene::activeIndices(gm.Araclar), std::vector<int>{3});
  for (int c = 0; c < 5; ++c) EXPECT_EQ(MissionScene::activeIndices(s.parts(c)), std::vector<int>{slots[c]});
  for (const auto& label : gm.Plaka) EXPECT_EQ(label->text, "34 FC 112");
  EXPECT_EQ(MissionScene::activeIndices(gm.Gorevler), std::vector<int>{7});
  EXPECT_EQ(s.navigation()->destination(), 7);
  // The nozzle camera stands on the mission's anchor, with its rotation.
  const Transform& cam = gm.FpsKameraKonum->transform();
  const Transform& anchor = gm.GCamKonumlar[7]->transform();
  EXPECT_NEAR(glm::distance(cam.position(), MissionScene::anchorPosition(7)), 0.0f, 1e-4f);
  // The dot product of two unit quaternions is 1 when they are equal, so this compares the
  // rotations without demanding bit-exact components.
  EXPECT_NEAR(glm::dot(cam.rotation(), anchor.rotation()), 1.0f, 1e-5f);
  // Mission 7 is on the platform list, so both platform controls come on.
  EXPECT_EQ(MissionScene::activeIndices(gm.PlatformKontrol), (std::vector<int>{0, 1}));
}

TEST(SceneStart, TutorialShowsPanelAndHidesPlatformControls) {
  MissionScene s;
  s.store().setInt(keys::kTutoAktif, 1);
  // 25 is the last mission index the scene accepts, since 26 is rejected in the bad-index cases.
  // It is not on the platform list.
  s.store().setInt(keys::kSeciliGorev, 25);
  s.start();
  EXPECT_TRUE(MissionScene::active(s.gm().TutoPanel));
  EXPECT_EQ(MissionScene::activeIndices(s.gm().Gorevler), std::vector<int>{25});
  EXPECT_TRUE(MissionScene::activeIndices(s.gm().PlatformKontrol).empty());
}

TEST(SceneStart, PlatformControlsFollowTheMissionList) {
  MissionScene s;
  s.start();
  // The list is written out here rather than taken from the mission table, so the table's own
  // isPlatformMission is checked against it too.
  const std::vector<int> platform = {1, 4, 7, 8, 11, 12, 14, 15, 17, 19, 20, 22, 23, 24};
  // The range runs past both ends of the mission array: -1, 26 and 27 name no mission and must
  // leave the controls hidden. Going through it in one scene also proves that the controls are
  // hidden again, for instance when mission 2 follows mission 1.
  for (int m = -1; m <= 27; ++m) {
    s.store().setInt(keys::kSeciliGorev, m);
    // GorevAc reads the selected mission from the store on each call, so no new scene start is
    // needed.
    s.gm().GorevAc();
    const bool expected = std::find(platform.begin(), platform.end(), m) != platform.end();
    EXPECT_EQ(!MissionScene::activeIndices(s.gm().PlatformKontrol).empty(), expected) << "mission " << m;
    EXPECT_EQ(missions::isPlatformMission(m), expected) << m;
  }
}

TEST(SceneStart, ActivatingTwiceLeavesOneMissionLiveAndFireGaugeEmpty) {
  MissionScene s;
  s.store().setInt(keys::kSeciliGorev, 5);
  s.start();
  // The start has already activated mission 5 and emptied the gauge. Filling it again shows that
  // the second activation empties it by itself.
  s.gm().Atesinfo->setFillAmount(0.75f);
  s.gm().GorevAc();
  EXPECT_EQ(MissionScene::activeIndices(s.gm().Gorevler), std::vector<int>{5});
  EXPECT_EQ(MissionScene::activeIndices(s.gm().GCamKonumlar), std::vector<int>{5});
  EXPECT_EQ(s.gm().Atesinfo->fillAmount(), 0.0f);
}

// A damaged store must not make the scene read or write outside an array.
struct BadIndexCase {
  std::string_view key;
  int value;
};
// Each case builds its own scene, so an error logged for one bad key cannot count towards another.
class SceneStartBadIndex : public ::testing::TestWithParam<BadIndexCase> {};

TEST_P(SceneStartBadIndex, SkipsTheAccessAndLogsKeyAndValue) {
  MissionScene s;
  s.store().setInt(GetParam().key, GetParam().value);
  s.start();
  s.ctx.frames(3);  // the per-frame step reads the same keys again
  // The text has to match the logged message exactly, key and value included, because the log is
  // searched for this whole string.
  const std::string expected =
      std::string(GetParam().key) + " = " + std::to_string(GetParam().value) + " lies outside its array; skipped";
  // Exactly one entry after the start and three more frames means that a bad value is reported
  // once, not on each read.
  EXPECT_EQ(s.log().count(expected, Log::Level::Error), 1u);
  // The total is also one, so the bad key caused no second, different error.
  EXPECT_EQ(s.log().errorCount(), 1u);
  // Play goes on: the rest of the scene start ran.
  EXPECT_EQ(s.store().getInt(keys::kSonenAtes), 0);
  for (const auto& label : s.gm().Plaka) EXPECT_EQ(label->text, "");
}

// The cases take indices just past an array's end, such as 4 for the four vehicles, and negative
// ones. The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
// an int.
INSTANTIATE_TEST_SUITE_P(Keys, SceneStartBadIndex,
                         ::testing::Values(BadIndexCase{keys::kSeciliArac, 4}, BadIndexCase{keys::kSeciliArac, -1},
                                           BadIndexCase{keys::kSeciliGorev, 26},
                                           BadIndexCase{keys::kSeciliGorev, -2147483647 - 1},
                                           BadIndexCase{keys::kGecerliEgzoz, 24},
                                           BadIndexCase{keys::kGecerliKoruma, 32},
                                           BadIndexCase{keys::kGecerliGuneslik, 36},
                                           BadIndexCase{keys::kGecerliAksesuar, -5},
                                           BadIndexCase{keys::kGecerliSiren, 28}));

TEST(SceneStart, AbsentControllersAreSkipped) {
  MissionScene s(MissionSceneOptions{false, false, false});
  s.start();
  GameManager& gm = s.gm();
  EXPECT_EQ(MissionScene::activeIndices(gm.Gorevler), std::vector<int>{0});
  // Through the finish (banner, joystick reset) and the empty tank (banner).
  s.store().setInt(keys::kSonenAtes, 1);
  s.store().setInt(keys::kSeciliGorev, 1);
  gm.LevelBitir();
  EXPECT_TRUE(MissionScene::active(gm.FinishPanel));
  // So little fuel is left that a single frame of use empties the tank and brings up the panel.
  gm.BenzinCircle->setFillAmount(0.000005f);
  gm.BenzinAzalt(true);
  s.ctx.frames(1);
  EXPECT_TRUE(MissionScene::active(gm.BenzinOverPanel));
  EXPECT_EQ(s.log().errorCount(), 0u);
}

TEST(WidgetOperations, ParaGuncelleWritesTheWalletWithSeparators) {
  MissionScene s;
  s.start();
  // The amount is stored after the start, so the label can only be right if ParaGuncelle reads the
  // store when it is called.
  s.store().setInt(keys::kPara, 1234567);
  s.gm().ParaGuncelle(s.gm().ParaText);
  EXPECT_EQ(s.gm().ParaText->text, "1,234,567");
  // The label to write is the argument, so the same operation called by name fills a different
  // text.
  EXPECT_TRUE(s.gm().call("ParaGuncelle", Value{s.gm().GiderText}));
  EXPECT_EQ(s.gm().GiderText->text, "1,234,567");
}

TEST(WidgetOperations, KontrolcuSecMapsButtonsToPackageLayouts) {
  MissionScene s;
  s.start();
  auto& controls = *s.engine().service<DrivingControls>();
  // The order matters: buttons 3 and -1 are expected to leave the layout alone, which shows only
  // because button 2 has just set Tilt. Button 0 comes last to prove that a valid choice still
  // works after the ignored ones.
  const std::vector<std::pair<int, DrivingControlLayout>> cases = {
      {1, DrivingControlLayout::SteeringWheel}, {2, DrivingControlLayout::Tilt},
      {3, DrivingControlLayout::Tilt},  // ignored: stays as the last choice
      {-1, DrivingControlLayout::Tilt}, {0, DrivingControlLayout::TouchButtons}};
  for (const auto& [button, layout] : cases) {
    s.gm().KontrolcuSec(button);
    EXPECT_EQ(controls.layout(), layout) << button;
  }
}

TEST(WidgetOperations, ResetGonderWaitsForRunningTime) {
  MissionScene s;
  s.start();
  s.gm().ZamanDur(0);
  EXPECT_TRUE(s.gm().call("ResetGonder"));
  // Five simulated seconds are far more than the reload's delay, yet nothing may happen while the
  // time scale is 0.
  s.ctx.simulate(5.0);
  EXPECT_EQ(s.engine().time().timeScale, 0.0f);
  s.store().setInt(keys::kSonenAtes, 9);  // a reload writes 0 again
  s.gm().ZamanDur(1);
  // The delay is about one second of running time. After 0.95 s the 9 must still be there; the
  // next 0.1 s brings the total to 1.05 s, and one further frame lets the reload finish.
  s.ctx.simulate(0.95);
  EXPECT_EQ(s.store().getInt(keys::kSonenAtes), 9);
  s.ctx.simulate(0.1);
  s.ctx.frames(1);
  EXPECT_EQ(s.engine().activeSceneIndex(), 1);
  EXPECT_EQ(s.store().getInt(keys::kSonenAtes), 0);
}

TEST(WidgetOperations, SahneGonderLoadsTheGarage) {
  MissionScene s;
  s.start();
  EXPECT_TRUE(s.gm().call("SahneGonder", Value{0}));
  s.ctx.frames(1);
  EXPECT_EQ(s.engine().activeSceneIndex(), 0);
  // The mission scene's GameManager is gone once the garage is loaded, so nothing after this point
  // may use s.gm().
  EXPECT_EQ(s.engine().findObjectOfType<GameManager>(), nullptr);
}

}  // namespace
}  // namespace fc

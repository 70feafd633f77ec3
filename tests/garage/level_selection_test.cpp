// Lock overlays, mission and tutorial start, the loading screen and its bar.
#include <limits>

#include <gtest/gtest.h>

#include "garage/load_manager.h"
#include "garage_scene_fixture.h"

namespace fc::testing {
namespace {

// Covers the way from the garage into a mission: the unlock counter decides which overlays hide
// and which missions start. A start stores the mission and the tutorial flag, then queues a timed
// call; after 0.1 s that call shows the loading screen and stores the target scene. The background
// load then replaces the garage. The tests step frames by hand to look at the state on both sides
// of the delay, and the last one drives the separate loader, which takes its scene from the same
// stored key.
class LevelSelection : public GarageFixture {};

class LockOverlays : public GarageFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LockOverlays, HidesTheOverlaysOfUnlockedMissionsOnly) {
  const int unlocked = GetParam();
  store().setInt(keys::kKilitliGorev, unlocked);
  openGarage();
  // Overlay k stays visible when k >= unlocked. With a counter of 5, overlays 0 to 4 are hidden
  // and 5 to 23 remain.
  for (int k = 0; k < 24; ++k) EXPECT_EQ(scene.locks[static_cast<size_t>(k)]->activeSelf(), k >= unlocked) << k;
  EXPECT_EQ(log().errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Counts, LockOverlays, ::testing::Values(0, 1, 5, 24));

TEST_F(LevelSelection, UnlockCounterBeyondTheOverlaysIsCutWithOneError) {
  // There are 24 overlays, so a counter of 30 would run 6 past the end of the list. All 24 are
  // hidden and the excess is reported once, not once per missing overlay.
  store().setInt(keys::kKilitliGorev, 30);
  openGarage();
  for (GameObject* lock : scene.locks) EXPECT_FALSE(lock->activeSelf());
  EXPECT_EQ(log().errorCount(), 1u);
}

class NegativeUnlockCounter : public GarageFixture, public ::testing::WithParamInterface<int> {};

// A negative counter (another tool wrote it) counts as 0: mission 0 starts,
// mission 1 stays locked, and one error line says so; the counter reads 0.
TEST_P(NegativeUnlockCounter, CountsAsZeroWithOneError) {
  store().setInt(keys::kKilitliGorev, GetParam());
  openGarage();
  for (GameObject* lock : scene.locks) EXPECT_TRUE(lock->activeSelf());
  EXPECT_EQ(log().errorCount(), 1u);
  EXPECT_EQ(store().getInt(keys::kKilitliGorev), 0);
  gm().Levelci(1);
  EXPECT_EQ(log().count("Level Kilitli"), 1u);
  gm().Levelci(0);
  EXPECT_EQ(store().getInt(keys::kSeciliGorev), 0);
  // 0.2 s is past the 0.1 s delay, so the loading screen must be up.
  ctx.simulate(0.2);
  EXPECT_TRUE(scene.loadPanel->activeSelf());
  // Still the one error from the start: using the corrected counter afterwards reports nothing
  // more.
  EXPECT_EQ(log().errorCount(), 1u);
}

// The smallest 32-bit integer is included because it has no positive counterpart, so code that
// negates the counter would overflow.
INSTANTIATE_TEST_SUITE_P(Values, NegativeUnlockCounter, ::testing::Values(-1, -24, std::numeric_limits<int32_t>::min()));

TEST_F(LevelSelection, LockedMissionChangesNothing) {
  openGarage();
  // A value unlike the requested mission shows that a refused start leaves the earlier choice
  // alone.
  store().setInt(keys::kSeciliGorev, 7);
  gm().Levelci(1);
  EXPECT_EQ(log().count("Level Kilitli"), 1u);
  EXPECT_EQ(store().getInt(keys::kSeciliGorev), 7);
  // No timed call may be queued either, or the loading screen would still open later. The half
  // second below confirms it.
  EXPECT_EQ(ctx.engine().pendingInvokeCount(), 0u);
  ctx.simulate(0.5);
  EXPECT_FALSE(scene.loadPanel->activeSelf());
  EXPECT_EQ(store().getInt(keys::kGidilicekSahne), 0);
}

TEST_F(LevelSelection, UnlockedMissionLoadsAfterATenthOfASecond) {
  store().setInt(keys::kKilitliGorev, 24);
  // The flag starts at 1 so that clearing it by a normal mission start can be seen.
  store().setInt(keys::kTutoAktif, 1);
  openGarage();
  // Mission 24 is open with a counter of 24, just as mission 0 is with a counter of 0. A mission
  // number equal to the counter may start; one above it is locked.
  ASSERT_TRUE(gm().call("Levelci", 24));
  EXPECT_EQ(store().getInt(keys::kSeciliGorev), 24);
  EXPECT_EQ(store().getInt(keys::kTutoAktif), 0);
  ctx.frames(3);  // 0.05 s
  EXPECT_FALSE(scene.loadPanel->activeSelf());
  EXPECT_EQ(store().getInt(keys::kGidilicekSahne), 0);
  // Seven frames in all make about 0.117 s, just over the delay.
  ctx.frames(4);  // past 0.1 s
  EXPECT_TRUE(scene.loadPanel->activeSelf());
  EXPECT_EQ(store().getInt(keys::kGidilicekSahne), 1);
}

TEST_F(LevelSelection, TutorialStartsWhateverIsUnlocked) {
  openGarage();
  gm().TutorialGonder();
  // The tutorial is stored as mission 25 with its flag at 1. The counter is still 0 here, so the
  // lock check does not apply to it.
  EXPECT_EQ(store().getInt(keys::kSeciliGorev), 25);
  EXPECT_EQ(store().getInt(keys::kTutoAktif), 1);
  ctx.simulate(0.12);
  EXPECT_TRUE(scene.loadPanel->activeSelf());
  EXPECT_EQ(store().getInt(keys::kGidilicekSahne), 1);
}

TEST_F(LevelSelection, TimedCallStandsStillWhilePaused) {
  openGarage();
  gm().Levelci(0);
  // Paused only after opening, because the start sets the scale back to 1. The delay counts scaled
  // time, so a whole second of frames does not bring it to its end.
  ctx.engine().setTimeScale(0.0f);
  ctx.simulate(1.0);
  EXPECT_FALSE(scene.loadPanel->activeSelf());
}

TEST_F(LevelSelection, MissionSceneReplacesTheGarageOnceLoaded) {
  openGarage();
  gm().Levelci(0);
  // Long enough for both the 0.1 s delay and the background load that follows it.
  ctx.simulate(2.0);
  EXPECT_EQ(ctx.engine().activeSceneIndex(), 1);
  EXPECT_NE(ctx.engine().findObject("MissionScene"), nullptr);
  EXPECT_EQ(ctx.engine().findObject("GarageManager"), nullptr);
}

// A slow background load, so the bar can be watched.
class SlowLoad : public GarageFixture {
 protected:
  // Static because its result is passed to the base constructor, before this object's own parts
  // exist.
  static EngineSettings slow() {
    EngineSettings s = defaultEngineSettings();
    s.backgroundLoadFrames = 1000;
    return s;
  }
  SlowLoad() : GarageFixture(slow()) {}
};

TEST_F(SlowLoad, BarGrowsByFiveThousandthsPerFrameFromItsSceneFill) {
  openGarage();
  // A fill other than zero shows that the bar grows from the value set in the scene and is not
  // reset.
  scene.loadBar->setFillAmount(0.25f);
  gm().SahneGonder();
  const float before = scene.loadBar->fillAmount();
  ctx.frames(10);
  EXPECT_NEAR(scene.loadBar->fillAmount() - before, 0.05f, 1e-4f);
  // 410 frames at 0.005 would bring 0.25 to 2.3, so the fill is held at 1. A full bar does not
  // mean the load is done: scene 0 is still active.
  ctx.frames(400);
  EXPECT_FLOAT_EQ(scene.loadBar->fillAmount(), 1.0f);
  EXPECT_EQ(ctx.engine().activeSceneIndex(), 0);
}

TEST_F(LevelSelection, LoaderLoadsTheSceneTheGarageStored) {
  store().setInt(keys::kGidilicekSahne, 1);
  ctx.object("Loader").addComponent<LoadManager>();
  // One frame lets the loader start its load; no scene is active yet, hence -1. The load finishes
  // in the background frames that follow, and the loader's object goes away with the switch.
  ctx.frames(1);
  EXPECT_EQ(ctx.engine().activeSceneIndex(), -1);
  ctx.frames(ctx.engine().settings().backgroundLoadFrames + 1);
  EXPECT_EQ(ctx.engine().activeSceneIndex(), 1);
  EXPECT_EQ(ctx.engine().findObject("Loader"), nullptr);
}

}  // namespace
}  // namespace fc::testing

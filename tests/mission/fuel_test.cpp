// The fuel gauge: per-frame drain, low-fuel colour, the empty tank and refuelling.
#include <gtest/gtest.h>

#include "mission/mission_scene.h"
#include "progress/keys.h"

namespace fc {
namespace {

using testing::MissionScene;

struct Fuel : MissionScene {
  // Each test begins one frame into the scene, with a full gauge and the throttle not held.
  Fuel() { start(); }
  Image& gauge() { return *gm().BenzinCircle; }
  bool panel() { return active(gm().BenzinOverPanel); }
};

// A drain of 0.00001 per frame would take 80000 frames to reach 0.2 and 100000 to reach zero in
// exact arithmetic. The expected frames differ because float rounding adds up, so they also pin
// the order and precision of the subtraction.
TEST(Fuel, FromFullTurnsRedOnFrame79899AndEmptiesOnFrame99902) {
  Fuel s;
  s.gm().BenzinAzalt(true);
  int redFrame = 0, emptyFrame = 0;
  for (int frame = 1; frame <= 100000 && emptyFrame == 0; ++frame) {
    s.ctx.frames(1);
    if (redFrame == 0 && s.gauge().color == colors::kRed) redFrame = frame;
    if (s.gauge().fillAmount() == 0.0f) emptyFrame = frame;
  }
  EXPECT_EQ(redFrame, 79899);
  EXPECT_EQ(emptyFrame, 99902);
  EXPECT_TRUE(s.panel());
  EXPECT_EQ(s.engine().time().timeScale, 0.0f);
  EXPECT_EQ(s.store().getInt(keys::kHangiOdul), 1);
}

TEST(Fuel, DrainsOnlyWhileTheThrottleIsHeld) {
  Fuel s;
  s.gm().BenzinAzalt(true);
  s.ctx.frames(10);
  const float held = s.gauge().fillAmount();
  // Ten frames take 10 × 0.00001, leaving 0.9999.
  EXPECT_NEAR(held, 1.0f - 10 * 0.00001f, 1e-6f);
  s.gm().BenzinAzalt(false);
  s.ctx.frames(10);
  EXPECT_EQ(s.gauge().fillAmount(), held);
  EXPECT_EQ(s.gauge().color, colors::kGreen);
}

TEST(Fuel, DrainGoesOnWhilePaused) {
  Fuel s;
  // The drain counts frames and not game time, so a time scale of 0 does not stop it.
  s.gm().ZamanDur(0);
  s.gm().BenzinAzalt(true);
  s.ctx.frames(5);
  EXPECT_LT(s.gauge().fillAmount(), 1.0f);
}

TEST(Fuel, EmptyTankActionsRunOnceNotEveryFrame) {
  Fuel s;
  s.gauge().setFillAmount(0.000004f);  // less than one drain step
  s.gm().BenzinAzalt(true);
  const int bannersBefore = s.adsSdk().bannerLoads;
  s.ctx.frames(1);
  // 0.000004 minus 0.00001 would be negative; the gauge must stop at exactly zero.
  EXPECT_EQ(s.gauge().fillAmount(), 0.0f);
  EXPECT_TRUE(s.panel());
  EXPECT_EQ(s.engine().time().timeScale, 0.0f);
  EXPECT_EQ(s.store().getInt(keys::kHangiOdul), 1);
  EXPECT_EQ(s.adsSdk().bannerLoads, bannersBefore + 1);
  // Still held: nothing repeats, so the requested banner can show.
  s.store().setInt(keys::kHangiOdul, 7);
  // Changing the reward key and hiding the panel makes any repeat visible: it would write 1 again
  // or reopen the panel.
  s.gm().BenzinOverPanel->setActive(false);
  s.ctx.frames(30);
  EXPECT_EQ(s.adsSdk().bannerLoads, bannersBefore + 1);
  EXPECT_EQ(s.store().getInt(keys::kHangiOdul), 7);
  EXPECT_FALSE(s.panel());
}

TEST(Fuel, ThrottleOnEmptyTankShowsPanelAndPausesAtOnce) {
  Fuel s;
  s.gauge().setFillAmount(0.0f);
  EXPECT_TRUE(s.gm().call("BenzinAzalt", Value{true}));
  // No frame has run since the call, so the panel and the pause come from BenzinAzalt() itself.
  EXPECT_TRUE(s.panel());
  EXPECT_EQ(s.engine().time().timeScale, 0.0f);
}

TEST(Fuel, ReleaseOnEmptyTankClearsThrottleSoARefillDoesNotDrain) {
  Fuel s;
  s.gauge().setFillAmount(0.000004f);
  s.gm().BenzinAzalt(true);
  s.ctx.frames(1);
  // The release has to be taken even with no fuel left. If GazAcik stayed set, the refill below
  // would start draining with nobody on the throttle.
  s.gm().BenzinAzalt(false);  // released while empty
  EXPECT_FALSE(s.gm().GazAcik);
  s.store().setInt(keys::kHangiOdul, 1);
  EXPECT_TRUE(s.gm().call("BenzinEkle"));
  EXPECT_EQ(s.gauge().fillAmount(), 1.0f);
  EXPECT_EQ(s.gauge().color, s.gm().BenzinRenk);
  EXPECT_EQ(s.store().getInt(keys::kHangiOdul), 0);
  EXPECT_EQ(s.engine().time().timeScale, 0.0f);  // refuelling does not resume play
  s.ctx.frames(10);
  EXPECT_EQ(s.gauge().fillAmount(), 1.0f);
}

TEST(Fuel, RefillWhileStillHeldDrainsOnAndCanEmptyAgain) {
  Fuel s;
  s.gauge().setFillAmount(0.000004f);
  s.gm().BenzinAzalt(true);
  s.ctx.frames(1);
  // The throttle was never released, so the drain resumes straight after the refill, although the
  // time scale is still 0.
  s.gm().BenzinEkle();
  s.ctx.frames(3);
  EXPECT_LT(s.gauge().fillAmount(), 1.0f);
  // A second run dry counts again.
  const int banners = s.adsSdk().bannerLoads;
  s.gauge().setFillAmount(0.000004f);
  s.ctx.frames(1);
  // Refuelling arms the empty-tank actions again, so a second run dry asks for one more banner.
  EXPECT_EQ(s.adsSdk().bannerLoads, banners + 1);
}

TEST(Fuel, RedStaysAtLowerLevelsUntilRefuelled) {
  Fuel s;
  // One drain step above the threshold, so a single frame brings the gauge to 0.2 and turns it
  // red.
  s.gauge().setFillAmount(0.2f + 0.00001f);
  s.gm().BenzinAzalt(true);
  s.ctx.frames(1);
  EXPECT_EQ(s.gauge().color, colors::kRed);
  s.gm().BenzinAzalt(false);
  s.gauge().setFillAmount(0.9f);  // raised by something else: the drain never restores the colour
  s.gm().BenzinAzalt(true);
  s.ctx.frames(1);
  EXPECT_EQ(s.gauge().color, colors::kRed);
}

}  // namespace
}  // namespace fc

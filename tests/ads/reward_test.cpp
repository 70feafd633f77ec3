// The rewarded ad's reward, routed by the scene it is watched in.
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "ad_scenes.h"
#include "progress/keys.h"

namespace fc::testing {
namespace {

// Tests compare this whole line with an exact count of 1, so a reward logged twice fails just as a
// missing one does. The amount 1 prints without a decimal point.
constexpr const char* kRewardLine = "Rewarded ad rewarded the user. Type: Reward, amount: 1.";

TEST(RewardTest, GaragePays4000WhateverHangiOdulHolds) {
  struct Case {
    int32_t wallet;
    int32_t hangiOdul;
    int32_t expected;
    const char* text;
  };
  // The garage adds a flat 4000: 500 becomes 4500, and an empty wallet becomes 4000 even with
  // HangiOdul at 1. The last case starts 10 below the int32 maximum, so the sum has to stop at
  // 2,147,483,647 instead of wrapping negative.
  for (const Case& c : {Case{500, 0, 4500, "4,500"}, Case{0, 1, 4000, "4,000"},
                        Case{std::numeric_limits<int32_t>::max() - 10, 0, std::numeric_limits<int32_t>::max(),
                             "2,147,483,647"}}) {
    AdScenes s;
    s.store().setInt(keys::kPara, c.wallet);
    s.store().setInt(keys::kHangiOdul, c.hangiOdul);
    s.load(kGarageScene);
    s.ctx().frames(1);
    s.watchRewardedAd();
    EXPECT_EQ(s.store().getInt(keys::kPara), c.expected);
    EXPECT_EQ(s.text("ParaText").text, c.text);
    EXPECT_EQ(s.store().getInt(keys::kHangiOdul), c.hangiOdul);
    EXPECT_EQ(s.log().count(kRewardLine), 1u);
  }
}

TEST(RewardTest, MissionRefuelFillsTheTankHidesThePanelAndTheBanner) {
  AdScenes s;
  // HangiOdul at 1 selects the refuel in the mission scene, and the reward sets it back to 0. The
  // wallet's 70 is there to show that a refuel pays no money.
  s.store().setInt(keys::kHangiOdul, 1);
  s.store().setInt(keys::kPara, 70);
  s.load(kMissionScene);
  GameManager& manager = s.gameManager();
  manager.BenzinRenk = Color{0.1f, 0.8f, 0.2f, 1.0f};
  Image& gauge = *manager.BenzinCircle;
  // Starting empty and white means the checks below pass only if the reward itself fills the gauge
  // and gives it BenzinRenk.
  gauge.setFillAmount(0.0f);
  gauge.color = colors::kWhite;
  s.ctx().frames(1);
  s.ads().showBanner();
  s.engine().setTimeScale(0.0f);  // the out-of-fuel panel pauses the game
  s.watchRewardedAd();
  EXPECT_FLOAT_EQ(gauge.fillAmount(), 1.0f);
  EXPECT_EQ(gauge.color.g, 0.8f);
  EXPECT_EQ(s.store().getInt(keys::kHangiOdul), 0);
  EXPECT_FALSE(s.object("BenzinOverPanel").activeSelf());
  EXPECT_FALSE(s.sdk().screen().bannerVisible);
  // The reward hides the panel but leaves the game paused; time scale stays at 0.
  EXPECT_EQ(s.engine().time().timeScale, 0.0f);
  EXPECT_EQ(s.store().getInt(keys::kPara), 70);
  EXPECT_EQ(s.log().count(kRewardLine), 1u);
}

TEST(RewardTest, MissionPayoutPaysUcretTamOnceMore) {
  AdScenes s;
  // With HangiOdul at 0 the same ad repeats the payout: 10000 + 1500 = 11500 in the wallet, while
  // FParaText shows the doubled fee, 2 x 1500 = +3,000. The panel and banner stay up, unlike after
  // a refuel.
  s.store().setInt(keys::kHangiOdul, 0);
  s.store().setInt(keys::kUcretTam, 1500);
  s.store().setInt(keys::kPara, 10000);
  s.load(kMissionScene);
  s.ctx().frames(1);
  s.ads().showBanner();
  s.watchRewardedAd();
  EXPECT_EQ(s.store().getInt(keys::kPara), 11500);
  EXPECT_EQ(s.text("FParaText").text, "+3,000");
  EXPECT_EQ(s.text("TParatext").text, "11,500");
  EXPECT_TRUE(s.object("BenzinOverPanel").activeSelf());
  EXPECT_TRUE(s.sdk().screen().bannerVisible);
  EXPECT_EQ(s.log().count(kRewardLine), 1u);
}

TEST(RewardTest, ClosedEarlyPaysNothing) {
  AdScenes s;
  s.store().setInt(keys::kPara, 500);
  s.load(kGarageScene);
  s.ctx().frames(1);
  s.ads().ShowRewardedAd();
  // Half the watch time leaves the reward unearned when the ad is closed.
  s.sdk().tick(s.sdk().settings().watchSeconds / 2);
  s.sdk().closeShowing();
  s.ctx().simulate(0.5);
  EXPECT_EQ(s.store().getInt(keys::kPara), 500);
  EXPECT_FALSE(s.log().contains("Rewarded ad rewarded the user."));
  // The next offer uses a freshly loaded ad.
  ASSERT_TRUE(s.ads().rewardedAd);
  EXPECT_TRUE(s.sdk().canShowAd(*s.ads().rewardedAd));
}

TEST(RewardTest, AdWatchedToTheEndPaysOnceEvenAfterTheReload) {
  AdScenes s;
  s.load(kGarageScene);
  s.ctx().frames(1);
  s.ads().ShowRewardedAd();
  s.ctx().simulate(0.3);  // the reload has released the ad on screen
  // The full watch time passes and then the ad is also finished explicitly, yet the 4000 must
  // arrive once.
  s.sdk().tick(s.sdk().settings().watchSeconds);
  s.sdk().finishShowing();
  s.ctx().frames(2);
  EXPECT_EQ(s.store().getInt(keys::kPara), 4000);
  EXPECT_EQ(s.log().count(kRewardLine), 1u);
}

TEST(RewardTest, RewardAmountPrintsInItsShortestForm) {
  AdScenes s(sdk::LocalAdsSettings{.reward = AdReward{"coins", 2.5}});
  s.load(kGarageScene);
  s.ctx().frames(1);
  s.watchRewardedAd();
  EXPECT_EQ(s.log().count("Rewarded ad rewarded the user. Type: coins, amount: 2.5."), 1u);
}

}  // namespace
}  // namespace fc::testing

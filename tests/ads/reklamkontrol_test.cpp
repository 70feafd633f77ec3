/*
 * Tests the ad controller inside small garage and mission scenes, with the local ads SDK behind
 * it. Loading a scene wakes the controller, which requests both full-screen ads and creates a
 * banner view. SDK answers reach its slots on a later frame, so the tests run frames before they
 * look. Results are read from the controller's slots, the SDK's screen and the exact log lines.
 */
#include "ads/reklamkontrol.h"

#include <string>

#include <gtest/gtest.h>

#include "ad_scenes.h"

namespace fc::testing {
namespace {

using sdk::AdsMode;
using sdk::LocalAdsSettings;

// Counts debug lines alone, so an error with the same text would not be included.
size_t debugCount(Log& log, const std::string& line) { return log.count(line, Log::Level::Debug); }

TEST(ReklamkontrolTest, WakeLoadsBothAdsAndLeavesTheBannerUnloaded) {
  AdScenes s;
  s.load(kGarageScene);
  EXPECT_EQ(debugCount(s.log(), "Loading the rewarded ad."), 1u);
  EXPECT_EQ(debugCount(s.log(), "Loading the interstitial ad."), 1u);
  // The callbacks come on the next frame, on the main thread.
  EXPECT_FALSE(s.ads().rewardedAd);
  // One frame runs the work queued for the main thread, which fills both slots.
  s.ctx().frames(1);
  ASSERT_TRUE(s.ads().rewardedAd);
  ASSERT_TRUE(s.ads().interstitial);
  EXPECT_EQ(debugCount(s.log(), "Rewarded ad loaded with response : house ad for house-rewarded"), 1u);
  EXPECT_EQ(debugCount(s.log(), "Interstitial ad loaded with response : house ad for house-interstitial"), 1u);
  EXPECT_EQ(s.sdk().lastInterstitialKeywords(), std::vector<std::string>{"fire engine"});
  EXPECT_TRUE(s.ads().bannerView);
  // The view exists from the wake on but has not been loaded, so it is live without being visible.
  EXPECT_EQ(s.sdk().liveBannerCount(), 1u);
  EXPECT_FALSE(s.sdk().screen().bannerVisible);
}

TEST(ReklamkontrolTest, FailedLoadsLogTheSdkErrorAndKeepTheSlotsEmpty) {
  struct Case {
    AdsMode mode;
    const char* rewarded;
    const char* interstitial;
  };
  for (const Case& c : {Case{AdsMode::NoFill, "Rewarded ad failed to load an ad with error : No fill.",
                             "interstitial ad failed to load an ad with error : No fill."},
                        Case{AdsMode::Error, "Rewarded ad failed to load an ad with error : offline",
                             "interstitial ad failed to load an ad with error : offline"}}) {
    AdScenes s(LocalAdsSettings{.mode = c.mode, .errorMessage = "offline"});
    s.load(kMissionScene);
    s.ctx().frames(1);
    EXPECT_EQ(s.log().count(c.rewarded, Log::Level::Error), 1u);
    EXPECT_EQ(s.log().count(c.interstitial, Log::Level::Error), 1u);
    // One error for each full-screen load and no more: the wake does not load the banner, so that
    // adds none.
    EXPECT_EQ(s.log().errorCount(), 2u);
    EXPECT_FALSE(s.ads().rewardedAd);
    EXPECT_FALSE(s.ads().interstitial);
  }
}

TEST(ReklamkontrolTest, TheLastLoadCallbackToArriveWins) {
  AdScenes s(LocalAdsSettings{.mode = AdsMode::Manual});
  s.load(kGarageScene);
  // Pending: the wake's rewarded (0) and interstitial (1) loads, then a second rewarded load (2).
  s.ads().LoadRewardedAd();
  ASSERT_EQ(s.sdk().pendingLoadCount(), 3u);
  // Delivers the newest request first. The wake's two requests keep positions 0 and 1, so the
  // later deliverLoad(0) is the older rewarded one.
  s.sdk().deliverLoad(2);
  s.ctx().frames(1);
  ASSERT_TRUE(s.ads().rewardedAd);
  const AdHandle second = *s.ads().rewardedAd;
  s.sdk().deliverLoad(0);  // the first request, late
  s.ctx().frames(1);
  ASSERT_TRUE(s.ads().rewardedAd);
  // The slot follows the order of arrival and not of request, so the late answer replaces the
  // newer ad.
  EXPECT_NE(*s.ads().rewardedAd, second);
  EXPECT_EQ(debugCount(s.log(), "Rewarded ad loaded with response : house ad for house-rewarded"), 2u);
}

TEST(ReklamkontrolTest, CallbackArrivingAfterTheSceneIsGoneIsDropped) {
  AdScenes s(LocalAdsSettings{.mode = AdsMode::Manual});
  s.load(kGarageScene);
  // An empty scene to move to, so that loading it takes the controller away while both loads are
  // pending.
  s.engine().registerScene(2, [](Engine&) {});
  s.engine().loadSceneNow(2);
  s.sdk().deliverLoad(0);
  // Position 0 again: the first delivery removed the rewarded load, so the interstitial has moved
  // up.
  s.sdk().deliverLoad(0);
  s.ctx().frames(2);
  EXPECT_FALSE(s.log().contains("loaded with response"));
}

// ShowAd and ShowRewardedAd with no ad ready, one row each.
struct ShowCase {
  const char* operation;
  const char* loadLine;
};

// Runs the same steps for both kinds of ad; the parameter supplies the operation's name and the
// line its load logs.
class ShowWithoutAdTest : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowWithoutAdTest, ShowsNothingAndReloadsAfterATenthOfASecondOfPlay) {
  AdScenes s(LocalAdsSettings{.mode = AdsMode::NoFill});
  s.load(kGarageScene);
  s.ctx().frames(1);
  // Called by name, and true means the controller knows that operation.
  ASSERT_TRUE(s.ads().call(GetParam().operation));
  EXPECT_EQ(s.sdk().screen().fullScreen, FullScreenKind::None);
  // The one line comes from the wake; the show itself has not asked for a new ad yet.
  EXPECT_EQ(debugCount(s.log(), GetParam().loadLine), 1u);
  // Paused: the reload waits.
  s.engine().setTimeScale(0.0f);
  // A whole second passes here, ten times the delay, but at time scale 0 none of it counts.
  s.ctx().simulate(1.0);
  EXPECT_EQ(debugCount(s.log(), GetParam().loadLine), 1u);
  s.engine().setTimeScale(1.0f);
  // Half of the 0.1 s delay. The next step brings the total to 0.15 s, past the delay, and the
  // second load line appears.
  s.ctx().simulate(0.05);
  EXPECT_EQ(debugCount(s.log(), GetParam().loadLine), 1u);
  s.ctx().simulate(0.1);
  EXPECT_EQ(debugCount(s.log(), GetParam().loadLine), 2u);
  EXPECT_TRUE(s.ads().bannerView);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ShowWithoutAdTest,
                         ::testing::Values(ShowCase{"ShowAd", "Loading the interstitial ad."},
                                           ShowCase{"ShowRewardedAd", "Loading the rewarded ad."}));

TEST(ReklamkontrolTest, ShowAdShowsTheInterstitialAndLoadsTheNext) {
  AdScenes s;
  s.load(kMissionScene);
  s.ctx().frames(1);
  // Copied before showing, because the slot is refilled with another ad.
  const AdHandle shown = *s.ads().interstitial;
  s.ads().ShowAd();
  EXPECT_EQ(s.sdk().screen().fullScreen, FullScreenKind::Interstitial);
  // Long enough for the 0.1 s delay and for the frame on which the new ad is delivered.
  s.ctx().simulate(0.2);
  ASSERT_TRUE(s.ads().interstitial);
  EXPECT_NE(*s.ads().interstitial, shown);
  EXPECT_TRUE(s.sdk().canShowAd(*s.ads().interstitial));
  // The released ad stays on screen until the player closes it.
  EXPECT_EQ(s.sdk().screen().fullScreen, FullScreenKind::Interstitial);
  s.sdk().closeShowing();
  EXPECT_EQ(s.sdk().screen().fullScreen, FullScreenKind::None);
}

TEST(ReklamkontrolTest, ShowBannerTwiceLeavesOneBanner) {
  AdScenes s;
  s.load(kMissionScene);
  s.ads().showBanner();
  // Kept by value so that it can be compared after the second call has replaced the slot.
  const BannerHandle first = *s.ads().bannerView;
  s.ads().showBanner();
  EXPECT_NE(*s.ads().bannerView, first);
  // The second call has to destroy the first view, or two would be live.
  EXPECT_EQ(s.sdk().liveBannerCount(), 1u);
  EXPECT_EQ(s.sdk().visibleBannerCount(), 1u);
  s.ads().hideBanner();
  EXPECT_EQ(s.sdk().visibleBannerCount(), 0u);
  EXPECT_TRUE(s.ads().bannerView);  // keeps the destroyed view
}

TEST(ReklamkontrolTest, WithoutAnAdsSdkEveryOperationIsHarmless) {
  AdScenes s(LocalAdsSettings{}, /*withSdk=*/false);
  s.load(kGarageScene);
  for (const char* op : {"LoadRewardedAd", "LoadInterstitialAd", "showBanner", "hideBanner", "ShowAd", "ShowRewardedAd"})
    EXPECT_TRUE(s.ads().call(op)) << op;
  // Lets the delayed reloads after ShowAd and ShowRewardedAd run too, since they must also cope
  // with having no SDK.
  s.ctx().simulate(0.5);
  EXPECT_FALSE(s.ads().rewardedAd);
  // Without an SDK no view was created, neither at the wake nor by showBanner.
  EXPECT_FALSE(s.ads().bannerView);
  EXPECT_EQ(s.log().errorCount(), 0u);
}

}  // namespace
}  // namespace fc::testing

/*
 * Drives the local ads SDK directly, without an engine or a scene. A test requests an ad, receives
 * a handle or an error through a callback, shows the ad by its handle and reads the result from
 * screen(). By default a load answers inside the call; manual mode waits for deliverLoad, and the
 * async and slow modes answer from a worker thread or, on the frame clock, from tick. Time on
 * screen also advances through tick, which makes countdowns exact.
 */
#include "sdk/ads/local_ads_sdk.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace fc::sdk {
namespace {

// What one load callback received. Tests wrap it in another optional: empty means the callback has
// not run, while a result without an ad means it ran and failed.
struct LoadResult {
  std::optional<AdHandle> ad;
  std::optional<AdError> error;
};

// The callback keeps a reference to out, so out must live until the load has been answered or
// dropped.
AdsSdk::LoadCallback into(std::optional<LoadResult>& out) {
  return [&out](std::optional<AdHandle> ad, std::optional<AdError> error) { out = LoadResult{ad, error}; };
}

// Works just in a mode that answers inside the call, since r is read straight after the request.
AdHandle loadedRewarded(LocalAdsSdk& sdk) {
  std::optional<LoadResult> r;
  sdk.loadRewarded("unit", {}, into(r));
  EXPECT_TRUE(r && r->ad);
  return *r->ad;
}

class RewardedAdTest : public ::testing::Test {
 protected:
  LocalAdsSdk sdk{LocalAdsSettings{.watchSeconds = 5.0}};
  // Declared after sdk because members are initialised in order and this one loads its ad from it.
  AdHandle ad = loadedRewarded(sdk);
  std::vector<AdReward> rewards;
  void show() {
    // Rewards are collected in a list, so a second payment would show as a second entry.
    sdk.showRewarded(ad, [this](AdReward r) { rewards.push_back(r); });
  }
};

TEST_F(RewardedAdTest, RewardIsEarnedOnceWhenTheCountdownRunsOut) {
  ASSERT_TRUE(sdk.canShowAd(ad));
  show();
  EXPECT_FALSE(sdk.canShowAd(ad));
  EXPECT_EQ(sdk.screen().fullScreen, FullScreenKind::Rewarded);
  // 4 of the 5 seconds have passed, which leaves 1.0 and no reward.
  sdk.tick(4.0);
  EXPECT_TRUE(rewards.empty());
  EXPECT_DOUBLE_EQ(sdk.screen().watchSecondsLeft, 1.0);
  // Overshoots the end by half a second, which must still pay once and not fail to match an exact
  // zero.
  sdk.tick(1.5);
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].type, "Reward");
  EXPECT_DOUBLE_EQ(rewards[0].amount, 1.0);
  EXPECT_TRUE(sdk.screen().rewardEarned);
  // Still on screen until closed; neither more watching nor closing pays again.
  sdk.tick(10.0);
  sdk.finishShowing();
  EXPECT_EQ(rewards.size(), 1u);
  EXPECT_EQ(sdk.screen().fullScreen, FullScreenKind::None);
}

TEST_F(RewardedAdTest, ClosedBeforeTheCountdownEndsPaysNothing) {
  show();
  // Stops 0.1 s short of the 5 seconds; the ticks after closing must not make up the difference.
  sdk.tick(4.9);
  sdk.closeShowing();
  sdk.tick(10.0);
  EXPECT_TRUE(rewards.empty());
  EXPECT_EQ(sdk.screen().fullScreen, FullScreenKind::None);
  // A shown ad is used up.
  EXPECT_FALSE(sdk.canShowAd(ad));
  // Showing a used ad is ignored: nothing comes on screen.
  show();
  EXPECT_EQ(sdk.screen().fullScreen, FullScreenKind::None);
}

TEST_F(RewardedAdTest, ReleasedWhileOnScreenStaysAndStillPays) {
  // The controller releases the shown ad 0.1 s after showing it, long before
  // the player has watched it.
  show();
  sdk.destroyAd(ad);
  EXPECT_EQ(sdk.screen().fullScreen, FullScreenKind::Rewarded);
  sdk.finishShowing();
  EXPECT_EQ(rewards.size(), 1u);
  // The handle is gone for queries even though the showing it started ran to its end and paid.
  EXPECT_FALSE(sdk.responseInfo(ad).has_value());
}

TEST(LocalAdsSdkTest, OnlyOneFullScreenAdAtATime) {
  LocalAdsSdk sdk;
  AdHandle first = loadedRewarded(sdk);
  std::optional<LoadResult> r;
  sdk.loadInterstitial("unit", {}, into(r));
  sdk.showRewarded(first, [](AdReward) {});
  sdk.showInterstitial(*r->ad);
  EXPECT_EQ(sdk.screen().fullScreen, FullScreenKind::Rewarded);
  // The refused show did not use up the interstitial, so the same handle can be shown once the
  // screen is free.
  EXPECT_TRUE(sdk.canShowAd(*r->ad));
  // An interstitial is closed with its close button; it pays nothing.
  sdk.closeShowing();
  sdk.showInterstitial(*r->ad);
  EXPECT_EQ(sdk.screen().fullScreen, FullScreenKind::Interstitial);
}

TEST(LocalAdsSdkTest, FailureModesBringNoAdAndTheirErrorText) {
  struct Case {
    AdsMode mode;
    int code;
    const char* text;
  };
  // Both rows set the same errorMessage, but just the Error mode reports it, with code 0. NoFill
  // keeps its own code 3 and text.
  for (const Case& c : {Case{AdsMode::NoFill, 3, "No fill."}, Case{AdsMode::Error, 0, "house ads are off"}}) {
    LocalAdsSdk sdk(LocalAdsSettings{.mode = c.mode, .errorMessage = "house ads are off"});
    std::optional<LoadResult> r;
    sdk.loadRewarded("unit", {}, into(r));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ad);
    ASSERT_TRUE(r->error);
    EXPECT_EQ(r->error->code, c.code);
    EXPECT_EQ(sdk.errorText(*r->error), c.text);
    BannerHandle banner = sdk.createBannerView("b", kStandardBanner, AdPosition::Top);
    // A banner load takes no callback, so its failure shows only in the banner staying invisible.
    sdk.loadBanner(banner, {});
    EXPECT_FALSE(sdk.screen().bannerVisible);
  }
}

TEST(LocalAdsSdkTest, BannerShowsOnceLoadedAndGoesWhenDestroyed) {
  LocalAdsSdk sdk;
  BannerHandle banner = sdk.createBannerView("b", kStandardBanner, AdPosition::Top);
  EXPECT_FALSE(sdk.screen().bannerVisible);
  sdk.loadBanner(banner, {});
  // A copy of the state at this moment; later changes need another call to screen().
  AdScreen s = sdk.screen();
  EXPECT_TRUE(s.bannerVisible);
  EXPECT_EQ(s.bannerSize, (AdSize{320, 50}));
  EXPECT_EQ(s.bannerPosition, AdPosition::Top);
  sdk.destroyBannerView(banner);
  sdk.destroyBannerView(banner);  // again: ignored
  sdk.loadBanner(banner, {});     // a destroyed view never comes back
  EXPECT_FALSE(sdk.screen().bannerVisible);
  EXPECT_EQ(sdk.liveBannerCount(), 0u);
}

TEST(LocalAdsSdkTest, ManualLoadsArriveInTheOrderTheTestChooses) {
  LocalAdsSdk sdk(LocalAdsSettings{.mode = AdsMode::Manual});
  std::optional<LoadResult> first, second;
  sdk.loadRewarded("unit", {}, into(first));
  sdk.loadRewarded("unit", {}, into(second));
  EXPECT_EQ(sdk.pendingLoadCount(), 2u);
  EXPECT_FALSE(first || second);
  // The argument is a position in the pending list, not a request number. Taking out 1 leaves the
  // first request at 0.
  sdk.deliverLoad(1);
  ASSERT_TRUE(second && second->ad);
  EXPECT_FALSE(first);
  sdk.deliverLoad(0);
  ASSERT_TRUE(first && first->ad);
  EXPECT_NE(first->ad->id, second->ad->id);
  sdk.deliverLoad(0);  // nothing left: ignored
  EXPECT_EQ(sdk.pendingLoadCount(), 0u);
}

TEST(LocalAdsSdkTest, AsyncCallbacksComeFromAWorkerThreadAfterTheDelay) {
  LocalAdsSdk sdk(LocalAdsSettings{.mode = AdsMode::Async, .asyncDelay = std::chrono::milliseconds(20)});
  std::atomic<bool> loaded{false};
  std::thread::id callbackThread;
  sdk.loadRewarded("unit", {}, [&](std::optional<AdHandle> ad, std::optional<AdError>) {
    // The thread id is a plain variable, so it is written before the atomic flag is set. The test
    // reads it after seeing the flag, which orders the two accesses.
    callbackThread = std::this_thread::get_id();
    loaded = ad.has_value();
  });
  EXPECT_FALSE(loaded.load());  // not before the delay
  // A callback that never comes fails the test after ten seconds instead of hanging it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!loaded && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(loaded.load());
  EXPECT_NE(callbackThread, std::this_thread::get_id());
}

// The counter is declared outside the block so that it outlives the SDK. The destructor has to
// wake its worker and drop the request, not sit out the 30 second delay.
TEST(LocalAdsSdkTest, DestroyedWithCallbacksPendingJoinsWithoutCallingThem) {
  std::atomic<int> calls{0};
  {
    LocalAdsSdk sdk(LocalAdsSettings{.mode = AdsMode::Slow, .slowDelay = std::chrono::seconds(30)});
    sdk.loadRewarded("unit", {}, [&](std::optional<AdHandle>, std::optional<AdError>) { ++calls; });
  }
  EXPECT_EQ(calls.load(), 0);
}

TEST(LocalAdsSdkTest, OnTheFrameClockDelaysCountTheTimeTickedAndRunOnTheTickingThread) {
  // With frameClock set, the delays advance by the time passed to tick, so the test does not
  // depend on real time.
  LocalAdsSdk sdk(LocalAdsSettings{.mode = AdsMode::Slow, .frameClock = true});
  std::vector<int> order;
  std::thread::id callbackThread;
  sdk.loadRewarded("unit", {}, [&](std::optional<AdHandle> ad, std::optional<AdError>) {
    callbackThread = std::this_thread::get_id();
    if (ad) order.push_back(1);
  });
  BannerHandle banner = sdk.createBannerView("b", kStandardBanner, AdPosition::Top);
  sdk.loadBanner(banner, {});
  // Switched to async: a later request is served after 0.25 s, before the slow one.
  sdk.setMode(AdsMode::Async);
  sdk.loadInterstitial("unit", {}, [&](std::optional<AdHandle> ad, std::optional<AdError>) {
    if (ad) order.push_back(2);
  });
  // 14 frames of 1/60 s make 0.233 s, just under the async delay of 0.25 s; the fifteenth reaches
  // it.
  for (int i = 0; i < 14; ++i) sdk.tick(1.0 / 60.0);  // 0.233 s
  EXPECT_TRUE(order.empty());
  sdk.tick(1.0 / 60.0);  // 0.25 s
  EXPECT_EQ(order, std::vector<int>{2});
  // 0.25 + 2.74 = 2.99 s, just short of the slow delay of 3 s. The earlier requests keep that
  // delay although the mode has changed since.
  sdk.tick(2.74);
  EXPECT_EQ(order, std::vector<int>{2});
  EXPECT_FALSE(sdk.screen().bannerVisible);
  sdk.tick(0.01);  // 3 s
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
  EXPECT_TRUE(sdk.screen().bannerVisible);
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  // nofill from here on: nothing fills, and a failure says so at once.
  sdk.setMode(AdsMode::NoFill);
  std::optional<LoadResult> empty;
  // The result is checked without another tick, so this failure has to arrive inside the call.
  sdk.loadRewarded("unit", {}, into(empty));
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->ad);
}

TEST(LocalAdsSdkTest, BannerViewStateSaysWhetherAViewExists) {
  LocalAdsSdk sdk(LocalAdsSettings{.mode = AdsMode::Manual});
  EXPECT_FALSE(sdk.screen().bannerViewLive);
  BannerHandle banner = sdk.createBannerView("b", kStandardBanner, AdPosition::Top);
  EXPECT_TRUE(sdk.screen().bannerViewLive);
  EXPECT_FALSE(sdk.screen().bannerVisible);
  sdk.destroyBannerView(banner);
  EXPECT_FALSE(sdk.screen().bannerViewLive);
}

// The consent answer as the SDK reads it at each request.
class PersonalisationTest : public ::testing::Test {
 protected:
  bool allowed = false;
  // The function reads the flag whenever the SDK asks, so a test can change the answer between
  // requests.
  LocalAdsSdk sdk{LocalAdsSettings{.personalisedAdsAllowed = [this] { return allowed; }}};
};

TEST_F(PersonalisationTest, AnAdRequestedWithoutConsentSaysItIsNonPersonalised) {
  std::optional<LoadResult> r;
  sdk.loadInterstitial("inter", {}, into(r));
  ASSERT_TRUE(r && r->ad);
  EXPECT_EQ(sdk.responseInfo(*r->ad), "house ad for inter, non-personalised");
  // Consent given after the request does not change the ad already loaded.
  allowed = true;
  sdk.showInterstitial(*r->ad);
  // The mark was fixed when the ad was requested, so it still says non-personalised although
  // consent is now given.
  EXPECT_TRUE(sdk.screen().fullScreenNonPersonalised);
  sdk.closeShowing();

  // The next request follows the answer.
  const AdHandle next = loadedRewarded(sdk);
  EXPECT_EQ(sdk.responseInfo(next), "house ad for unit");
  sdk.showRewarded(next, [](AdReward) {});
  EXPECT_FALSE(sdk.screen().fullScreenNonPersonalised);
}

TEST_F(PersonalisationTest, TheBannerFollowsTheAnswerAtEachLoad) {
  // Ending on false again shows that an earlier consent does not stick to later banners.
  for (bool consent : {false, true, false}) {
    allowed = consent;
    const BannerHandle view = sdk.createBannerView("banner", kStandardBanner, AdPosition::Top);
    sdk.loadBanner(view, {});
    ASSERT_TRUE(sdk.screen().bannerVisible);
    EXPECT_EQ(sdk.screen().bannerNonPersonalised, !consent);
    // Removes this round's view so that the next round's screen state can come only from its own
    // banner.
    sdk.destroyBannerView(view);
  }
}

TEST(LocalAdsSdkTest, WithoutAConsentAnswerToAskAdsArePersonalised) {
  // No personalisedAdsAllowed function is set here, and its absence counts as permission.
  LocalAdsSdk sdk;
  const AdHandle ad = loadedRewarded(sdk);
  EXPECT_EQ(sdk.responseInfo(ad), "house ad for unit");
  sdk.showRewarded(ad, [](AdReward) {});
  EXPECT_FALSE(sdk.screen().fullScreenNonPersonalised);
}

}  // namespace
}  // namespace fc::sdk

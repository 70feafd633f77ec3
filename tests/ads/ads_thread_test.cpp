// The ads SDK in its threaded mode: load and reward callbacks come from a real
// worker thread, and the ad controller must hand each of them to the main
// thread before it touches the store, widgets or the log. Run under
// ThreadSanitizer too, which reports any access that slips through.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "ad_scenes.h"
#include "engine/memory_store.h"
#include "progress/keys.h"

namespace fc::testing {
namespace {

using namespace std::chrono_literals;

// A progress store that notes any use from a thread other than the one that made it.
class MainThreadOnlyStore final : public ProgressStore {
 public:
  int32_t getInt(std::string_view key) const override { return check(), inner_.getInt(key); }
  void setInt(std::string_view key, int32_t value) override { check(), inner_.setInt(key, value); }
  std::string getString(std::string_view key) const override { return check(), inner_.getString(key); }
  void setString(std::string_view key, std::string_view value) override { check(), inner_.setString(key, value); }
  bool usedOffMainThread() const { return offThread_; }

 private:
  void check() const {
    if (std::this_thread::get_id() != owner_) offThread_ = true;
  }
  std::thread::id owner_ = std::this_thread::get_id();
  mutable std::atomic<bool> offThread_{false};
  MemoryStore inner_;
};

sdk::LocalAdsSettings threaded(std::chrono::milliseconds delay) {
  return sdk::LocalAdsSettings{.mode = sdk::AdsMode::Async, .asyncDelay = delay};
}

// Runs frames, giving the worker time, until `done` holds or ten seconds pass.
bool runUntil(AdScenes& s, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
    s.ctx().frames(1);
  }
  return true;
}

TEST(AdsThreadTest, WorkerCallbacksTouchGameStateOnTheMainThreadOnly) {
  AdScenes s(threaded(5ms));
  auto store = std::make_unique<MainThreadOnlyStore>();
  MainThreadOnlyStore& checked = *store;
  s.engine().setStore(std::move(store));
  s.load(kGarageScene);
  ASSERT_TRUE(runUntil(s, [&] { return s.ads().rewardedAd && s.ads().interstitial; }));
  s.ads().showBanner();
  ASSERT_TRUE(runUntil(s, [&] { return s.sdk().screen().bannerVisible; }));

  for (int round = 1; round <= 3; ++round) {
    ASSERT_TRUE(runUntil(s, [&] { return s.ads().rewardedAd && s.sdk().canShowAd(*s.ads().rewardedAd); }));
    s.ads().ShowRewardedAd();
    s.sdk().finishShowing();
    ASSERT_TRUE(runUntil(s, [&] { return s.store().getInt(keys::kPara) == 4000 * round; })) << round;
  }
  EXPECT_EQ(s.text("ParaText").text, "12,000");
  EXPECT_EQ(s.log().count("Rewarded ad rewarded the user. Type: Reward, amount: 1."), 3u);
  EXPECT_FALSE(checked.usedOffMainThread());
}

TEST(AdsThreadTest, EngineGoesAwayWhileCallbacksAreInFlight) {
  for (int i = 0; i < 20; ++i) {
    AdScenes s(threaded(std::chrono::milliseconds(i % 3)));
    s.load(kMissionScene);
    for (int k = 0; k < 10; ++k) {
      s.ads().LoadRewardedAd();
      s.ads().LoadInterstitialAd();
      s.ads().showBanner();
    }
    s.ctx().frames(1);
    // Leaving the scope destroys the engine, which stops the SDK's worker
    // while its main-thread queue still exists.
  }
  SUCCEED();
}

}  // namespace
}  // namespace fc::testing

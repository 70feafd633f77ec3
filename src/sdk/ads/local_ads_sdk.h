#pragma once
// The game's own ads SDK: it serves house ads from the game itself, with no
// network. A banner strip, a full-screen interstitial with a close button, and
// a rewarded ad whose reward is earned only once its watch countdown has run
// out; the player may close it early and get nothing.
//
// Whether an ad may be chosen with the player's data is asked at each request
// (the consent SDK's answer); an ad requested without it is non-personalised,
// says so on screen and in its response information.
//
// Loads and rewards call back like a network SDK would: from a worker thread
// after a delay (async and slow modes), or, for tests and scripts, at once on
// the caller's thread or when a test delivers them (manual mode).
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk.h"
#include "sdk/ads/ads_mode.h"
#include "sdk/ads/callback_worker.h"

namespace fc::sdk {

struct LocalAdsSettings {
  AdsMode mode = AdsMode::Instant;
  std::chrono::milliseconds asyncDelay{250};
  std::chrono::milliseconds slowDelay{3000};
  std::string errorMessage = "Internal error: the house ad could not be prepared.";
  double watchSeconds = 5.0;  // rewarded countdown, real seconds
  AdReward reward{"Reward", 1.0};
  // Asked on the requesting thread at every load; empty: ads may be personalised.
  std::function<bool()> personalisedAdsAllowed = {};
  // The async and slow delays run on the time given to tick() (a scripted
  // run's frames) instead of the wall clock; their callbacks then arrive on
  // the thread that ticks, in the order they fall due.
  bool frameClock = false;
};

class LocalAdsSdk final : public AdsSdk {
 public:
  explicit LocalAdsSdk(LocalAdsSettings settings = {});
  ~LocalAdsSdk() override;

  void initialize(InitCallback done) override;
  BannerHandle createBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
  void loadBanner(BannerHandle view, const AdRequest& request) override;
  void destroyBannerView(BannerHandle view) override;
  void loadRewarded(const std::string& adUnitId, const AdRequest& request, LoadCallback done) override;
  void loadInterstitial(const std::string& adUnitId, const AdRequest& request, LoadCallback done) override;
  bool canShowAd(AdHandle ad) const override;
  void showRewarded(AdHandle ad, RewardCallback earned) override;
  void showInterstitial(AdHandle ad) override;
  void destroyAd(AdHandle ad) override;
  std::optional<std::string> responseInfo(AdHandle ad) const override;

  AdScreen screen() const override;
  void tick(double realSeconds) override;
  void finishShowing() override;
  void closeShowing() override;

  // ---- for tests and scripts -------------------------------------------
  // Banner views created and not destroyed, and those of them that show an ad.
  size_t liveBannerCount() const;
  size_t visibleBannerCount() const;
  // How later requests are served; loads already under way keep their course.
  void setMode(AdsMode mode);

  // Manual mode: loads waiting, in request order; delivering one fills it.
  size_t pendingLoadCount() const;
  void deliverLoad(size_t index);
  // Keywords of the last request of each kind.
  std::vector<std::string> lastInterstitialKeywords() const;
  const LocalAdsSettings& settings() const { return settings_; }

 private:
  enum class AdState { Loading, Loaded, Showing, Closed };
  struct Ad {
    FullScreenKind kind = FullScreenKind::None;
    std::string adUnitId;
    AdState state = AdState::Loading;
    bool nonPersonalised = false;
    bool released = false;
    RewardCallback earned;
  };
  struct Banner {
    AdSize size;
    AdPosition position;
    bool loaded = false;
    bool destroyed = false;
    bool nonPersonalised = false;
  };
  struct PendingLoad {
    AdHandle ad;
    LoadCallback done;
  };

  void load(FullScreenKind kind, const std::string& adUnitId, LoadCallback done);
  // Runs a callback the way the mode delivers them.
  void deliver(std::function<void()> fn);
  // Runs a callback after a delay: on the worker, or on the frame clock.
  void later(std::chrono::milliseconds delay, std::function<void()> fn);
  bool delays() const;
  struct Timed {
    double due = 0.0;
    uint64_t order = 0;
    std::function<void()> fn;
  };
  // Completes a load: the ad becomes ready, or the mode's failure is reported.
  void completeLoad(AdHandle ad, const LoadCallback& done);
  bool fills() const;
  bool nonPersonalisedRequest() const;
  // Called with the lock held; returns the reward callback to run, if any.
  RewardCallback earnLocked();
  void closeLocked();

  LocalAdsSettings settings_;
  mutable std::mutex mutex_;
  uint64_t nextId_ = 1;
  std::map<uint64_t, Ad> ads_;
  std::map<uint64_t, Banner> banners_;
  std::vector<PendingLoad> pending_;
  std::vector<std::string> lastInterstitialKeywords_;
  std::optional<uint64_t> showing_;
  double watchLeft_ = 0.0;
  bool rewardEarned_ = false;
  double clock_ = 0.0;  // seconds ticked, for the frame clock
  uint64_t timedOrder_ = 0;
  std::vector<Timed> timed_;
  // Last: destroyed (and joined) first, before the state its calls touch.
  std::unique_ptr<CallbackWorker> worker_;
};

}  // namespace fc::sdk

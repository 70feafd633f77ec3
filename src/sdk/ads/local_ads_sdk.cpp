/*
 * Plays an ads SDK on the local machine: ads are table entries that go from loading to loaded,
 * showing and closed, and the mode decides when and how a load ends. Delayed calls wait on a
 * worker thread or, with the frame clock set, until tick reaches their time. mutex_ guards the
 * tables and the showing state; callers' callbacks run after it is released. One full-screen ad
 * shows at a time, and tick or finishShowing earns its reward.
 */
#include "sdk/ads/local_ads_sdk.h"

#include <algorithm>
#include <utility>

namespace fc::sdk {
namespace {

// The error code real SDKs use for "no ad to serve".
constexpr int kNoFillCode = 3;
constexpr int kInternalErrorCode = 0;

bool usesWorker(AdsMode mode) { return mode == AdsMode::Async || mode == AdsMode::Slow; }

}  // namespace

LocalAdsSdk::LocalAdsSdk(LocalAdsSettings settings) : settings_(std::move(settings)) {
  // The thread exists just where delays need real time; on the frame clock, tick runs the delayed
  // calls.
  if (usesWorker(settings_.mode) && !settings_.frameClock) worker_ = std::make_unique<CallbackWorker>();
}

void LocalAdsSdk::setMode(AdsMode mode) {
  std::lock_guard lock(mutex_);
  settings_.mode = mode;
  // An existing worker is kept, even when the new mode does not delay, so calls queued on it still
  // run.
  if (usesWorker(mode) && !settings_.frameClock && !worker_) worker_ = std::make_unique<CallbackWorker>();
}

bool LocalAdsSdk::delays() const { return usesWorker(settings_.mode); }

// The worker branch relies on a delaying mode having been set, since that is when worker_ is
// created. The frame-clock branch locks mutex_, so callers must not hold it.
void LocalAdsSdk::later(std::chrono::milliseconds delay, std::function<void()> fn) {
  if (!settings_.frameClock) {
    worker_->after(delay, std::move(fn));
    return;
  }
  std::lock_guard lock(mutex_);
  // Due times are seconds on clock_: at 10.0, a delay of 1500 ms gives 11.5.
  timed_.push_back(Timed{clock_ + std::chrono::duration<double>(delay).count(), timedOrder_++, std::move(fn)});
}

LocalAdsSdk::~LocalAdsSdk() {
  // Join the worker before anything its pending calls could touch goes away.
  worker_.reset();
}

// Uses asyncDelay in Slow mode too; slowDelay is for loads alone.
void LocalAdsSdk::deliver(std::function<void()> fn) {
  if (delays())
    later(settings_.asyncDelay, std::move(fn));
  else
    fn();
}

bool LocalAdsSdk::fills() const { return settings_.mode != AdsMode::NoFill && settings_.mode != AdsMode::Error; }

// With no personalisedAdsAllowed function set, requests count as personalised.
bool LocalAdsSdk::nonPersonalisedRequest() const {
  return settings_.personalisedAdsAllowed && !settings_.personalisedAdsAllowed();
}

void LocalAdsSdk::initialize(InitCallback done) {
  if (done) deliver(std::move(done));
}

// ---- banner ----------------------------------------------------------------

BannerHandle LocalAdsSdk::createBannerView(const std::string& /*adUnitId*/, AdSize size, AdPosition position) {
  std::lock_guard lock(mutex_);
  const uint64_t id = nextId_++;
  banners_[id] = Banner{size, position};
  return BannerHandle{id};
}

void LocalAdsSdk::loadBanner(BannerHandle view, const AdRequest& /*request*/) {
  if (!fills()) return;  // the strip stays empty
  // The personalisation answer is taken at the request, not when a delayed fill runs. Manual mode
  // does not hold banners back: they fill at once.
  auto fill = [this, view, nonPersonalised = nonPersonalisedRequest()] {
    std::lock_guard lock(mutex_);
    auto it = banners_.find(view.id);
    if (it != banners_.end() && !it->second.destroyed) {
      it->second.loaded = true;
      it->second.nonPersonalised = nonPersonalised;
    }
  };
  if (delays())
    later(settings_.mode == AdsMode::Slow ? settings_.slowDelay : settings_.asyncDelay, fill);
  else
    fill();
}

void LocalAdsSdk::destroyBannerView(BannerHandle view) {
  std::lock_guard lock(mutex_);
  auto it = banners_.find(view.id);
  if (it != banners_.end()) it->second.destroyed = true;
}

size_t LocalAdsSdk::liveBannerCount() const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& [id, b] : banners_) n += b.destroyed ? 0 : 1;
  return n;
}

size_t LocalAdsSdk::visibleBannerCount() const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& [id, b] : banners_) n += (b.loaded && !b.destroyed) ? 1 : 0;
  return n;
}

// ---- loads -----------------------------------------------------------------

void LocalAdsSdk::loadRewarded(const std::string& adUnitId, const AdRequest& /*request*/, LoadCallback done) {
  load(FullScreenKind::Rewarded, adUnitId, std::move(done));
}

void LocalAdsSdk::loadInterstitial(const std::string& adUnitId, const AdRequest& request, LoadCallback done) {
  {
    std::lock_guard lock(mutex_);
    lastInterstitialKeywords_ = request.keywords;
  }
  load(FullScreenKind::Interstitial, adUnitId, std::move(done));
}

std::vector<std::string> LocalAdsSdk::lastInterstitialKeywords() const {
  std::lock_guard lock(mutex_);
  return lastInterstitialKeywords_;
}

void LocalAdsSdk::load(FullScreenKind kind, const std::string& adUnitId, LoadCallback done) {
  AdHandle ad;
  const bool nonPersonalised = nonPersonalisedRequest();
  {
    std::lock_guard lock(mutex_);
    ad.id = nextId_++;
    Ad entry;
    entry.kind = kind;
    entry.adUnitId = adUnitId;
    entry.nonPersonalised = nonPersonalised;
    ads_[ad.id] = std::move(entry);
    if (settings_.mode == AdsMode::Manual) {
      pending_.push_back(PendingLoad{ad, std::move(done)});
      return;
    }
  }
  if (delays()) {
    const auto delay = settings_.mode == AdsMode::Slow ? settings_.slowDelay : settings_.asyncDelay;
    later(delay, [this, ad, done = std::move(done)] { completeLoad(ad, done); });
  } else {
    completeLoad(ad, done);
  }
}

size_t LocalAdsSdk::pendingLoadCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

// The index counts loads still waiting, so delivering 0 of three makes the former 1 the new 0. An
// index past the end does nothing.
void LocalAdsSdk::deliverLoad(size_t index) {
  PendingLoad p;
  {
    std::lock_guard lock(mutex_);
    if (index >= pending_.size()) return;
    p = std::move(pending_[index]);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(index));
  }
  completeLoad(p.ad, p.done);
}

// The mode in force now, not at the request, decides the outcome, so a switch to NoFill fails
// loads already under way. A failed ad leaves the table, and its handle finds nothing afterwards.
void LocalAdsSdk::completeLoad(AdHandle ad, const LoadCallback& done) {
  std::optional<AdError> error;
  {
    std::lock_guard lock(mutex_);
    auto it = ads_.find(ad.id);
    if (!fills()) {
      if (it != ads_.end()) ads_.erase(it);
      error = settings_.mode == AdsMode::NoFill ? AdError{kNoFillCode, "No fill."}
                                                : AdError{kInternalErrorCode, settings_.errorMessage};
    } else if (it != ads_.end() && it->second.state == AdState::Loading) {
      it->second.state = AdState::Loaded;
    }
  }
  // The lock is released by now, so done may call straight back into the SDK, for instance to show
  // the ad.
  if (!done) return;
  if (error)
    done(std::nullopt, std::move(error));
  else
    done(ad, std::nullopt);
}

// ---- full-screen ads ---------------------------------------------------------

bool LocalAdsSdk::canShowAd(AdHandle ad) const {
  std::lock_guard lock(mutex_);
  auto it = ads_.find(ad.id);
  return it != ads_.end() && it->second.state == AdState::Loaded && !it->second.released;
}

// Does nothing, and drops the callback, unless the ad is a loaded, unreleased rewarded one and no
// other ad is showing.
void LocalAdsSdk::showRewarded(AdHandle ad, RewardCallback earned) {
  std::lock_guard lock(mutex_);
  auto it = ads_.find(ad.id);
  if (showing_ || it == ads_.end() || it->second.state != AdState::Loaded || it->second.released ||
      it->second.kind != FullScreenKind::Rewarded)
    return;
  it->second.state = AdState::Showing;
  it->second.earned = std::move(earned);
  showing_ = ad.id;
  watchLeft_ = settings_.watchSeconds;
  rewardEarned_ = false;
}

void LocalAdsSdk::showInterstitial(AdHandle ad) {
  std::lock_guard lock(mutex_);
  auto it = ads_.find(ad.id);
  if (showing_ || it == ads_.end() || it->second.state != AdState::Loaded || it->second.released ||
      it->second.kind != FullScreenKind::Interstitial)
    return;
  it->second.state = AdState::Showing;
  showing_ = ad.id;
  watchLeft_ = 0.0;
  rewardEarned_ = false;
}

void LocalAdsSdk::destroyAd(AdHandle ad) {
  std::lock_guard lock(mutex_);
  auto it = ads_.find(ad.id);
  if (it == ads_.end()) return;
  // An ad on screen stays until the player closes it.
  if (it->second.state == AdState::Showing)
    it->second.released = true;
  else
    ads_.erase(it);
}

std::optional<std::string> LocalAdsSdk::responseInfo(AdHandle ad) const {
  std::lock_guard lock(mutex_);
  auto it = ads_.find(ad.id);
  if (it == ads_.end() || it->second.state == AdState::Loading) return std::nullopt;
  return "house ad for " + it->second.adUnitId + (it->second.nonPersonalised ? ", non-personalised" : "");
}

AdScreen LocalAdsSdk::screen() const {
  std::lock_guard lock(mutex_);
  AdScreen s;
  for (const auto& [id, b] : banners_) {
    if (!b.destroyed) s.bannerViewLive = true;
    if (b.loaded && !b.destroyed) {
      s.bannerVisible = true;
      s.bannerSize = b.size;
      s.bannerPosition = b.position;
      s.bannerNonPersonalised = b.nonPersonalised;
    }
  }
  if (showing_) {
    // The entry is still there: destroyAd only marks a showing ad as released, and closeLocked
    // clears showing_ before erasing.
    s.fullScreen = ads_.at(*showing_).kind;
    s.fullScreenNonPersonalised = ads_.at(*showing_).nonPersonalised;
    s.watchSecondsLeft = watchLeft_;
    s.rewardEarned = rewardEarned_;
  }
  return s;
}

// The caller holds mutex_ and runs the returned callback after releasing it. rewardEarned_ limits
// a showing to one reward; a repeat, an interstitial or an empty screen gives an empty callback.
AdsSdk::RewardCallback LocalAdsSdk::earnLocked() {
  if (!showing_ || rewardEarned_) return {};
  Ad& ad = ads_.at(*showing_);
  if (ad.kind != FullScreenKind::Rewarded) return {};
  rewardEarned_ = true;
  watchLeft_ = 0.0;
  return std::exchange(ad.earned, {});
}

// The caller holds mutex_. An unreleased ad keeps its entry, so responseInfo still answers, but
// the Closed state rules out a second showing.
void LocalAdsSdk::closeLocked() {
  if (!showing_) return;
  auto it = ads_.find(*showing_);
  showing_.reset();
  if (it == ads_.end()) return;
  if (it->second.released)
    ads_.erase(it);
  else
    it->second.state = AdState::Closed;
}

void LocalAdsSdk::tick(double realSeconds) {
  RewardCallback earned;
  std::vector<Timed> due;
  {
    std::lock_guard lock(mutex_);
    clock_ += realSeconds;
    // Calls that fell due on the frame clock run below, outside the lock they take.
    for (size_t i = 0; i < timed_.size();)
      if (timed_[i].due <= clock_ + 1e-9) {
        // The small tolerance absorbs rounding: ten ticks of 0.1 add up to just under 1.0, yet
        // must reach a call due at 1.0.
        due.push_back(std::move(timed_[i]));
        timed_.erase(timed_.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    if (showing_ && !rewardEarned_ && ads_.at(*showing_).kind == FullScreenKind::Rewarded) {
      // With 5 seconds to watch and ticks of 2, this goes 3, 1, -1, and the third tick earns the
      // reward. The ad stays on screen until it is closed.
      watchLeft_ -= realSeconds;
      if (watchLeft_ <= 0.0) earned = earnLocked();
    }
  }
  // One long tick can collect a call due at 2.0 ahead of one due at 1.5 that was queued later;
  // sorting runs the 1.5 first.
  std::sort(due.begin(), due.end(),
            [](const Timed& a, const Timed& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  // A frame-clock call queued from here lands in timed_ and waits for a later tick, even with zero
  // delay.
  for (const Timed& t : due) t.fn();
  if (earned) deliver([earned, reward = settings_.reward] { earned(reward); });
}

void LocalAdsSdk::finishShowing() {
  RewardCallback earned;
  {
    std::lock_guard lock(mutex_);
    // Earning comes first because earnLocked needs showing_, which closeLocked clears.
    earned = earnLocked();
    closeLocked();
  }
  if (earned) deliver([earned, reward = settings_.reward] { earned(reward); });
}

// Closing early forfeits the reward; one that tick has already earned is unaffected.
void LocalAdsSdk::closeShowing() {
  std::lock_guard lock(mutex_);
  closeLocked();
}

}  // namespace fc::sdk

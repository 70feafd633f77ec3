#pragma once
// The mobile ads SDK as the game sees it: one banner view at a time, full-screen
// interstitial and rewarded ads loaded ahead of time and shown on request.
//
// Load and reward callbacks may arrive on any thread, after a delay; a caller
// that touches game state from them hands them to the main thread first
// (Engine::post). Ads are named by small value handles, so a callback that
// arrives after its ad was released carries nothing that can dangle.
//
// The lower half is the house-ad screen a front end draws and drives: which ad
// covers the screen, its watch countdown, and the player's close or watch.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fc {

struct AdHandle {
  uint64_t id = 0;
  friend bool operator==(AdHandle, AdHandle) = default;
};

struct BannerHandle {
  uint64_t id = 0;
  friend bool operator==(BannerHandle, BannerHandle) = default;
};

// Size in density-independent pixels; the standard banner is 320 × 50.
struct AdSize {
  int width = 320;
  int height = 50;
  friend bool operator==(AdSize, AdSize) = default;
};
inline constexpr AdSize kStandardBanner{320, 50};

enum class AdPosition { Top, Bottom };

// What an ad request carries besides the unit identifier.
struct AdRequest {
  std::vector<std::string> keywords;
};

struct AdError {
  int code = 0;
  std::string message;
};

// The reward an ad grants once it has been watched to the end.
struct AdReward {
  std::string type;
  double amount = 0.0;
};

enum class FullScreenKind { None, Interstitial, Rewarded };

// What the SDK shows right now, for a front end to draw and tests to read.
struct AdScreen {
  bool bannerVisible = false;        // a loaded banner view is on screen
  bool bannerViewLive = false;       // a banner view exists (created and not destroyed), loaded or not
  AdSize bannerSize{};
  AdPosition bannerPosition = AdPosition::Top;
  bool bannerNonPersonalised = false;  // chosen without the player's data
  FullScreenKind fullScreen = FullScreenKind::None;
  bool fullScreenNonPersonalised = false;
  double watchSecondsLeft = 0.0;     // rewarded: countdown before the reward is earned
  bool rewardEarned = false;         // rewarded: the countdown has run out
  friend bool operator==(const AdScreen&, const AdScreen&) = default;
};

class AdsSdk {
 public:
  using InitCallback = std::function<void()>;
  // Brings the loaded ad or nothing, and an error or nothing.
  using LoadCallback = std::function<void(std::optional<AdHandle>, std::optional<AdError>)>;
  using RewardCallback = std::function<void(AdReward)>;

  virtual ~AdsSdk() = default;

  virtual void initialize(InitCallback done) = 0;

  // A view that shows nothing until it is loaded.
  virtual BannerHandle createBannerView(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  virtual void loadBanner(BannerHandle view, const AdRequest& request) = 0;
  // Removes the banner from the screen; a view already destroyed is ignored.
  virtual void destroyBannerView(BannerHandle view) = 0;

  virtual void loadRewarded(const std::string& adUnitId, const AdRequest& request, LoadCallback done) = 0;
  virtual void loadInterstitial(const std::string& adUnitId, const AdRequest& request, LoadCallback done) = 0;
  // True while the ad is loaded, not yet shown and not released.
  virtual bool canShowAd(AdHandle ad) const = 0;
  // `earned` runs at most once, when the player has earned the reward.
  virtual void showRewarded(AdHandle ad, RewardCallback earned) = 0;
  virtual void showInterstitial(AdHandle ad) = 0;
  // Releases a loaded ad. An ad already on screen stays there until the player
  // closes it, and still pays its reward.
  virtual void destroyAd(AdHandle ad) = 0;
  virtual std::optional<std::string> responseInfo(AdHandle ad) const = 0;
  virtual std::string errorText(const AdError& error) const { return error.message; }

  // ---- the house-ad screen (front ends, scripts, tests) -----------------
  virtual AdScreen screen() const = 0;
  // Advances the full-screen ad's countdown by real (unscaled) seconds.
  virtual void tick(double realSeconds) = 0;
  // The player watches the full-screen ad to its end and closes it.
  virtual void finishShowing() = 0;
  // The player closes the full-screen ad now; a rewarded ad closed before its
  // countdown has run out pays nothing.
  virtual void closeShowing() = 0;
};

}  // namespace fc

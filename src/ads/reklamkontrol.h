#pragma once
// reklamkontrol: the ad controller of a scene (garage or mission scene).
//
// When its scene loads, before any other behaviour starts, it initialises the
// ads SDK, creates the top banner view (not loaded) and starts loading one
// rewarded and one interstitial ad. It shows the banner and the interstitial on
// request and shows the rewarded ad, paying the reward that fits the scene: 4000
// in the garage; in the mission scene a full tank or the mission payout once
// more, chosen by "HangiOdul".
//
// The SDK may call back from its own thread; every callback is handed to the
// main thread (Engine::post) before it touches fields, widgets or the store,
// and is dropped when the controller is gone by then.
#include <optional>
#include <string>

#include "platform/ads_sdk.h"
#include "platform/behaviour.h"
#include "platform/handle.h"

namespace fc {

class GameManager;
class GarageManager;

class reklamkontrol : public Behaviour {
  FC_BEHAVIOUR(reklamkontrol)

 private:
  Ref<GameManager> gameManager;      // the mission controller; absent in the garage
  Ref<GarageManager> garageManager;  // the garage controller; absent in the mission scene

 public:
  std::optional<AdHandle> rewardedAd;    // none until a load succeeds
  std::optional<AdHandle> interstitial;  // as rewardedAd, for the interstitial
  std::optional<BannerHandle> bannerView;  // the last view created, also once destroyed
  const std::string Rewardid;
  const std::string interstitialid;
  const std::string bannerid;

  // What a rewarded ad watched in the garage pays.
  static constexpr int kGarageReward = 4000;

  reklamkontrol();

  // Wakes before the other behaviours of its scene, which find it at their start.
  int wakeOrder() const override { return -100; }
  void awake() override;  // the wake sequence

  void LoadRewardedAd();
  void LoadInterstitialAd();
  void hideBanner();
  void showBanner();
  void ShowAd();
  void ShowRewardedAd();

 private:
  void RequestBanner();
  void OnRewardedAdLoaded(std::optional<AdHandle> ad, std::optional<AdError> error);
  void OnInterstitialAdLoaded(std::optional<AdHandle> ad, std::optional<AdError> error);
  void OnUserEarnedReward(AdReward reward);

  using LoadHandler = void (reklamkontrol::*)(std::optional<AdHandle>, std::optional<AdError>);
  // An SDK callback that runs `handler` on the main thread, if this controller still exists.
  AdsSdk::LoadCallback onMainThread(LoadHandler handler);
  AdsSdk::RewardCallback rewardOnMainThread();
  std::string errorTextOf(const std::optional<AdError>& error) const;
};

}  // namespace fc

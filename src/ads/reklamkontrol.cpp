/*
 * Keeps a rewarded and an interstitial ad loaded, manages the top banner and pays the player for a
 * watched rewarded ad. awake finds the scene's controller and starts both loads; results come back
 * through the engine's queue and fill the optional handles that the show methods test. Each show
 * call schedules a new load, which drops the old handle before asking for another. The reward
 * depends on the active scene and on values in the progress store. Without an AdsSdk, loads are
 * only logged and shows only schedule the next load.
 */
#include "ads/reklamkontrol.h"

#include <cstdint>
#include <utility>

#include <fmt/format.h>

#include "ads/ad_config.h"
#include "garage/garage_manager.h"
#include "mission/game_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/progress_store.h"
#include "platform/widgets.h"
#include "progress/keys.h"

namespace fc {

const ClassInfo& reklamkontrol::staticClassInfo() {
  // ShowAd and ShowRewardedAd pass "LoadInterstitialAd" and "LoadRewardedAd" to invoke as strings,
  // so renaming those ops means changing the strings too.
  static const ClassInfo info = ClassBuilder<reklamkontrol>("reklamkontrol")
                                    .op("LoadRewardedAd", &reklamkontrol::LoadRewardedAd)
                                    .op("LoadInterstitialAd", &reklamkontrol::LoadInterstitialAd)
                                    .op("hideBanner", &reklamkontrol::hideBanner)
                                    .op("showBanner", &reklamkontrol::showBanner)
                                    .op("ShowAd", &reklamkontrol::ShowAd)
                                    .op("ShowRewardedAd", &reklamkontrol::ShowRewardedAd)
                                    .field("gameManager", &reklamkontrol::gameManager)
                                    .field("garageManager", &reklamkontrol::garageManager)
                                    .build();
  return info;
}

reklamkontrol::reklamkontrol()
    : Rewardid(ad_config::kRewardedAdUnitId),
      interstitialid(ad_config::kInterstitialAdUnitId),
      bannerid(ad_config::kBannerAdUnitId) {}

void reklamkontrol::awake() {
  // 1. One of the two controllers is absent in each scene.
  gameManager = refOf(engine().findObjectOfType<GameManager>());
  // A controller that is absent leaves its Ref empty, which is why OnUserEarnedReward tests both
  // before use.
  garageManager = refOf(engine().findObjectOfType<GarageManager>());
  AdsSdk* sdk = engine().service<AdsSdk>();
  if (sdk) {
    // 2.
    sdk->initialize([] {});
    // 3. Created but not loaded: no banner shows until showBanner.
    bannerView = sdk->createBannerView(bannerid, kStandardBanner, AdPosition::Top);
  }
  // 4.
  LoadRewardedAd();
  LoadInterstitialAd();
}

// ---- loading ---------------------------------------------------------------

void reklamkontrol::LoadRewardedAd() {
  AdsSdk* sdk = engine().service<AdsSdk>();
  if (rewardedAd) {
    if (sdk) sdk->destroyAd(*rewardedAd);
    // Reset even when there is no SDK, so ShowRewardedAd finds no ad to show until a later load
    // succeeds.
    rewardedAd.reset();
  }
  engine().log().debug("Loading the rewarded ad.");
  if (sdk) sdk->loadRewarded(Rewardid, AdRequest{}, onMainThread(&reklamkontrol::OnRewardedAdLoaded));
}

void reklamkontrol::OnRewardedAdLoaded(std::optional<AdHandle> ad, std::optional<AdError> error) {
  // A result counts as loaded only with an ad and no error. If both are missing, errorTextOf gives
  // an empty string and the log line ends after the colon.
  if (!ad || error) {
    engine().log().error("Rewarded ad failed to load an ad with error : " + errorTextOf(error));
    return;
  }
  AdsSdk* sdk = engine().service<AdsSdk>();
  // The response text is only for the log; when it is missing, an empty string is logged and the
  // ad is still kept.
  const std::optional<std::string> response = sdk ? sdk->responseInfo(*ad) : std::nullopt;
  engine().log().debug("Rewarded ad loaded with response : " + response.value_or(""));
  rewardedAd = ad;
}

void reklamkontrol::LoadInterstitialAd() {
  AdsSdk* sdk = engine().service<AdsSdk>();
  // The same replace-then-load order as LoadRewardedAd, but this request also carries a keyword.
  if (interstitial) {
    if (sdk) sdk->destroyAd(*interstitial);
    interstitial.reset();
  }
  engine().log().debug("Loading the interstitial ad.");
  AdRequest request;
  request.keywords.emplace_back(ad_config::kInterstitialKeyword);
  if (sdk) sdk->loadInterstitial(interstitialid, request, onMainThread(&reklamkontrol::OnInterstitialAdLoaded));
}

void reklamkontrol::OnInterstitialAdLoaded(std::optional<AdHandle> ad, std::optional<AdError> error) {
  if (!ad || error) {
    engine().log().error("interstitial ad failed to load an ad with error : " + errorTextOf(error));
    return;
  }
  AdsSdk* sdk = engine().service<AdsSdk>();
  const std::optional<std::string> response = sdk ? sdk->responseInfo(*ad) : std::nullopt;
  engine().log().debug("Interstitial ad loaded with response : " + response.value_or(""));
  interstitial = ad;
}

// Prefers the SDK's own description of the error and falls back to the message stored in it when
// no SDK is registered.
std::string reklamkontrol::errorTextOf(const std::optional<AdError>& error) const {
  if (!error) return {};
  AdsSdk* sdk = engine().service<AdsSdk>();
  return sdk ? sdk->errorText(*error) : error->message;
}

// ---- banner ----------------------------------------------------------------

void reklamkontrol::RequestBanner() {
  AdsSdk* sdk = engine().service<AdsSdk>();
  if (!sdk) return;
  bannerView = sdk->createBannerView(bannerid, kStandardBanner, AdPosition::Top);
  sdk->loadBanner(*bannerView, AdRequest{});
}

void reklamkontrol::showBanner() {
  // The old view has to go first: RequestBanner overwrites bannerView, and the handle needed to
  // destroy the old one would be lost.
  hideBanner();
  RequestBanner();
}

void reklamkontrol::hideBanner() {
  AdsSdk* sdk = engine().service<AdsSdk>();
  if (sdk && bannerView) sdk->destroyBannerView(*bannerView);
}

// ---- showing ---------------------------------------------------------------

void reklamkontrol::ShowAd() {
  AdsSdk* sdk = engine().service<AdsSdk>();
  if (sdk && interstitial && sdk->canShowAd(*interstitial)) sdk->showInterstitial(*interstitial);
  // Also when nothing was shown: a failed load is retried only from here.
  invoke("LoadInterstitialAd", 0.1f);
}

void reklamkontrol::ShowRewardedAd() {
  AdsSdk* sdk = engine().service<AdsSdk>();
  // The handle alone is not enough, since a loaded ad may no longer be showable; canShowAd is
  // asked right before showing. The reward arrives separately through the callback, so nothing is
  // paid here.
  if (sdk && rewardedAd && sdk->canShowAd(*rewardedAd)) sdk->showRewarded(*rewardedAd, rewardOnMainThread());
  invoke("LoadRewardedAd", 0.1f);
}

// Chooses one of three rewards: a fixed sum in scene 0, fuel when kHangiOdul is nonzero, otherwise
// the stored payout again. The reward's own type and amount are only logged and do not affect what
// is paid.
void reklamkontrol::OnUserEarnedReward(AdReward reward) {
  Engine& e = engine();
  ProgressStore& store = e.store();
  // 1.
  const int scene = e.activeSceneIndex();
  // Scene 0 is tested first, so a nonzero kHangiOdul left in the store cannot turn a garage reward
  // into fuel.
  if (scene == 0) {
    // 2. The garage pays a fixed amount.
    store.setInt(keys::kPara, saturatingAdd(store.getInt(keys::kPara), kGarageReward));
    // The label is filled from the store after the write, so it shows the saved balance. The
    // payment stands even if the label is missing.
    if (garageManager && garageManager->ParaText)
      garageManager->ParaText->text = e.numberFormat().n0(store.getInt(keys::kPara));
  } else if (store.getInt(keys::kHangiOdul) != 0) {
    // 3. Refuel; the time scale stays as it is until a widget of the panel resumes play.
    if (gameManager) {
      // Fuel is added before the panel is hidden. With no GameManager both steps are skipped, but
      // the banner is still destroyed below.
      gameManager->BenzinEkle();
      if (gameManager->BenzinOverPanel) gameManager->BenzinOverPanel->setActive(false);
    }
    AdsSdk* sdk = e.service<AdsSdk>();
    if (sdk && bannerView) sdk->destroyBannerView(*bannerView);
  } else {
    // 4. The payout once more: trusts whatever "UcretTam" holds.
    const int32_t payout = store.getInt(keys::kUcretTam);
    // Only one more payout is added, while the label shows the doubled total: with kPara at 500
    // and a payout of 300, the store ends at 800 and FParaText shows "+600".
    store.setInt(keys::kPara, saturatingAdd(store.getInt(keys::kPara), payout));
    if (gameManager) {
      // Twice the payout is computed in 64 bits, so a large stored payout cannot overflow.
      if (gameManager->FParaText) gameManager->FParaText->text = "+" + e.numberFormat().n0(2 * int64_t{payout});
      if (gameManager->TParatext) gameManager->TParatext->text = e.numberFormat().n0(store.getInt(keys::kPara));
    }
  }
  // 5. The amount in its shortest round-trip text form: 1 prints "1", 2.5 "2.5".
  e.log().debug(fmt::format("Rewarded ad rewarded the user. Type: {}, amount: {}.", reward.type, reward.amount));
}

// ---- hand-over to the main thread -------------------------------------------

AdsSdk::LoadCallback reklamkontrol::onMainThread(LoadHandler handler) {
  // The raw engine pointer is used on the SDK's thread to reach the queue, so the engine must
  // outlive every pending load.
  Engine* target = &engine();
  Ref<reklamkontrol> self = refOf(*this);
  // Runs on whatever thread the SDK calls from: it only queues, and the handle
  // is resolved on the main thread.
  return [target, self, handler](std::optional<AdHandle> ad, std::optional<AdError> error) {
    target->post([self, handler, ad, error = std::move(error)]() mutable {
      // Load results for a controller that is gone are dropped here, before its handler can touch
      // any member.
      if (reklamkontrol* controller = self.get()) (controller->*handler)(ad, std::move(error));
    });
  };
}

// Does for the reward callback what onMainThread does for loads, with the handler fixed to
// OnUserEarnedReward. The scene index and store are therefore read when the queued task runs, not
// when the SDK reports the reward, and nothing is paid if the controller is gone by then.
AdsSdk::RewardCallback reklamkontrol::rewardOnMainThread() {
  Engine* target = &engine();
  Ref<reklamkontrol> self = refOf(*this);
  return [target, self](AdReward reward) {
    target->post([self, reward = std::move(reward)]() mutable {
      if (reklamkontrol* controller = self.get()) controller->OnUserEarnedReward(std::move(reward));
    });
  };
}

}  // namespace fc

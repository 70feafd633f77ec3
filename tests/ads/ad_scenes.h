#pragma once
// Small garage and mission scenes around the ad controller: the scene's
// controller holds only the fields the reward touches, and is switched off
// after the scene has woken so its own scene-start logic stays out of the way.
#include <memory>

#include "ads/reklamkontrol.h"
#include "garage/garage_manager.h"
#include "mission/game_manager.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "sdk/ads/local_ads_sdk.h"
#include "support/test_context.h"

namespace fc::testing {

inline constexpr int kGarageScene = 0;
inline constexpr int kMissionScene = 1;

class AdScenes {
 public:
  explicit AdScenes(sdk::LocalAdsSettings settings = {}, bool withSdk = true) {
    if (withSdk) {
      sdk_ = std::make_shared<sdk::LocalAdsSdk>(settings);
      engine().setService<AdsSdk>(sdk_);
    }
    engine().registerScene(kGarageScene, [](Engine& e) {
      auto& manager = e.createObject("GarageManager").addComponent<GarageManager>();
      manager.ParaText = refOf(e.createObject("ParaText").addComponent<Text>());
      e.createObject("Reklam").addComponent<reklamkontrol>();
    });
    engine().registerScene(kMissionScene, [](Engine& e) {
      auto& manager = e.createObject("GameManager").addComponent<GameManager>();
      manager.BenzinCircle = refOf(e.createObject("BenzinCircle").addComponent<Image>());
      manager.BenzinOverPanel = e.createObject("BenzinOverPanel").ref();
      manager.FParaText = refOf(e.createObject("FParaText").addComponent<Text>());
      manager.TParatext = refOf(e.createObject("TParatext").addComponent<Text>());
      e.createObject("Reklam").addComponent<reklamkontrol>();
    });
  }

  // Loads a scene; its controller has been found by the ad controller by now.
  void load(int scene) {
    engine().loadSceneNow(scene);
    if (auto* g = engine().findObjectOfType<GarageManager>()) g->setEnabled(false);
    if (auto* g = engine().findObjectOfType<GameManager>()) g->setEnabled(false);
  }

  Engine& engine() { return ctx_.engine(); }
  TestContext& ctx() { return ctx_; }
  ProgressStore& store() { return engine().store(); }
  Log& log() { return engine().log(); }
  sdk::LocalAdsSdk& sdk() { return *sdk_; }
  reklamkontrol& ads() { return *engine().findObjectOfType<reklamkontrol>(); }
  Text& text(const char* name) { return *engine().findObject(name)->getComponent<Text>(); }
  GameObject& object(const char* name) { return *engine().findObject(name); }
  // The mission controller, switched off after wake.
  GameManager& gameManager() { return *object("GameManager").getComponent<GameManager>(); }

  // Shows the held rewarded ad and lets the player watch it to the end.
  void watchRewardedAd() {
    ads().ShowRewardedAd();
    sdk().finishShowing();
    ctx_.frames(1);
  }

 private:
  TestContext ctx_;
  std::shared_ptr<sdk::LocalAdsSdk> sdk_;
};

}  // namespace fc::testing

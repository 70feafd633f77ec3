#pragma once
// An ads SDK stand-in whose full-screen ad is put on show by the test, and
// which records how the script runner ends it and how much time it was given.
#include "platform/ads_sdk.h"

namespace fc::testing {

class FakeAdsSdk final : public AdsSdk {
 public:
  FullScreenKind showing = FullScreenKind::None;
  int finished = 0;
  int closed = 0;
  double ticked = 0.0;

  void initialize(InitCallback done) override { done(); }
  BannerHandle createBannerView(const std::string&, AdSize, AdPosition) override { return {}; }
  void loadBanner(BannerHandle, const AdRequest&) override {}
  void destroyBannerView(BannerHandle) override {}
  void loadRewarded(const std::string&, const AdRequest&, LoadCallback) override {}
  void loadInterstitial(const std::string&, const AdRequest&, LoadCallback) override {}
  bool canShowAd(AdHandle) const override { return false; }
  void showRewarded(AdHandle, RewardCallback) override {}
  void showInterstitial(AdHandle) override {}
  void destroyAd(AdHandle) override {}
  std::optional<std::string> responseInfo(AdHandle) const override { return std::nullopt; }

  AdScreen screen() const override {
    AdScreen s;
    s.fullScreen = showing;
    return s;
  }
  void tick(double realSeconds) override { ticked += realSeconds; }
  void finishShowing() override {
    ++finished;
    showing = FullScreenKind::None;
  }
  void closeShowing() override {
    ++closed;
    showing = FullScreenKind::None;
  }
};

}  // namespace fc::testing

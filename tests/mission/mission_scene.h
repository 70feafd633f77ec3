#pragma once
// A mission-scene skeleton built in code, for tests that drive GameManager and
// the mission objects frame by frame.
//
//   fc::testing::MissionScene scene;          // builds nothing yet
//   scene.store().setInt("SeciliGorev", 4);   // the selection, as the garage leaves it
//   scene.start();                            // loads scene 1 and runs its first frame
//   scene.gm().LevelBitir();
//   scene.ctx.simulate(2.0);
//
// Every GameManager field points at a plain object of the scene: four vehicles
// (rigid body and vehicle controller each), 26 mission roots and camera
// anchors, the part arrays at their shop lengths (24, 32, 36, 20, 28, all
// inactive), the panels, widgets, sounds and clips. The ad controller (with a
// counting ads SDK), the look joystick and the route guidance are present
// unless the options leave them out. Scene 1 rebuilds the same skeleton, so a
// reload starts a fresh GameManager; scene 0 is an empty garage.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "mission/game_manager.h"
#include "platform/ads_sdk.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "support/test_context.h"

namespace fc {
class Joystick;
class reklamkontrol;
class RouteGuidance;
}  // namespace fc

namespace fc::testing {

// An ads SDK that loads nothing and counts what it is asked for.
class CountingAdsSdk final : public AdsSdk {
 public:
  int bannerViewsCreated = 0;
  int bannerLoads = 0;
  int bannerViewsDestroyed = 0;

  void initialize(InitCallback done) override {
    if (done) done();
  }
  BannerHandle createBannerView(const std::string&, AdSize, AdPosition) override {
    return BannerHandle{static_cast<uint64_t>(++bannerViewsCreated)};
  }
  void loadBanner(BannerHandle, const AdRequest&) override { ++bannerLoads; }
  void destroyBannerView(BannerHandle) override { ++bannerViewsDestroyed; }
  void loadRewarded(const std::string&, const AdRequest&, LoadCallback) override {}
  void loadInterstitial(const std::string&, const AdRequest&, LoadCallback) override {}
  bool canShowAd(AdHandle) const override { return false; }
  void showRewarded(AdHandle, RewardCallback) override {}
  void showInterstitial(AdHandle) override {}
  void destroyAd(AdHandle) override {}
  std::optional<std::string> responseInfo(AdHandle) const override { return std::nullopt; }
  AdScreen screen() const override { return {}; }
  void tick(double) override {}
  void finishShowing() override {}
  void closeShowing() override {}
};

struct MissionSceneOptions {
  bool adController = true;
  bool joystick = true;
  bool navigation = true;
};

class MissionScene {
 public:
  static constexpr int kVehicles = 4;
  static constexpr int kMissions = 26;
  static constexpr std::array<int, 5> kPartLengths = {24, 32, 36, 20, 28};
  static constexpr float kFuelStart = 1.0f;

  explicit MissionScene(MissionSceneOptions options = {});

  TestContext ctx;
  Engine& engine() { return ctx.engine(); }
  ProgressStore& store() { return ctx.store(); }
  Log& log() { return ctx.log(); }

  // Loads scene 1 now; GameManager runs its scene start on the next frame.
  void load();
  // load() and one frame: the scene has started.
  void start();

  // The scene's controller (after a reload, the new one).
  GameManager& gm();
  // Found by type; empty when the options left them out.
  reklamkontrol* ads();
  Joystick* joystick();
  RouteGuidance* navigation();
  CountingAdsSdk& adsSdk() { return *adsSdk_; }

  // The part array of category c (0 exhausts … 4 roof beacons).
  const std::vector<ObjectRef>& parts(int category);
  // Shorthands for the object behind a field.
  static GameObject& obj(const ObjectRef& r) { return *r.get(); }
  static bool active(const ObjectRef& r) { return r && r->activeSelf(); }
  // Indices of the active entries of an array.
  static std::vector<int> activeIndices(const std::vector<ObjectRef>& array);

  // The clips the scene gives GameManager.
  AudioClipRef sirenClip, hornClip, sirenHornClip, waterClip;
  std::vector<AudioClipRef> effectClips;

  // Where mission i's camera anchor stands.
  static Vec3 anchorPosition(int mission);

 private:
  void build(Engine& e);

  MissionSceneOptions options_;
  std::shared_ptr<CountingAdsSdk> adsSdk_;
};

}  // namespace fc::testing

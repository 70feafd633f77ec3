// Every sound the scenes play is heard in the window: the scenes' clips carry
// only a name, and each name the game uses has a synthesised sound behind it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "frontend/clip_library.h"
#include "mission/game_manager.h"
#include "mission/mission_scene.h"
#include "platform/vehicle.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_kit.h"
#include "support/test_context.h"

namespace fc {
namespace {

void collectClipNames(const Engine& e, std::set<std::string>& names) {
  for (GameObject* o : e.objects(true))
    for (const auto& c : o->components())
      if (const auto* source = dynamic_cast<const AudioSource*>(c.get()); source && source->clip)
        names.insert(source->clip->name);
}

TEST(SceneSounds, EveryClipOfBothScenesHasASound) {
  testing::TestContext ctx;
  Engine& e = ctx.engine();
  e.setService<AdsSdk>(std::make_shared<testing::CountingAdsSdk>());
  e.setService<DrivingControls>(std::make_shared<DrivingControls>());
  registerGameScenes(e);
  std::set<std::string> names;
  for (int scene : {0, 1}) {
    e.loadSceneNow(scene);
    ctx.frames(2);
    collectClipNames(e, names);
  }
  if (const GameManager* gm = e.findObjectOfType<GameManager>())
    for (const AudioClipRef& clip : gm->Sesler)
      if (clip) names.insert(clip->name);
  // The names scene code may pick from, the menu music's first tracks among them.
  for (std::string_view n : {scene::clips::kClick, scene::clips::kSiren, scene::clips::kHorn, scene::clips::kWater,
                             scene::clips::kEngine, scene::clips::kFinish, scene::clips::kRescue, scene::clips::kBeep})
    names.insert(std::string(n));
  for (int track = 0; track < 3; ++track) names.insert(scene::clips::menuTrack(track));
  ASSERT_GT(names.size(), 8u);

  frontend::ClipLibrary library(44100);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const AudioClipRef sound = library.playable(scene::namedClip(name));
    ASSERT_TRUE(sound) << "no sound for the clip";
    EXPECT_GT(sound->seconds(), 0.02);
    float loudest = 0.0f;
    for (float s : sound->samples) loudest = std::max(loudest, std::abs(s));
    EXPECT_GT(loudest, 0.05f) << "silent";
  }
}

}  // namespace
}  // namespace fc

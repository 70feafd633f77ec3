/*
 * Hands the engine both scene builders; the garage supplies its own index, the mission's is given
 * here.
 */
#include "scenes/game_scenes.h"

#include "platform/engine.h"
#include "scenes/garage_scene.h"
#include "scenes/mission_scene.h"

namespace fc {

void registerGameScenes(Engine& engine) {
  registerGarageScene(engine);
  engine.registerScene(mission_scene::kBuildIndex, buildMissionScene);
}

}  // namespace fc

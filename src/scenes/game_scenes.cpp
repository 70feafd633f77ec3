#include "scenes/game_scenes.h"

#include "platform/engine.h"

namespace fc {

// No scene content yet: the garage and the mission scene are registered here
// once they are built.
void registerGameScenes(Engine& /*engine*/) {}

}  // namespace fc

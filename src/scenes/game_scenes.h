#pragma once
// The game's scenes, registered with the engine under their build indices
// (0 the garage, 1 the mission scene) so that front ends can load them.
namespace fc {

class Engine;

void registerGameScenes(Engine& engine);

}  // namespace fc

#pragma once
// The garage (build index 0), the game's menu: a showroom with the four fire
// engines and all their part models, the showroom camera, and the interface
// for browsing and buying vehicles and parts, choosing a mission, the
// settings, the licence plate and the loading screen, laid out for a
// 1280 x 720 screen.
namespace fc {

class Engine;

inline constexpr int kGarageSceneIndex = 0;

// Builds the garage's objects into the engine's (empty) current scene.
void buildGarageScene(Engine& engine);

// Registers buildGarageScene under kGarageSceneIndex.
void registerGarageScene(Engine& engine);

}  // namespace fc

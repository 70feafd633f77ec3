#pragma once
// What the mission scene's builders share while they put the scene together:
// the engine, the controller whose fields they fill, and the steps in the
// order the scene is built. Only the builders in this folder include it.
#include "ads/reklamkontrol.h"
#include "mission/game_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace fc::mission_scene {

struct Build {
  Engine& engine;
  GameManager& gm;
  GameObject& controllerObject;
  reklamkontrol& ads;
};

// The city from the layout: ground, roads, buildings, parks, props, fuel
// stations and the decorations that move.
void buildCity(Build& b);
// The 26 mission roots with their bays, fires and cats, and the camera anchors.
void buildSites(Build& b);
// The four fire engines with their part slots, plates and beacon lights, and
// the chase anchor that follows the driven one.
void buildVehicles(Build& b);
// The nozzle rig: camera, spray, nozzle tip, rescue basket and the water ball.
void buildNozzleRig(Build& b);
// The touch interface on the canvas, bound to the controller and the ad controller.
void buildInterface(Build& b);

}  // namespace fc::mission_scene

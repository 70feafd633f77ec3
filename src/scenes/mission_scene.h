#pragma once
// The mission scene (build index 1): the city, the 26 mission sites, the four
// fire engines with their part slots, the nozzle rig with the water cannon and
// the rescue basket, the fuel stations and the touch interface, all wired to
// the scene's controller GameManager.
namespace fc {

class Engine;

namespace mission_scene {

inline constexpr int kBuildIndex = 1;

// The water ball's mass. The cannon pushes a ball with 1000 N for one 0.02 s
// physics step, so it leaves at 20 / mass m/s: with 1 kg, 20 m/s, which
// carries a ball thrown level from the nozzle (about 4.5 m up) some 19 m and
// one aimed 15 degrees up some 31 m before it reaches the ground.
inline constexpr float kWaterBallMass = 1.0f;
inline constexpr float kWaterBallRadius = 0.25f;

// Where the rescue basket rides on the nozzle rig: ahead of the rig's origin,
// at the rig's height. The rig stands above the bay; the basket reaches the
// building face that holds the mission's ledges.
inline constexpr float kBasketReach = 6.2f;
inline constexpr float kBasketSize = 2.4f;

}  // namespace mission_scene

// Builds the mission scene into `engine` (the scene builder of build index 1).
void buildMissionScene(Engine& engine);

}  // namespace fc

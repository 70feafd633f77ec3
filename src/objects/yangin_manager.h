#pragma once
// A fire of a mission. It counts the water balls that enter its hit volume,
// shows the progress on the mission controller's fire gauge and on the fourth
// hit puts itself out: flames stop, one objective is counted and the mission
// controller checks whether the mission is complete.
//
// The fire object carries a box collider (the trigger), an audio source, child
// 0 (the flames: particle system and animator) and child 1 (a particle system
// shown as the fire goes out). A part missing from a broken scene is skipped.
#include "platform/behaviour.h"
#include "platform/handle.h"

namespace fc {

class GameManager;

class YanginManager : public Behaviour {
  FC_BEHAVIOUR(YanginManager)

 public:
  int SuSayac = 0;  // water hits counted on this fire

 private:
  Ref<GameManager> gameManager;

 public:
  static constexpr int kHitsToPutOut = 4;

  void start() override;
  void onTriggerEnter(Collider& other) override;

 private:
  // Writes the gauge fill for the current count (0.25, 0.5, 0.75, -, 1.0).
  void AtesInfoAyarla();
  void Atesinfosifirla();
  void AtesParticleStop();
  void putOut();
};

}  // namespace fc

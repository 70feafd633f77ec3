#pragma once
// The rescue platform's trigger volume. It shows the mission controller's
// rescue button while a cat is inside and, once the controller has counted a
// rescue (its `kurtarsay` is 1), takes the cat out of the scene.
#include "platform/behaviour.h"
#include "platform/handle.h"

namespace fc {

class GameManager;

class PlatformKurtar : public Behaviour {
  FC_BEHAVIOUR(PlatformKurtar)

 private:
  Ref<GameManager> gameManager;

 public:
  void start() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  // Deactivates the cat and clears the count when exactly one rescue is pending.
  void takeAwayIfRescued(Collider& cat);
};

}  // namespace fc

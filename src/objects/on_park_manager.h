#pragma once
// The front sensor of the parking bay. It only reports its sensor into the
// state that the rear sensor (ArkaParkManager) holds, and starts the parking
// timer on it.
#include "platform/behaviour.h"
#include "platform/handle.h"

namespace fc {

class ArkaParkManager;
class GameManager;

class OnParkManager : public Behaviour {
  FC_BEHAVIOUR(OnParkManager)

 private:
  Ref<GameManager> gameManager;
  Ref<ArkaParkManager> arkaParkManager;

 public:
  void start() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;
};

}  // namespace fc

#pragma once
// The loader of a loading scene: when its scene starts it loads, in the
// background, the scene whose build index the garage stored, and shows nothing.
#include "platform/behaviour.h"
#include "platform/task.h"

namespace fc {

class LoadManager : public Behaviour {
  FC_BEHAVIOUR(LoadManager)

 public:
  void start() override;

 private:
  Task loadrutin();
};

}  // namespace fc

#pragma once
// Keeps its object turned towards a target, with the world's up as up.
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/transform.h"

namespace fc {

class lookAt : public Behaviour {
  FC_BEHAVIOUR(lookAt)

 public:
  Ref<Transform> player;  // the target to face

  void update() override;
};

}  // namespace fc

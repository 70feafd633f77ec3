#pragma once
// Keeps its object on another object's place and turn, once a frame after
// everything has moved, whether or not that other object is shown. A trigger
// volume that has to go on working for a physics step after what it rides on
// is put away (the rescue basket's, when the finish hides the nozzle rig at
// the moment of the last rescue) rides this way instead of as a child.
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/transform.h"

namespace fc {

class Follow : public Behaviour {
  FC_BEHAVIOUR(Follow)

 public:
  Ref<Transform> target;  // the place and turn to keep

  void start() override { lateUpdate(); }
  void lateUpdate() override;
};

}  // namespace fc

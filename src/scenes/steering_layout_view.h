#pragma once
// Shows the steering controls of the driving-control layout in use: the left
// and right buttons, the steering wheel or the tilt hint. The layout is the
// vehicle package's global setting, which the pause menu's layout buttons
// change; the view follows it every frame.
#include "platform/behaviour.h"
#include "platform/handle.h"

namespace fc {

class SteeringLayoutView final : public Behaviour {
  FC_BEHAVIOUR(SteeringLayoutView)

 public:
  ObjectRef buttons;  // touch-button layout
  ObjectRef wheel;    // steering-wheel layout
  ObjectRef tilt;     // tilt layout

  void start() override;
  void update() override;
  bool takesPointer() const override { return false; }

 private:
  void show(int layout);
  int shown_ = -1;
};

}  // namespace fc

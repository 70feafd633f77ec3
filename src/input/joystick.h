#pragma once
// The look joystick: a pad with a knob that turns the nozzle camera.
// (Being filled in: only the members other classes use are declared so far.)
#include "platform/behaviour.h"
#include "platform/transform.h"

namespace fc {

class Joystick : public Behaviour {
 public:
  Ref<Transform> Kamera;
  float xRotation = 0.0f;
  float yRotation = 0.0f;
};

}  // namespace fc

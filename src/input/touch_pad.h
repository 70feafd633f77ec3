#pragma once
// A widget that follows the one finger (or the mouse) pressing it: where the
// finger is now and how far it moved since the last follow(), in canvas
// units. A second finger landing on it while it is held is ignored, and the
// finger is found by its identifier, not by its place in the touch list, so
// fingers lifted elsewhere never hand it another finger's position.
#include "platform/behaviour.h"
#include "platform/input.h"
#include "platform/math.h"

namespace fc {

class TouchPad : public Behaviour {
  FC_BEHAVIOUR(TouchPad)

 public:
  bool Pressed = false;
  int PointerId = 0;
  Vec2 Position{0.0f};  // the finger's position, canvas units
  Vec2 Delta{0.0f};     // its movement over the last follow()

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onDisable() override;
  // Reads the finger's position from the input (once per frame).
  void follow(const Input& input);

 private:
  void release();
};

}  // namespace fc

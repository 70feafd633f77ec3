#pragma once
// A touch area that reports how far the finger holding it moved since the
// previous update, every frame or, when `UseFixedUpdate` is set, every
// physics step.
#include "platform/behaviour.h"
#include "platform/math.h"

namespace fc {

class TouchField : public Behaviour {
  FC_BEHAVIOUR(TouchField)

 public:
  Vec2 TouchDist{0.0f};  // pointer movement since the previous update; zero while released

 protected:
  Vec2 PointerOld{0.0f};
  int PointerId = 0;

 public:
  bool Pressed = false;
  bool UseFixedUpdate = false;

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void update() override;
  void fixedUpdate() override;

 private:
  void DoUpdate();
};

}  // namespace fc

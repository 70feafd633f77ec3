#pragma once
// The look joystick: a round pad with a knob. While a finger holds the pad the
// knob follows it within the pad and the nozzle camera `Kamera` turns at a rate
// proportional to the finger's offset from the pad's centre: yaw without limit,
// pitch from level up to straight overhead.
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/transform.h"
#include "platform/widgets.h"

namespace fc {

class Joystick : public Behaviour {
  FC_BEHAVIOUR(Joystick)

 protected:
  Ref<RectTransform> Background;  // the pad: this widget's own rectangle
  bool Pressed = false;
  int PointerId = 0;

 public:
  Ref<RectTransform> Handle;       // the knob; the pad's first child when unset
  float HandleRange = 1.0f;        // knob travel as a fraction of the pad's radius
  Ref<Transform> Kamera;           // the camera this joystick turns
  float mouseSensitivity = 100.0f; // degrees per second per pixel of offset
  float xRotation = 0.0f;          // pitch in degrees, kept within -90..0 (negative looks up)
  float yRotation = 0.0f;          // yaw in degrees, unlimited
  Vec2 InputVector{0.0f};          // knob deflection, length at most 1

  void start() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void update() override;

  // The deflection with a dead zone below 0.01 and a boost up to 0.25.
  Vec2 AxisNormalized() const;

  bool pressed() const { return Pressed; }
  int pointerId() const { return PointerId; }
  const Ref<RectTransform>& background() const { return Background; }

 private:
  void lookStep();
};

// The screen position of a pointer: the touch at `pointerId` when that is an
// index into the current touch list, else the mouse position.
Vec2 pointerPosition(const Input& input, int pointerId);

}  // namespace fc

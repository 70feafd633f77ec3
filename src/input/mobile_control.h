#pragma once
// The on-screen controls for walking on foot: an analog stick at the left
// (its knob follows the finger within the pad; the walking axis is the
// finger's offset from the pad's centre over the pad's radius, with a small
// dead zone), a look area over the right half (a drag turns the view, scaled
// by the player's look sensitivity) and a run button held to run. The stick
// and the look area each follow their own finger, so one thumb walks while
// the other looks. CharacterControl reads what they give each frame.
#include "input/touch_pad.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/widgets.h"

namespace fc {

class MobileControl : public Behaviour {
  FC_BEHAVIOUR(MobileControl)

 public:
  Ref<TouchPad> Stick;           // the stick's pad; its rectangle is the pad
  Ref<RectTransform> Knob;       // moved to follow the finger
  Ref<TouchPad> LookArea;
  Ref<TouchPad> RunButton;       // held to run
  float DeadZone = 0.12f;               // share of the pad's radius that walks nowhere
  float LookDegreesPerUnit = 0.25f;     // view turn per canvas unit dragged, at sensitivity 1

  // This frame's results.
  Vec2 MoveAxis{0.0f};    // x right, y forward; length at most 1
  Vec2 LookDegrees{0.0f}; // x yaw to the right, y pitch up
  bool Running = false;

  void update() override;
  void onDisable() override;
  bool takesPointer() const override { return false; }

  // The walking axis for a finger at `offset` from the pad's centre, for a
  // pad of `radius`: zero inside the dead zone, rising from there to length 1
  // at the edge, and 1 beyond it, in the finger's direction.
  static Vec2 stickAxis(Vec2 offset, float radius, float deadZone);
};

}  // namespace fc

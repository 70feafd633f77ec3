#pragma once
// The on-screen steering wheel of the steering-wheel control layout.
#include "platform/behaviour.h"
#include "platform/math.h"

namespace fc {

struct SteeringWheelSettings {
  float maxAngleDegrees = 450.0f;       // turn to full lock, either way
  float returnDegreesPerSecond = 900.0f;  // spring back once let go
  // Pointers closer than this to the centre turn nothing: the angle of a
  // point near the centre jumps with every pixel.
  float deadRadius = 8.0f;
};

// A wheel widget (needs a RectTransform): a pointer pressed on it turns it by
// the pointer's angle around the wheel's centre, up to the maximum either way,
// and once released it springs back to straight. The widget's transform is
// turned to match, for drawing.
class SteeringWheel final : public Behaviour {
  FC_BEHAVIOUR(SteeringWheel)

 public:
  SteeringWheelSettings settings;

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void update() override;

  bool held() const { return held_; }
  // Clockwise on screen is positive (turning right).
  float angleDegrees() const { return angle_; }
  // The wheel as a steering input: -1 full left .. 1 full right.
  float steering() const;

  // Clockwise turn in degrees, within -180..180, of a pointer moving from
  // `from` to `to` around `centre` (screen y grows upward).
  static float clockwiseTurnDegrees(Vec2 centre, Vec2 from, Vec2 to);

 private:
  Vec2 centre() const;
  void turnTo(Vec2 pointer);
  void showAngle();

  bool held_ = false;
  int pointerId_ = -1;
  Vec2 lastPointer_{0.0f};
  float angle_ = 0.0f;
};

}  // namespace fc

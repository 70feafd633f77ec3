/*
 * Turns the state of three touch pads into one frame's walking axis, look angles and run flag.
 * Each update clears the axis and the look angles, has the stick and look pads follow their
 * pointers, and then derives the results from them. The run pad is read only for whether it is
 * pressed.
 */
#include "input/mobile_control.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "platform/engine.h"

namespace fc {

const ClassInfo& MobileControl::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<MobileControl>("MobileControl")
                                    .field("Stick", &MobileControl::Stick)
                                    .field("Knob", &MobileControl::Knob)
                                    .field("LookArea", &MobileControl::LookArea)
                                    .field("RunButton", &MobileControl::RunButton)
                                    .field("DeadZone", &MobileControl::DeadZone)
                                    .field("LookDegreesPerUnit", &MobileControl::LookDegreesPerUnit)
                                    .field("MoveAxis", &MobileControl::MoveAxis)
                                    .field("LookDegrees", &MobileControl::LookDegrees)
                                    .field("Running", &MobileControl::Running)
                                    .build();
  return info;
}

// With radius 100 and dead zone 0.12, an offset of 56 units gives (0.56 - 0.12) / 0.88 = 0.5, so
// strength grows from zero at the dead zone's edge instead of jumping.
Vec2 MobileControl::stickAxis(Vec2 offset, float radius, float deadZone) {
  if (radius <= 0.0f) return Vec2{0.0f};
  const float length = glm::length(offset) / radius;
  if (length <= deadZone || length <= 0.0f) return Vec2{0.0f};
  // The floor on the divisor keeps a dead zone of 1 from dividing by zero.
  const float strength = std::min(1.0f, (length - deadZone) / std::max(1e-4f, 1.0f - deadZone));
  return offset / glm::length(offset) * strength;
}

void MobileControl::update() {
  const Input& in = engine().input();
  MoveAxis = Vec2{0.0f};
  LookDegrees = Vec2{0.0f};
  if (TouchPad* stick = Stick.get()) {
    // Must come before the reads below, which use the position it refreshes.
    stick->follow(in);
    const auto* pad = stick->gameObject().getComponent<RectTransform>();
    Vec2 knob{0.0f};
    if (stick->Pressed && pad) {
      const float radius = pad->rect().size.x * 0.5f;
      const Vec2 offset = stick->Position - pad->rect().center();
      MoveAxis = stickAxis(offset, radius, DeadZone);
      const float reach = glm::length(offset);
      knob = reach > radius ? offset / reach * radius : offset;
    }
    if (Knob) Knob->anchoredPosition = knob;
  }
  if (TouchPad* look = LookArea.get()) {
    look->follow(in);
    // A drag to the right turns right; upward (y up) looks up.
    LookDegrees = look->Delta * LookDegreesPerUnit * in.lookSensitivity();
  }
  Running = RunButton && RunButton->Pressed;
}

// No update clears these while disabled, so the last axis, turn and knob offset would otherwise
// linger.
void MobileControl::onDisable() {
  MoveAxis = Vec2{0.0f};
  LookDegrees = Vec2{0.0f};
  Running = false;
  if (Knob) Knob->anchoredPosition = Vec2{0.0f};
}

}  // namespace fc

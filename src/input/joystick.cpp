/*
 * Turns a held pad into two outputs: a knob deflection of length at most 1, and camera angles that
 * build up over time. The pointer events only record the hold and its pointer; the per-frame step
 * then polls that pointer's position. Release clears the deflection but keeps the angles, so the
 * camera stays where it was turned.
 */
#include "input/joystick.h"

#include <glm/geometric.hpp>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"

namespace fc {

const ClassInfo& Joystick::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Joystick>("Joystick")
                                    .field("Background", &Joystick::Background)
                                    .field("Pressed", &Joystick::Pressed)
                                    .field("PointerId", &Joystick::PointerId)
                                    .field("Handle", &Joystick::Handle)
                                    .field("HandleRange", &Joystick::HandleRange)
                                    .field("Kamera", &Joystick::Kamera)
                                    .field("mouseSensitivity", &Joystick::mouseSensitivity)
                                    .field("xRotation", &Joystick::xRotation)
                                    .field("yRotation", &Joystick::yRotation)
                                    .field("InputVector", &Joystick::InputVector)
                                    .build();
  return info;
}

Vec2 pointerPosition(const Input& input, int pointerId) {
  if (const Touch* t = input.touch(pointerId)) return t->position;
  return input.mousePosition();
}

void Joystick::start() {
  if (!Handle)
    if (GameObject* knob = gameObject().child(0)) Handle = refOf(knob->getComponent<RectTransform>());
  Background = refOf(gameObject().getComponent<RectTransform>());
  // Offsets are measured from the pad's centre, so the pivot sits there.
  if (Background) Background->pivot = Vec2{0.5f, 0.5f};
  Pressed = false;
}

void Joystick::onPointerDown(const PointerEvent& e) {
  Pressed = true;
  PointerId = e.pointerId;
}

void Joystick::onPointerUp(const PointerEvent&) {
  Pressed = false;
  InputVector = Vec2{0.0f};
  if (Handle) Handle->anchoredPosition = Vec2{0.0f};
}

void Joystick::update() {
  if (Pressed) lookStep();
}

void Joystick::lookStep() {
  if (!Background) return;
  const Vec2 p = pointerPosition(engine().input(), PointerId);
  const Vec2 d = p - Background->position();
  const float r = Background->size.x * 0.5f;
  const float length = glm::length(d);
  // Past the rim only the direction counts: with r = 50, an offset of (30, 0) gives 0.6 and (200,
  // 0) gives 1.
  if (length > r)
    InputVector = length > 0.00001f ? d / length : Vec2{0.0f};
  else
    InputVector = d / r;
  if (Handle) Handle->anchoredPosition = InputVector * r * HandleRange;

  // The raw offset drives the turn, so the rate keeps growing past the pad's
  // edge while the knob stays on it.
  const float dt = engine().time().deltaTime;
  const float yawStep = d.x * mouseSensitivity * dt;
  const float pitchStep = d.y * mouseSensitivity * dt;
  // Subtracted because negative pitch looks up: at sensitivity 1, a d.y of 40 over 0.02 s takes
  // 0.8 degrees off.
  xRotation -= pitchStep;
  // The stored angle itself is clamped, so no excess builds up at a limit and reversing the offset
  // turns the camera back at once.
  if (xRotation < -90.0f) xRotation = -90.0f;
  if (xRotation > 0.0f) xRotation = 0.0f;
  yRotation += yawStep;
  if (Kamera) Kamera->setLocalEulerDegrees(Vec3{xRotation, yRotation, 0.0f});
}

// A deflection of 0.1 becomes 0.4, and 0.25 becomes exactly 1, so the boost meets the unit-length
// branch without a jump.
Vec2 Joystick::AxisNormalized() const {
  const float m = glm::length(InputVector);
  if (m > 0.25f) return InputVector / m;
  if (m >= 0.01f) return InputVector * 4.0f;
  return Vec2{0.0f};
}

}  // namespace fc

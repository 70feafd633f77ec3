/*
 * Polls the held pointer and reports its movement since the last poll. Both update hooks lead to
 * the same step, and the flag lets just one of them run it, so no movement is split between them.
 */
#include "input/touch_field.h"

#include "input/joystick.h"
#include "platform/engine.h"

namespace fc {

const ClassInfo& TouchField::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<TouchField>("TouchField")
                                    .field("TouchDist", &TouchField::TouchDist)
                                    .field("PointerOld", &TouchField::PointerOld)
                                    .field("PointerId", &TouchField::PointerId)
                                    .field("Pressed", &TouchField::Pressed)
                                    .field("UseFixedUpdate", &TouchField::UseFixedUpdate)
                                    .build();
  return info;
}

void TouchField::onPointerDown(const PointerEvent& e) {
  Pressed = true;
  PointerId = e.pointerId;
  // Starting from the press point keeps the gap since an earlier drag out of the first distance.
  PointerOld = e.position;
}

void TouchField::onPointerUp(const PointerEvent&) { Pressed = false; }

void TouchField::update() {
  if (!UseFixedUpdate) DoUpdate();
}

void TouchField::fixedUpdate() {
  if (UseFixedUpdate) DoUpdate();
}

void TouchField::DoUpdate() {
  if (Pressed) {
    const Vec2 p = pointerPosition(engine().input(), PointerId);
    TouchDist = p - PointerOld;
    // Positions 100, 130 and 125 thus report 30, then -5.
    PointerOld = p;
  } else {
    TouchDist = Vec2{0.0f};
  }
}

}  // namespace fc

/*
 * Holds a flag between pointer events: down sets it, and up clears it whichever pointer was
 * lifted.
 */
#include "input/button.h"

namespace fc::input {

const ClassInfo& Button::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Button>("Button").field("Pressed", &Button::Pressed).build();
  return info;
}

void Button::onPointerDown(const PointerEvent&) { Pressed = true; }

void Button::onPointerUp(const PointerEvent&) { Pressed = false; }

}  // namespace fc::input

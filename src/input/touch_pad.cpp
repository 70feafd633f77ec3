/*
 * Ties the pad to the pointer that pressed it and measures that pointer's movement in canvas
 * units. Events start and end the hold, while position and delta advance only when the owner calls
 * follow(), so a second call in a frame would replace the first one's delta.
 */
#include "input/touch_pad.h"

#include "platform/engine.h"

namespace fc {

const ClassInfo& TouchPad::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<TouchPad>("TouchPad")
                                    .field("Pressed", &TouchPad::Pressed)
                                    .field("PointerId", &TouchPad::PointerId)
                                    .field("Position", &TouchPad::Position)
                                    .field("Delta", &TouchPad::Delta)
                                    .build();
  return info;
}

namespace {

// The pointer's screen position: its own touch while it has one, else the mouse.
Vec2 pointerPixels(const Input& input, int pointerId, Vec2 fallback) {
  for (const Touch& t : input.touches())
    if (t.fingerId == pointerId) return t.position;
  // A negative id reads the mouse; a finger no longer listed keeps its last position, which makes
  // the delta zero.
  return pointerId < 0 ? input.mousePosition() : fallback;
}

}  // namespace

void TouchPad::onPointerDown(const PointerEvent& e) {
  if (Pressed) return;
  Pressed = true;
  PointerId = e.pointerId;
  Position = e.position / engine().input().pixelsPerCanvasUnit();
  Delta = Vec2{0.0f};
}

void TouchPad::onPointerUp(const PointerEvent& e) {
  // Lifting another finger must not end the hold.
  if (Pressed && e.pointerId == PointerId) release();
}

void TouchPad::onDisable() { release(); }

void TouchPad::release() {
  Pressed = false;
  Delta = Vec2{0.0f};
}

void TouchPad::follow(const Input& input) {
  if (!Pressed) {
    Delta = Vec2{0.0f};
    return;
  }
  const float scale = input.pixelsPerCanvasUnit();
  // The fallback is scaled back to pixels because the result is divided again.
  const Vec2 now = pointerPixels(input, PointerId, Position * scale) / scale;
  Delta = now - Position;
  Position = now;
}

}  // namespace fc

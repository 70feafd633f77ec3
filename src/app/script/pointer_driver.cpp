/*
 * Turns a script's presses, drags and releases into touches, a mouse position and pointer events
 * in the engine. A press records the widget in held_, where a drag or release looks it up, so
 * either one without a press returns a message and changes nothing. The touch is updated first;
 * press and release then send the pointer event, while a drag sets the mouse axes instead.
 */
#include "app/script/pointer_driver.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/widgets.h"

namespace fc::script {

PointerDriver::Held* PointerDriver::held(const GameObject& widget) {
  for (Held& h : held_)
    if (h.widget == widget.ref()) return &h;
  return nullptr;
}

// The lowest identifier not held, so that a single finger is pointer 0 and
// reads as the touch at index 0.
int PointerDriver::freePointerId() const {
  // With pointers 0 and 2 held, 0 is taken and 1 is not, so the result is 1.
  int id = 0;
  while (std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.pointerId == id; })) ++id;
  return id;
}

void PointerDriver::updateTouch(const Held& h, Vec2 delta, TouchPhase phase) {
  const std::vector<Touch>& fed = engine_.input().touches();
  // Starts from the engine's current touches, so that other fingers stay in the list that replaces
  // them.
  touches_.assign(fed.begin(), fed.end());
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == h.pointerId; });
  if (it == touches_.end()) it = touches_.insert(touches_.end(), Touch{h.pointerId, h.position, delta, phase});
  it->position = h.position;
  it->deltaPosition = delta;
  it->phase = phase;
  engine_.input().setTouches(touches_);
  engine_.input().setMousePosition(h.position);
}

void PointerDriver::liftOrphans() {
  // The touch ends without a pointer-up, as no widget is left to receive one.
  for (const Held& h : held_)
    if (!h.widget) updateTouch(h, Vec2{0.0f}, TouchPhase::Ended);
  std::erase_if(held_, [](const Held& h) { return !h.widget; });
}

std::string PointerDriver::press(GameObject& widget) {
  if (held(widget)) return fmt::format("\"{}\" is already pressed; release it first", widget.name());
  Held h;
  h.widget = widget.ref();
  h.pointerId = freePointerId();
  // A widget without a RectTransform is pressed at (0, 0).
  if (const auto* rect = widget.getComponent<RectTransform>()) h.position = rect->center();
  held_.push_back(h);
  updateTouch(h, Vec2{0.0f}, TouchPhase::Began);
  engine_.pointerDown(widget, PointerEvent{h.pointerId, h.position});
  return {};
}

std::string PointerDriver::drag(GameObject& widget, Vec2 delta) {
  Held* h = held(widget);
  if (!h) return fmt::format("\"{}\" is not pressed; press it before dragging", widget.name());
  h->position += delta;
  updateTouch(*h, delta, TouchPhase::Moved);
  engine_.input().setAxis("Mouse X", delta.x);
  engine_.input().setAxis("Mouse Y", delta.y);
  return {};
}

std::string PointerDriver::release(GameObject& widget) {
  Held* h = held(widget);
  if (!h) return fmt::format("\"{}\" is not pressed; press it before releasing", widget.name());
  // A copy, because the erase below invalidates h.
  const Held lifted = *h;
  std::erase_if(held_, [&](const Held& x) { return x.pointerId == lifted.pointerId; });
  updateTouch(lifted, Vec2{0.0f}, TouchPhase::Ended);
  engine_.pointerUp(widget, PointerEvent{lifted.pointerId, lifted.position});
  return {};
}

}  // namespace fc::script

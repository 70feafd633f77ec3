#include "platform/widgets.h"

#include <algorithm>

#include "platform/game_object.h"

namespace fc {

void Binding::fire(const Value& eventValue) const {
  Behaviour* b = target.get();
  if (!b) return;
  b->call(operation, passEventValue ? eventValue : argument);
}

void fireAll(const Bindings& bindings, const Value& eventValue) {
  // A binding may change the list (a scene reload); iterate over a copy.
  const Bindings copy = bindings;
  for (const Binding& b : copy) b.fire(eventValue);
}

Vec2 RectTransform::position() const {
  GameObject* p = gameObject().parent();
  while (p) {
    if (auto* pr = p->getComponent<RectTransform>()) return pr->position() + anchoredPosition;
    p = p->parent();
  }
  return anchoredPosition;
}

Vec2 RectTransform::center() const { return minCorner() + size * 0.5f; }

bool RectTransform::contains(Vec2 pt) const {
  const Vec2 lo = minCorner(), hi = maxCorner();
  return pt.x >= lo.x && pt.x <= hi.x && pt.y >= lo.y && pt.y <= hi.y;
}

void Image::setFillAmount(float f) { fillAmount_ = std::clamp(f, 0.0f, 1.0f); }

void Button::click() {
  if (!interactable) return;
  fireAll(onClick);
}

void Toggle::setIsOn(bool on) {
  if (isOn_ == on) return;
  isOn_ = on;
  fireAll(onValueChanged, Value{on});
}

void Scrollbar::setValue(float v) { value_ = std::clamp(v, 0.0f, 1.0f); }

void InputField::submit(std::string entered) {
  text = std::move(entered);
  fireAll(onEndEdit, Value{text});
}

}  // namespace fc

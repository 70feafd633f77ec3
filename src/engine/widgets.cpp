/*
 * Lays out canvas widgets and turns their input into events. A rectangle is worked out on each
 * request by walking up to the nearest ancestor with a RectTransform, ending at the canvas.
 * Clicks, toggles and finished edits hand their bindings to the engine.
 */
#include "platform/widgets.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace fc {

void Binding::fire(const Value& eventValue) const {
  Behaviour* b = target.get();
  if (!b) return;
  b->call(operation, passEventValue ? eventValue : argument);
}

// Size adds to the anchored span: in a 200-wide parent at 0, anchors 0 and 1 with size -30, pivot
// 0 and position 10 give x 10, width 170.
CanvasRect RectTransform::layoutIn(const CanvasRect& parent) const {
  const Vec2 lo = parent.min + parent.size * anchorMin;
  const Vec2 span = parent.size * (anchorMax - anchorMin);
  const Vec2 extent = span + size;
  const Vec2 pivotAt = lo + span * pivot + anchoredPosition;
  return CanvasRect{pivotAt - extent * pivot, extent};
}

CanvasRect RectTransform::rect() const {
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (const auto* parentRect = p->getComponent<RectTransform>()) return layoutIn(parentRect->rect());
  return layoutIn(CanvasRect{Vec2{0.0f}, engine().canvasSize()});
}

Vec2 RectTransform::position() const {
  const CanvasRect r = rect();
  return r.min + r.size * pivot;
}

void RectTransform::hangFrom(Vec2 point, Vec2 offset, Vec2 widgetSize) {
  anchorMin = anchorMax = pivot = point;
  anchoredPosition = offset;
  size = widgetSize;
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
  anchorMin = Vec2{0.0f};
  anchorMax = Vec2{1.0f};
  pivot = Vec2{0.0f};
  anchoredPosition = Vec2{left, bottom};
  size = Vec2{-(left + right), -(bottom + top)};
}

void Image::setFillAmount(float f) { fillAmount_ = std::clamp(f, 0.0f, 1.0f); }

void Button::click() {
  if (!interactable) return;
  engine().fire(onClick);
}

// isOn_ changes before the event fires, so a handler setting the same value again stops at the
// first check.
void Toggle::setIsOn(bool on) {
  if (isOn_ == on) return;
  isOn_ = on;
  engine().fire(onValueChanged, Value{on});
}

// A 100 by 20 widget gets a 16-unit box, 2 from the left edge.
CanvasRect Toggle::boxIn(const CanvasRect& widget) {
  const float side = std::min(widget.size.x, widget.size.y) * 0.8f;
  return CanvasRect{Vec2{widget.min.x + side * 0.125f, widget.center().y - side * 0.5f}, Vec2{side}};
}

void Scrollbar::setValue(float v) { value_ = std::clamp(v, 0.0f, 1.0f); }

void InputField::submit(std::string entered) {
  text = std::move(entered);
  engine().fire(onEndEdit, Value{text});
}

}  // namespace fc

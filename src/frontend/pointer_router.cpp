/*
 * Routes pointer input to widgets. Each input is hit-tested in canvas units and then applied to
 * the state kept per pointer id, while the event sent on carries the position in window pixels.
 * That state holds the pressed and hovered widgets as references, looked up again at each use
 * because a widget may be gone by then. A finger's state is dropped on release; the mouse's stays,
 * so its hover outlives a click.
 */
#include "frontend/pointer_router.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace fc::frontend {

bool PointerRouter::isInteractive(const GameObject& o) {
  for (const auto& c : o.components()) {
    // A disabled Button does not block the pointer unless another enabled component here takes it.
    if (!c->enabled()) continue;
    const Component* p = c.get();
    if (dynamic_cast<const Button*>(p) || dynamic_cast<const Toggle*>(p) || dynamic_cast<const Scrollbar*>(p) ||
        dynamic_cast<const InputField*>(p) || dynamic_cast<const PointerBindings*>(p))
      return true;
    if (const auto* b = dynamic_cast<const Behaviour*>(p); b && b->takesPointer()) return true;
  }
  return false;
}

GameObject* PointerRouter::hitTest(const Engine& engine, Vec2 point) {
  GameObject* top = nullptr;
  for (GameObject* o : engine.objects(false)) {
    if (!o->activeInHierarchy() || o->destroyPending()) continue;
    const auto* rect = o->getComponent<RectTransform>();
    if (!rect || !rect->enabled() || !rect->contains(point)) continue;
    // Later matches overwrite earlier ones, so the last in engine order wins.
    if (isInteractive(*o)) top = o;
  }
  return top;
}

// Exit is sent before enter, and nothing while the widget stays the same; a hovered widget that is
// gone gets no exit.
void PointerRouter::updateHover(Engine& engine, PointerState& s, GameObject* now) {
  GameObject* before = s.hovered.get();
  if (before == now) return;
  if (before) engine.pointerExit(*before);
  s.hovered = now ? now->ref() : ObjectRef{};
  if (now) engine.pointerEnter(*now);
}

void PointerRouter::dragScrollbar(GameObject& widget, Vec2 position) {
  auto* bar = widget.getComponent<Scrollbar>();
  auto* rect = widget.getComponent<RectTransform>();
  if (!bar || !rect) return;
  const CanvasRect r = rect->rect();
  const Vec2 lo = r.min, size = r.size;
  const bool horizontal = size.x >= size.y;
  // The longer side is the axis: on a bar from x = 100, 200 wide, a pointer at 150 gives 0.25. At
  // 350 it gives 1.25, passed on unclamped. The floor of 1 avoids dividing by zero.
  const float t = horizontal ? (position.x - lo.x) / std::max(1.0f, size.x) : (position.y - lo.y) / std::max(1.0f, size.y);
  bar->setValue(t);
}

void PointerRouter::handle(Engine& engine, const PointerInput& in) {
  PointerState& s = pointers_[in.pointerId];
  const Vec2 canvas = in.position / scale_;
  GameObject* under = hitTest(engine, canvas);
  const PointerEvent event{in.pointerId, in.position};
  switch (in.action) {
    case PointerAction::Down: {
      if (s.down) {  // a repeated press without a release: finish the old one first
        if (GameObject* old = s.pressed.get()) engine.pointerUp(*old, event);
      }
      // A finger may land without a prior move, so enter must come before down.
      updateHover(engine, s, under);
      s.down = true;
      s.pressed = under ? under->ref() : ObjectRef{};
      if (under) {
        engine.pointerDown(*under, event);
        dragScrollbar(*under, canvas);
      }
      break;
    }
    case PointerAction::Move:
      updateHover(engine, s, under);
      // The drag follows the pressed bar, even when the pointer has left it.
      if (s.down)
        if (GameObject* p = s.pressed.get()) dragScrollbar(*p, canvas);
      break;
    case PointerAction::Up:
    case PointerAction::Cancel: {
      GameObject* pressed = s.pressed.get();
      const bool wasDown = s.down;
      // Cleared before the hooks run, so isPressed() is already false for this pointer inside
      // them.
      s.down = false;
      s.pressed = ObjectRef{};
      if (wasDown && pressed) {
        engine.pointerUp(*pressed, event);
        // The up hook may have deactivated or destroyed it; click only what is still there.
        if (in.action == PointerAction::Up && under == pressed && pressed->activeInHierarchy()) engine.click(*pressed);
      }
      // Fingers leave the screen when lifted; the mouse stays where it is.
      if (in.pointerId >= 0 || in.action == PointerAction::Cancel) updateHover(engine, s, nullptr);
      // Must come last: erasing destroys the state s refers to.
      if (in.pointerId >= 0) pointers_.erase(in.pointerId);
      break;
    }
  }
}

void PointerRouter::cancelAll(Engine& engine) {
  // Ids are copied first, so the loop holds no map iterator while widget hooks run.
  std::vector<int> ids;
  for (const auto& [id, s] : pointers_) ids.push_back(id);
  for (int id : ids) {
    PointerState& s = pointers_[id];
    if (GameObject* p = s.pressed.get(); p && s.down) engine.pointerUp(*p, PointerEvent{id, Vec2{0.0f}});
    if (GameObject* h = s.hovered.get()) engine.pointerExit(*h);
  }
  pointers_.clear();
}

bool PointerRouter::isPressed(const GameObject& widget) const {
  return std::any_of(pointers_.begin(), pointers_.end(),
                     [&](const auto& kv) { return kv.second.down && kv.second.pressed.get() == &widget; });
}

bool PointerRouter::isHovered(const GameObject& widget) const {
  auto it = pointers_.find(-1);
  return it != pointers_.end() && it->second.hovered.get() == &widget;
}

// False also when the press hit no widget, or its widget has since gone.
bool PointerRouter::isCaptured(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.down && it->second.pressed.get() != nullptr;
}

}  // namespace fc::frontend

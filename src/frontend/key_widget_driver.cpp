#include "frontend/key_widget_driver.h"

#include "frontend/pointer_router.h"
#include "frontend/widget_roles.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace fc::frontend {

namespace {

constexpr int kTapPointer = -99;

Vec2 windowCentre(const GameObject& widget, const PointerRouter& router) {
  return widget.getComponent<RectTransform>()->center() * router.canvasScale();
}

// A key's pointer is not left hovering over the widget after its release, as
// a lifted finger is not (the router keeps hover for negative ids, the mouse's).
void leave(Engine& engine, PointerRouter& router, int id) {
  router.handle(engine, {PointerAction::Cancel, id, Vec2{-1e6f}});
}

}  // namespace

GameObject* KeyWidgetDriver::findWidget(const Engine& engine, std::string_view name) {
  GameObject* found = nullptr;
  // Later objects are drawn on top, so the last match is the one a finger would see.
  for (GameObject* o : engine.objects(false))
    if (o->name() == name && o->activeInHierarchy() && !o->destroyPending() && o->getComponent<RectTransform>())
      found = o;
  return found;
}

bool KeyWidgetDriver::tap(Engine& engine, PointerRouter& router, std::string_view widgetName) {
  GameObject* w = findWidget(engine, widgetName);
  if (!w) return false;
  const Vec2 at = windowCentre(*w, router);
  router.handle(engine, {PointerAction::Down, kTapPointer, at});
  router.handle(engine, {PointerAction::Up, kTapPointer, at});
  leave(engine, router, kTapPointer);
  return true;
}

bool KeyWidgetDriver::openGamePauseMenu(Engine& engine, PointerRouter& router) {
  const std::string_view menuButton = widgetForButton("Pause");
  if (!tap(engine, router, menuButton)) {
    GameObject* hidden = nullptr;
    for (GameObject* o : engine.objects(true))
      if (o->name() == menuButton && !o->destroyPending() && o->getComponent<Button>()) hidden = o;
    if (!hidden) return false;
    hidden->getComponent<Button>()->click();
  }
  return findWidget(engine, kGamePauseMenu) != nullptr;
}

void KeyWidgetDriver::update(Engine& engine, PointerRouter& router, const Input& input, bool enabled) {
  const auto roles = widgetRoles();
  for (size_t i = 0; i < roles.size(); ++i) {
    const WidgetRole& role = roles[i];
    if (role.button == "Pause") continue;  // the window's pause menu decides what Escape does
    const bool down = enabled && input.button(role.button);
    bool& was = held_[std::string(role.button)];
    const int id = pointerIdFor(i);
    auto press = [&] {
      if (GameObject* w = findWidget(engine, role.widget)) router.handle(engine, {PointerAction::Down, id, windowCentre(*w, router)});
    };
    auto lift = [&] {
      if (GameObject* w = findWidget(engine, role.widget)) {
        router.handle(engine, {PointerAction::Up, id, windowCentre(*w, router)});
        leave(engine, router, id);
      } else {
        // The widget went away while held (the water phase ended): a lost pointer, no click.
        router.handle(engine, {PointerAction::Cancel, id, Vec2{-1e6f}});
      }
    };
    if (down && was && input.buttonUp(role.button) && input.buttonDown(role.button)) {
      // Let go and pressed again between two frames: two presses, as two taps of a finger.
      lift();
      press();
      continue;
    }
    if (down == was) continue;
    was = down;
    if (!enabled) {
      // A menu or an ad took over while held: the press is lost, not clicked.
      router.handle(engine, {PointerAction::Cancel, id, Vec2{-1e6f}});
    } else if (down) {
      press();
    } else {
      lift();
    }
  }
}

void KeyWidgetDriver::releaseAll(Engine& engine, PointerRouter& router) {
  const auto roles = widgetRoles();
  for (size_t i = 0; i < roles.size(); ++i) {
    auto it = held_.find(roles[i].button);
    if (it == held_.end() || !it->second) continue;
    it->second = false;
    router.handle(engine, {PointerAction::Cancel, pointerIdFor(i), Vec2{-1e6f}});
  }
}

}  // namespace fc::frontend

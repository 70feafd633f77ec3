#pragma once
// Presses the widgets that bound keys and gamepad buttons stand for (see
// widget_roles.h). Each frame it compares the Input buttons with the last
// frame's; a button going down sends a pointer down, through the pointer
// router, at the centre of the topmost active widget with the role's name —
// exactly where a finger would land — and going up releases that pointer.
// A key tapped between two frames holds its button for one frame (Input keeps
// it), so its widget still gets the press and, a frame later, the release.
// Every role has its own pointer id, below those of the mouse and fingers.
#include <map>
#include <string>
#include <string_view>

#include "platform/handle.h"
#include "platform/math.h"

namespace fc {
class Engine;
class GameObject;
class Input;
}  // namespace fc

namespace fc::frontend {

class PointerRouter;

class KeyWidgetDriver {
 public:
  // The topmost active widget (one with a rectangle) of that name, or null.
  static GameObject* findWidget(const Engine& engine, std::string_view name);
  static int pointerIdFor(size_t roleIndex) { return -100 - static_cast<int>(roleIndex); }

  // Follows the Input buttons of every role but Pause, which the window's
  // pause menu handles; `enabled` false releases them all (a menu is open).
  void update(Engine& engine, PointerRouter& router, const Input& input, bool enabled);
  // Presses and releases one widget by name now (the pause menu uses it).
  static bool tap(Engine& engine, PointerRouter& router, std::string_view widgetName);
  // Opens the game's own pause menu as its menu button does (see
  // widget_roles.h): a tap on the button, or, while the button is hidden with
  // the driving controls (the water phase), its click bindings. True when the
  // game's pause menu is open afterwards.
  static bool openGamePauseMenu(Engine& engine, PointerRouter& router);
  // Releases every held role (the window loses focus, a menu opens).
  void releaseAll(Engine& engine, PointerRouter& router);

 private:
  std::map<std::string, bool, std::less<>> held_;
};

}  // namespace fc::frontend

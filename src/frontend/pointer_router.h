#pragma once
// Turns pointer input (the mouse and each touch finger, each with its own
// pointer id) into widget events. Hit-testing, press, hold and click are ours,
// not the drawing library's:
//   - a press goes to the topmost active interactive widget under the pointer
//     (the last one drawn: scene order), which gets pointerDown with that id;
//   - releasing sends pointerUp to the widget that was pressed, wherever the
//     pointer now is, and click only when released over that same widget;
//   - a cancelled pointer (finger lost, window lost focus) gets pointerUp
//     without a click;
//   - enter and exit follow the widget under each pointer.
// Interactive widgets are objects with a Button, Toggle, Scrollbar,
// InputField, PointerBindings or a behaviour that takes pointer events (see
// Behaviour::takesPointer); plain images and texts, and panels that only
// group widgets, let the pointer through. A dialog that must keep presses
// from what lies beneath it carries a PointerBindings of its own.
// Pointer positions are window pixels, y up, as PointerEvent carries them;
// hit-testing divides by the canvas scale (see CanvasScaler) to compare with
// the widgets' canvas units.
#include <map>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"

namespace fc {
class Engine;
class GameObject;
}  // namespace fc

namespace fc::frontend {

enum class PointerAction { Down, Move, Up, Cancel };

struct PointerInput {
  PointerAction action = PointerAction::Down;
  int pointerId = -1;  // -1 the mouse, 0.. touch fingers
  Vec2 position{0.0f};  // window pixels, y up
};

class PointerRouter {
 public:
  // The topmost interactive widget containing the point, or null.
  static GameObject* hitTest(const Engine& engine, Vec2 canvasPoint);
  static bool isInteractive(const GameObject& object);

  // Window pixels per canvas unit (1 when the window has the reference size).
  void setCanvasScale(float scale) { scale_ = scale > 0.0f ? scale : 1.0f; }
  float canvasScale() const { return scale_; }

  void handle(Engine& engine, const PointerInput& input);
  void handleAll(Engine& engine, const std::vector<PointerInput>& inputs) {
    for (const auto& i : inputs) handle(engine, i);
  }
  // Releases every pressed pointer without clicks (focus loss, scene change).
  void cancelAll(Engine& engine);

  // Whether any pointer holds this widget down (for the pressed tint).
  bool isPressed(const GameObject& widget) const;
  // Whether the mouse rests over this widget (for the hover shade; touches
  // have no hover).
  bool isHovered(const GameObject& widget) const;
  // Whether the pointer's press landed on a widget (the game may then ignore it as a look touch).
  bool isCaptured(int pointerId) const;

 private:
  struct PointerState {
    ObjectRef pressed;
    ObjectRef hovered;
    bool down = false;
  };
  void updateHover(Engine& engine, PointerState& s, GameObject* now);
  static void dragScrollbar(GameObject& widget, Vec2 position);

  std::map<int, PointerState> pointers_;
  float scale_ = 1.0f;
};

}  // namespace fc::frontend

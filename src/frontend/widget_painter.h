#pragma once
// Paints the scene's widgets into a Dear ImGui draw list, in scene order
// (later objects on top, matching the pointer router's idea of "topmost"):
// images with their fill, buttons in their state, toggles, scrollbars,
// input fields and texts (a field's placeholder only while the field shows no
// text), in the interface's one look (widget_skin.h), with the icons of the
// controls (widget_icons.h) and the entrance of dialogs (panel_transitions.h). Only drawing happens here; pointer input never goes
// through the drawing library. Needs an ImGui context with a built font atlas
// but no graphics context.
#include <functional>

#include "frontend/canvas_scaler.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/widgets.h"

struct ImDrawList;
struct ImFont;

namespace fc {
class Engine;
}

namespace fc::frontend {

class PanelTransitions;
class PointerRouter;
class TextFieldFocus;

struct PaintContext {
  CanvasScaler scaler;
  Vec2 screenSize{1280.0f, 720.0f};  // window pixels
  ImFont* font = nullptr;            // null: the current default font
  // The field being typed into, drawn with its edit and caret; null: none.
  const TextFieldFocus* typing = nullptr;
  // The front end's own drawing inside one widget (the minimap in the map
  // panel): painted over that widget and its children, beneath the widgets
  // after them, so a panel the game opens later still covers it.
  ObjectRef over{};
  std::function<void(ImDrawList&)> overPass{};
  // The pass fills all of that widget's rectangle: the widget's own picture
  // beneath it is not painted (on software GL every covered pixel costs).
  bool overCoversWidget = false;
  // Dialogs that appear fade and slide in (null: they stand in place at once);
  // `time` in seconds is what their entrances count.
  PanelTransitions* transitions = nullptr;
  double time = 0.0;
};

// A colour in a button's state (pressed darker, disabled greyed; widget_skin.h).
Color tintForState(Color base, bool interactable, bool pressed);

void paintWidgets(ImDrawList& list, const Engine& engine, const PointerRouter& router, const PaintContext& ctx);

}  // namespace fc::frontend

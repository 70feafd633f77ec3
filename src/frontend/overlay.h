#pragma once
// The widget overlay drawn over the 3D picture with Dear ImGui's OpenGL 3
// back end: owns the ImGui context and the font atlas (a TTF with Turkish
// glyphs, or ImGui's built-in font as a fallback). Text that is not valid
// UTF-8 shows replacement glyphs.
#include <functional>
#include <string>

#include "frontend/canvas_scaler.h"
#include "frontend/panel_transitions.h"
#include "platform/handle.h"
#include "platform/math.h"

struct ImGuiContext;
struct ImFont;
struct ImDrawList;

namespace fc {
class Engine;
}

namespace fc::frontend {

class PointerRouter;
class TextFieldFocus;

// Drawing of the front end's own, beneath or above the game's widgets.
using OverlayPass = std::function<void(ImDrawList&, ImFont*)>;

struct OverlayExtras {
  OverlayPass beneathWidgets;
  OverlayPass aboveWidgets;
  const TextFieldFocus* typing = nullptr;  // the field being typed into
  // Painted over one widget and its children (see PaintContext::over).
  ObjectRef overWidget;
  OverlayPass insideWidget;
  bool insideCoversWidget = false;  // see PaintContext::overCoversWidget
};

class Overlay {
 public:
  // `glslVersion`: "#version 330 core" or "#version 300 es".
  Overlay(const std::string& fontPath, const char* glslVersion);
  ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  void draw(const Engine& engine, const PointerRouter& router, Vec2 screenSize, const OverlayExtras& extras = {});
  bool hasTtfFont() const { return ttf_; }
  // The entrances of the game's dialogs, which the window's own layers share.
  PanelTransitions& transitions() { return transitions_; }

  CanvasScaler scaler;

 private:
  ImGuiContext* context_ = nullptr;
  ImFont* font_ = nullptr;
  bool ttf_ = false;
  PanelTransitions transitions_;
};

}  // namespace fc::frontend

#pragma once
// What the desktop front end itself puts over the game's widgets, laid out in
// window pixels (y up, as pointer input carries them): the ads SDK's banner
// and full-screen ad with its close button and countdown (and a label when the
// ad was chosen without the player's data), the consent form with its
// "Consent" and "Do not consent" answers side by side and its "Close" button,
// and the pause menu with the player's settings, whose second page changes the
// keys and pad buttons of every control. Layout and hit-testing are pure, so tests check them
// without a window; layer_painter.h draws the same rectangles.
//
// Topmost first: a full-screen ad, the consent form, the pause menu, the
// banner. A press that lands on a layer never reaches the game's widgets.
#include <string>
#include <string_view>
#include <vector>

#include "frontend/player_settings.h"
#include "platform/ads_sdk.h"
#include "platform/math.h"

namespace fc {
class Engine;
}

namespace fc::frontend {

enum class LayerAction {
  None,     // the press is not on any layer: the game's widgets get it
  Swallow,  // on a layer but on none of its buttons
  AdClose,
  ConsentAccept,
  ConsentRefuse,
  ConsentClose,
  Resume,
  Quit,
  VolumeDown,
  VolumeUp,
  ToggleMute,
  TogglePauseOnFocusLoss,
  SteeringDown,
  SteeringUp,
  LookDown,
  LookUp,
  ToggleMapNorthUp,
  ToggleVsync,
  RenderScaleDown,
  RenderScaleUp,
  UiScaleDown,
  UiScaleUp,
  OpenControls,   // the pause menu's page of keys and pad buttons
  CloseControls,  // back to the settings
  ResetControls,  // every key and pad button to its default
  RebindSlot,     // wait for the key or pad button for one slot (LayerHit::slot)
};

struct LayerRect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
};

struct LayerButton {
  LayerAction action = LayerAction::None;
  LayerRect rect;
  std::string label;
  bool checked = false;  // check boxes: shown ticked
  bool checkBox = false;
  int slot = -1;  // RebindSlot: controlSlot() of the row and column
};

struct LayerText {
  LayerRect rect;  // centred inside (left-aligned when `left`)
  std::string text;
  float size = 20.0f;  // pixels
  bool left = false;
};

enum class LayerKind { Banner, FullScreenAd, Consent, PauseMenu };

struct Layer {
  LayerKind kind = LayerKind::Banner;
  LayerRect rect;
  bool coversWindow = false;  // swallows presses anywhere
  std::vector<LayerButton> buttons;
  std::vector<LayerText> texts;
};

struct LayerState {
  AdScreen ad;
  bool consentShowing = false;
  bool pauseMenuOpen = false;
  bool controlsPage = false;   // the pause menu shows the keys and pad buttons
  int capturingSlot = -1;      // the slot waiting for a key or pad button
  std::string_view controlsMessage;  // a refused change, or what to press
  // The settings the pause menu shows (null: the defaults). Pointed at, not
  // copied: a state is made every frame, and the bindings would be copied with it.
  const PlayerSettings* settings = nullptr;
};

// The controls page's slots: each row of the player's bindings has two key
// columns (0, 1) and a pad button column (2).
inline constexpr int kControlColumns = 3;
inline int controlSlot(int row, int column) { return row * kControlColumns + column; }
inline int controlRow(int slot) { return slot / kControlColumns; }
inline int controlColumn(int slot) { return slot % kControlColumns; }

struct LayerHit {
  LayerAction action = LayerAction::None;
  int slot = -1;
};

// Layers bottom to top (the painter's order); `scale` is window pixels per canvas unit.
std::vector<Layer> layoutLayers(const LayerState& state, Vec2 windowSize, float scale);
// What a press at `point` does: the topmost layer under it decides.
LayerAction hitLayers(const std::vector<Layer>& layers, Vec2 point);
// The same, with the slot of a RebindSlot button.
LayerHit hitLayerButton(const std::vector<Layer>& layers, Vec2 point);
// Answers the ads SDK or the consent SDK for a press on one of the buttons of
// their layers (AdClose, ConsentAccept, ConsentRefuse, ConsentClose); false,
// with nothing done, for any other action.
bool answerServiceLayer(Engine& engine, LayerAction action);
// The settings after a pause-menu button; other actions leave them as they are.
PlayerSettings applySettingAction(PlayerSettings s, LayerAction action);
// The label a house ad chosen without the player's data carries.
inline constexpr const char* kNonPersonalisedLabel = "Non-personalised ad";
// The texts of the settings the pause menu steps through.
std::string renderScaleText(float renderScale);  // "Render scale Auto", "Render scale 75%"
std::string uiScaleText(float uiScale);          // "Interface 90%"

}  // namespace fc::frontend

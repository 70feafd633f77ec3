#pragma once
// Reads SDL's events into the engine's Input and the pointer router: the
// mouse is pointer -1, each touch finger gets the lowest free pointer id from
// 0; keys, the mouse buttons and the first game controller set the named
// buttons and axes listed in key_map.h, through the player's own bindings
// (control_bindings.h; the key map's by default). Window-level keys (F11, Alt+Enter,
// F12) are reported back to the window rather than fed to the game. The kind
// of device used last goes to Input too, so hints name its controls.
//
// Keys are read as events, not as the keyboard's state at the frame: a key
// tapped between two frames still holds its button for one frame, for the
// widgets the keys press and for the "Horizontal"/"Vertical" axes alike.
//
// While an input field has focus, SDL's text input runs (the input method,
// and the on-screen keyboard where the platform has one) and the keys type:
// they come out as text edits (text_edit.h) and hold no button at all.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/control_bindings.h"
#include "frontend/key_feed.h"
#include "frontend/pointer_router.h"
#include "frontend/text_edit.h"
#include "platform/input.h"

union SDL_Event;
struct _SDL_GameController;

namespace fc::frontend {

struct WindowRequests {
  bool quit = false;
  bool toggleFullscreen = false;
  bool screenshot = false;
  bool focusLost = false;
  bool focusGained = false;
  bool resized = false;
};

// Where the field being typed into is, in window coordinates (y down), for
// the input method to put its candidate list beside it.
struct TextInputArea {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const TextInputArea&, const TextInputArea&) = default;
};

class SdlInput {
 public:
  static constexpr size_t kPadButtonCount = 32;  // room for every pad button key_map.h may list

  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // The keys and pad buttons from now on (the player's bindings); whatever
  // they held lets go.
  void setControls(const ControlBindings& controls);

  // Handles one event; the window size in pixels flips y to grow upward.
  void handle(const SDL_Event& e, Vec2 windowSize, WindowRequests& requests);
  // Writes this frame's touches, buttons and axes into `input`, then hands the
  // pointer events gathered since the last call to the engine's widgets. An
  // event for which `consume` returns true goes no further (the front end's
  // own layers, such as a full-screen ad, took it).
  void feed(Engine& engine, PointerRouter& router, const std::function<bool(const PointerInput&)>& consume = {});
  // Lifts every finger, key and button (focus loss).
  void releaseAll();

  // Typing into an input field: starts SDL's text input and lets go of the
  // keys that were holding buttons. `area` may change while typing.
  void startTextInput(const TextInputArea& area);
  void stopTextInput();
  bool textInputActive() const { return typing_; }
  // The edits typed since the last clear, in order.
  const std::vector<TextEditEvent>& textEvents() const { return textEvents_; }
  void clearTextEvents() { textEvents_.clear(); }

 private:
  static constexpr size_t kScancodes = 512;

  void openControllers();
  int fingerSlot(int64_t fingerId, bool create);
  void handleKey(const SDL_Event& e);
  void handleTyping(const SDL_Event& e);
  void releaseKeys();
  void releasePads();

  std::vector<Touch> touches_;
  std::map<int64_t, int> fingerIds_;
  std::vector<PointerInput> pointerEvents_;
  Vec2 mouse_{0.0f};
  float wheel_ = 0.0f;
  bool fire1_ = false, fire2_ = false;
  // A desktop player starts on the keyboard.
  InputDevice lastDevice_ = InputDevice::Keyboard;
  std::set<int> controllerIds_;
  std::vector<_SDL_GameController*> controllers_;

  // Scancode and the key map's name for it.
  std::vector<std::pair<int, std::string>> keyNames_;
  std::bitset<kScancodes> keysDown_;
  // SDL pad button and the button it holds, from the key map's pad table.
  std::vector<std::pair<int, std::string_view>> padButtons_;
  std::vector<std::array<bool, kPadButtonCount>> padsDown_;
  // Keys and buttons into the named buttons and driving axes.
  KeyFeed buttons_;

  bool typing_ = false;
  TextInputArea area_;
  std::vector<TextEditEvent> textEvents_;
};

}  // namespace fc::frontend

#pragma once
// Reads SDL's events into the engine's Input and the pointer router: the
// mouse is pointer -1, each touch finger gets the lowest free pointer id from
// 0; keys, the mouse buttons and the first game controller set the named
// buttons and axes listed in key_map.h. Window-level keys (F11, Alt+Enter,
// F12) are reported back to the window rather than fed to the game. The kind
// of device used last goes to Input too, so hints name its controls.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "frontend/pointer_router.h"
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

class SdlInput {
 public:
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Handles one event; the window size in pixels flips y to grow upward.
  void handle(const SDL_Event& e, Vec2 windowSize, WindowRequests& requests);
  // Writes this frame's touches, buttons and axes into `input`, then hands the
  // pointer events gathered since the last call to the engine's widgets. An
  // event for which `consume` returns true goes no further (the front end's
  // own layers, such as a full-screen ad, took it).
  void feed(Engine& engine, PointerRouter& router, const std::function<bool(const PointerInput&)>& consume = {});
  // Lifts every finger and button (focus loss).
  void releaseAll();

 private:
  void openControllers();
  int fingerSlot(int64_t fingerId, bool create);

  std::vector<Touch> touches_;
  std::map<int64_t, int> fingerIds_;
  std::vector<PointerInput> pointerEvents_;
  Vec2 mouse_{0.0f};
  Vec2 mouseDelta_{0.0f};
  float wheel_ = 0.0f;
  bool fire1_ = false, fire2_ = false;
  // A desktop player starts on the keyboard.
  InputDevice lastDevice_ = InputDevice::Keyboard;
  std::set<int> controllerIds_;
  std::vector<_SDL_GameController*> controllers_;
};

}  // namespace fc::frontend

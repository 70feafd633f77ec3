#include "frontend/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "frontend/key_map.h"
#include "platform/engine.h"

namespace fc::frontend {

namespace {
constexpr float kMouseAxisPerPixel = 0.1f;
constexpr float kWheelPerNotch = 0.1f;

bool isBoundKey(SDL_Scancode sc) {
  for (const KeyBinding& k : defaultKeyMap())
    if (SDL_GetScancodeFromName(std::string(k.key).c_str()) == sc) return true;
  return false;
}

float stick(_SDL_GameController* c, SDL_GameControllerAxis a) {
  const float v = static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.0f;
  return std::abs(v) < 0.15f ? 0.0f : std::clamp(v, -1.0f, 1.0f);  // dead zone
}
}  // namespace

SdlInput::SdlInput() {
  // Mappings from a file first (SDL_GAMECONTROLLERCONFIG itself SDL reads on its own).
  if (const char* file = SDL_getenv("SDL_GAMECONTROLLERCONFIG_FILE"); file && *file)
    SDL_GameControllerAddMappingsFromFile(file);
  openControllers();
}

SdlInput::~SdlInput() {
  for (auto* c : controllers_) SDL_GameControllerClose(c);
}

void SdlInput::openControllers() {
  for (auto* c : controllers_) SDL_GameControllerClose(c);
  controllers_.clear();
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i))
      if (auto* c = SDL_GameControllerOpen(i)) controllers_.push_back(c);
}

int SdlInput::fingerSlot(int64_t fingerId, bool create) {
  if (auto it = fingerIds_.find(fingerId); it != fingerIds_.end()) return it->second;
  if (!create) return -2;
  int slot = 0;
  for (bool taken = true; taken; ++slot) {
    taken = std::any_of(fingerIds_.begin(), fingerIds_.end(), [&](const auto& kv) { return kv.second == slot; });
    if (!taken) break;
  }
  fingerIds_[fingerId] = slot;
  return slot;
}

void SdlInput::handle(const SDL_Event& e, Vec2 win, WindowRequests& req) {
  switch (e.type) {
    case SDL_QUIT:
      req.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) req.focusLost = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) req.focusGained = true;
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) req.resized = true;
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (isBoundKey(e.key.keysym.scancode)) lastDevice_ = InputDevice::Keyboard;
      if (e.key.keysym.sym == SDLK_F11 ||
          ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))
        req.toggleFullscreen = true;
      if (e.key.keysym.sym == SDLK_F12) req.screenshot = true;
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      mouse_ = {static_cast<float>(e.motion.x), win.y - static_cast<float>(e.motion.y)};
      mouseDelta_ += Vec2{static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)};
      pointerEvents_.push_back({PointerAction::Move, -1, mouse_});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      mouse_ = {static_cast<float>(e.button.x), win.y - static_cast<float>(e.button.y)};
      if (e.button.button == SDL_BUTTON_LEFT) {
        fire1_ = down;
        pointerEvents_.push_back({down ? PointerAction::Down : PointerAction::Up, -1, mouse_});
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        fire2_ = down;
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      wheel_ += static_cast<float>(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vec2 pos{e.tfinger.x * win.x, (1.0f - e.tfinger.y) * win.y};
      const int id = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == id; });
      if (e.type == SDL_FINGERDOWN) {
        if (it == touches_.end()) touches_.push_back({id, pos, Vec2{0.0f}, TouchPhase::Began});
        pointerEvents_.push_back({PointerAction::Down, id, pos});
      } else if (it != touches_.end()) {
        it->deltaPosition += pos - it->position;
        it->position = pos;
        if (e.type == SDL_FINGERUP) {
          it->phase = TouchPhase::Ended;
          fingerIds_.erase(e.tfinger.fingerId);
          pointerEvents_.push_back({PointerAction::Up, id, pos});
        } else {
          if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
          pointerEvents_.push_back({PointerAction::Move, id, pos});
        }
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      lastDevice_ = InputDevice::Gamepad;
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (std::abs(static_cast<int>(e.caxis.value)) > 16000) lastDevice_ = InputDevice::Gamepad;
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      openControllers();
      break;
    default:
      break;
  }
}

void SdlInput::releaseAll() {
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Canceled;
    pointerEvents_.push_back({PointerAction::Cancel, t.fingerId, Vec2{-1e6f}});
  }
  fingerIds_.clear();
  if (fire1_) pointerEvents_.push_back({PointerAction::Cancel, -1, Vec2{-1e6f}});
  fire1_ = fire2_ = false;
}

void SdlInput::feed(Engine& engine, PointerRouter& router, const std::function<bool(const PointerInput&)>& consume) {
  Input& in = engine.input();
  in.setTouches(touches_);
  in.setMousePosition(mouse_);
  in.setAxis("Mouse X", mouseDelta_.x * kMouseAxisPerPixel);
  in.setAxis("Mouse Y", mouseDelta_.y * kMouseAxisPerPixel);
  in.setAxis("Mouse ScrollWheel", wheel_ * kWheelPerNotch);
  mouseDelta_ = Vec2{0.0f};
  wheel_ = 0.0f;

  // Buttons: any key bound to a name holds it down.
  std::map<std::string, bool> held;
  for (std::string_view name : knownButtons()) held[std::string(name)] = false;
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  const bool keyboardFocus = SDL_GetKeyboardFocus() != nullptr;
  for (const KeyBinding& k : defaultKeyMap()) {
    const SDL_Scancode sc = SDL_GetScancodeFromName(std::string(k.key).c_str());
    if (keyboardFocus && sc != SDL_SCANCODE_UNKNOWN && keys[sc]) held[std::string(k.button)] = true;
  }
  held["Fire1"] = fire1_;
  held["Fire2"] = fire2_;

  float stickX = 0.0f, stickY = 0.0f, lookX = 0.0f, lookY = 0.0f;
  for (auto* c : controllers_) {
    stickX += stick(c, SDL_CONTROLLER_AXIS_LEFTX);
    stickY -= stick(c, SDL_CONTROLLER_AXIS_LEFTY);  // SDL's y grows downward
    stickY += stick(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) - stick(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    lookX += stick(c, SDL_CONTROLLER_AXIS_RIGHTX);
    lookY -= stick(c, SDL_CONTROLLER_AXIS_RIGHTY);
    for (const PadBinding& p : defaultPadMap())
      if (SDL_GameControllerGetButton(c, SDL_GameControllerGetButtonFromString(std::string(p.padButton).c_str())))
        held[std::string(p.button)] = true;
  }
  for (const auto& [name, down] : held) in.setButton(name, down);
  in.setAxis("Horizontal", combineAxis(held["SteerLeft"], held["SteerRight"], stickX));
  in.setAxis("Vertical", combineAxis(held["Brake"], held["Throttle"], stickY));
  in.setAxis("Look X", std::clamp(lookX, -1.0f, 1.0f));
  in.setAxis("Look Y", std::clamp(lookY, -1.0f, 1.0f));

  for (const PointerInput& p : pointerEvents_) {
    if (consume && consume(p)) continue;
    router.handle(engine, p);
    // A finger counts wherever it lands; the mouse only when it presses an
    // on-screen control (a drag to look around goes with the keys).
    if (p.action == PointerAction::Down && p.pointerId >= 0) lastDevice_ = InputDevice::Touch;
    if (p.action == PointerAction::Down && p.pointerId < 0 && router.isCaptured(p.pointerId))
      lastDevice_ = InputDevice::Mouse;
  }
  pointerEvents_.clear();
  in.setLastDevice(lastDevice_);

  // Our copy moves on the way the engine's does after the frame.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    t.deltaPosition = Vec2{0.0f};
    t.phase = TouchPhase::Stationary;
  }
}

}  // namespace fc::frontend

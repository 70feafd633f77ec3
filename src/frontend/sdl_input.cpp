/*
 * Gathers SDL events between frames and publishes them once a frame. handle() sorts each event
 * into touches, pointer events, text edits or held buttons; feed() then writes the state to the
 * engine's Input, polls the pads and passes the pointer events on. Flags for the keys, pad buttons
 * and two mouse buttons record what KeyFeed was told is held, so that a press is matched by one
 * release. Rebinding and controller changes therefore let go of what is held before they replace
 * the tables behind those flags.
 */
#include "frontend/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "frontend/control_bindings.h"
#include "frontend/key_map.h"
#include "platform/engine.h"

namespace fc::frontend {

namespace {
// Two notches in one frame give 0.2 on the scroll axis.
constexpr float kWheelPerNotch = 0.1f;


// SDL's axes run from -32768 to 32767, so the far negative end lands just past -1 and is clamped.
// A reading of 4000 gives about 0.12 and counts as 0. Values past the dead zone are not rescaled:
// the result steps from 0 straight to 0.15.
float stick(_SDL_GameController* c, SDL_GameControllerAxis a) {
  const float v = static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.0f;
  return std::abs(v) < 0.15f ? 0.0f : std::clamp(v, -1.0f, 1.0f);  // dead zone
}

bool windowKey(const SDL_Keysym& k) {
  return k.sym == SDLK_F11 || k.sym == SDLK_F12 ||
         ((k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) && (k.mod & KMOD_ALT));
}

// The editing key a key press stands for while typing, if any.
bool editKeyFor(SDL_Keycode sym, EditKey& key) {
  switch (sym) {
    case SDLK_BACKSPACE: key = EditKey::Backspace; return true;
    case SDLK_DELETE: key = EditKey::Delete; return true;
    case SDLK_LEFT: key = EditKey::Left; return true;
    case SDLK_RIGHT: key = EditKey::Right; return true;
    case SDLK_HOME: key = EditKey::Home; return true;
    case SDLK_END: key = EditKey::End; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = EditKey::Submit; return true;
    case SDLK_ESCAPE: key = EditKey::Cancel; return true;
    default: return false;
  }
}

}  // namespace

static_assert(SDL_NUM_SCANCODES <= 512, "the key state holds every scancode");

SdlInput::SdlInput() {
  // SDL itself loads the controller mappings of SDL_GAMECONTROLLERCONFIG and
  // SDL_GAMECONTROLLERCONFIG_FILE when its controller subsystem starts.
  setControls(defaultControls());
  textEvents_.reserve(16);
  // SDL starts text input with the video subsystem on desktops; it only runs
  // while a field has focus, so that an input method never takes the game's keys.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
  openControllers();
}

// The releases come first because releasePads() finds the button to let go by its index in
// padButtons_, which is cleared next. Key names SDL does not know are left out of both the
// scancode list and KeyFeed's map.
void SdlInput::setControls(const ControlBindings& controls) {
  releaseKeys();
  releasePads();
  keyNames_.clear();
  padButtons_.clear();
  std::vector<std::pair<std::string, std::string_view>> feedMap;
  for (const KeyBinding& k : controls.keyMap()) {
    const SDL_Scancode sc = SDL_GetScancodeFromName(std::string(k.key).c_str());
    if (sc == SDL_SCANCODE_UNKNOWN) continue;
    keyNames_.emplace_back(static_cast<int>(sc), std::string(k.key));
    feedMap.emplace_back(std::string(k.key), k.button);
  }
  buttons_.setKeyMap(feedMap);
  for (const PadBinding& p : controls.padMap()) {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(std::string(p.padButton).c_str());
    // The limit keeps every index into padButtons_ inside the fixed arrays of padsDown_. The
    // button name is stored as a view, so its text must outlive the table.
    if (b != SDL_CONTROLLER_BUTTON_INVALID && padButtons_.size() < kPadButtonCount)
      padButtons_.emplace_back(static_cast<int>(b), p.button);
  }
}

SdlInput::~SdlInput() {
  if (typing_) SDL_StopTextInput();
  for (auto* c : controllers_) SDL_GameControllerClose(c);
}

// Closes and reopens the whole set on any device change. padsDown_ must keep one entry per open
// controller, as feed() indexes both with the same number.
void SdlInput::openControllers() {
  releasePads();
  for (auto* c : controllers_) SDL_GameControllerClose(c);
  controllers_.clear();
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i))
      if (auto* c = SDL_GameControllerOpen(i)) controllers_.push_back(c);
  padsDown_.assign(controllers_.size(), {});
}

// Gives the lowest id no finger holds: with fingers on 0 and 1, lifting the first frees 0 for the
// next finger while the other keeps 1. An unknown finger gives -2 unless create is set, as -1 is
// the mouse.
int SdlInput::fingerSlot(int64_t fingerId, bool create) {
  if (auto it = fingerIds_.find(fingerId); it != fingerIds_.end()) return it->second;
  if (!create) return -2;
  int slot = 0;
  for (bool taken = true; taken; ++slot) {
    taken = std::any_of(fingerIds_.begin(), fingerIds_.end(), [&](const auto& kv) { return kv.second == slot; });
    // Leaves before the loop's increment, so slot still names the free id.
    if (!taken) break;
  }
  fingerIds_[fingerId] = slot;
  return slot;
}

void SdlInput::handleKey(const SDL_Event& e) {
  const int sc = static_cast<int>(e.key.keysym.scancode);
  if (sc < 0 || static_cast<size_t>(sc) >= kScancodes) return;
  const bool down = e.type == SDL_KEYDOWN;
  // A key's state changes once per press: repeats and a release of a key
  // pressed while typing (or before the window had focus) change nothing.
  if (keysDown_[static_cast<size_t>(sc)] == down) return;
  keysDown_[static_cast<size_t>(sc)] = down;
  // The search goes on after a match, since one key may be bound to several buttons.
  for (const auto& [scancode, name] : keyNames_)
    if (scancode == sc) {
      buttons_.key(name, down);
      if (down) lastDevice_ = InputDevice::Keyboard;
    }
}

// Presses made here never reach keysDown_, so they hold no button. Character keys add nothing on
// key-down; their text arrives as SDL_TEXTINPUT.
void SdlInput::handleTyping(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN: {
      EditKey key{};
      if (editKeyFor(e.key.keysym.sym, key)) {
        // Held Backspace and arrows repeat; Enter and Escape act once.
        if (e.key.repeat && (key == EditKey::Submit || key == EditKey::Cancel)) break;
        TextEditEvent ev;
        ev.kind = TextEditEvent::Kind::Key;
        ev.key = key;
        textEvents_.push_back(std::move(ev));
      }
      break;
    }
    case SDL_KEYUP:
      handleKey(e);  // only keys held from before typing began let go
      break;
    case SDL_TEXTINPUT: {
      TextEditEvent ev;
      ev.kind = TextEditEvent::Kind::Insert;
      ev.text = e.text.text;
      textEvents_.push_back(std::move(ev));
      break;
    }
    case SDL_TEXTEDITING: {
      TextEditEvent ev;
      ev.kind = TextEditEvent::Kind::Compose;
      ev.text = e.edit.text;
      ev.composeCaret = e.edit.start;
      textEvents_.push_back(std::move(ev));
      break;
    }
    case SDL_TEXTEDITING_EXT: {
      TextEditEvent ev;
      ev.kind = TextEditEvent::Kind::Compose;
      ev.text = e.editExt.text ? e.editExt.text : "";
      ev.composeCaret = e.editExt.start;
      textEvents_.push_back(std::move(ev));
      break;
    }
    default:
      break;
  }
}

// Requests are only ever set here, so they add up over several events until the caller resets
// them.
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
    case SDL_KEYUP:
      // Tested before typing, so these keys work inside an input field and Alt+Enter does not
      // submit it.
      if (e.type == SDL_KEYDOWN && !e.key.repeat && windowKey(e.key.keysym)) {
        if (e.key.keysym.sym == SDLK_F12) req.screenshot = true;
        else req.toggleFullscreen = true;
        break;
      }
      if (typing_) handleTyping(e);
      else handleKey(e);
      break;
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_TEXTEDITING_EXT:
      if (typing_) handleTyping(e);
      // The receiver owns this text and must free it, typing or not; handleTyping() has copied it
      // by now.
      if (e.type == SDL_TEXTEDITING_EXT && e.editExt.text) SDL_free(e.editExt.text);
      break;
    case SDL_MOUSEMOTION:
      // SDL also reports touches as a made-up mouse. The finger cases handle them, so taking these
      // too would count a touch twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // In a window 720 high, SDL's y of 100 becomes 620. Relative motion below needs only its
      // sign turned.
      mouse_ = {static_cast<float>(e.motion.x), win.y - static_cast<float>(e.motion.y)};
      buttons_.mouseMoved(Vec2{static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
      pointerEvents_.push_back({PointerAction::Move, -1, mouse_});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      mouse_ = {static_cast<float>(e.button.x), win.y - static_cast<float>(e.button.y)};
      if (e.button.button == SDL_BUTTON_LEFT) {
        // A release whose press was already undone by releaseAll() must not let go a second time.
        if (fire1_ != down) buttons_.hold("Fire1", down);
        fire1_ = down;
        pointerEvents_.push_back({down ? PointerAction::Down : PointerAction::Up, -1, mouse_});
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        if (fire2_ != down) buttons_.hold("Fire2", down);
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
      // Fingers come as fractions of the window from its top left: (0.25, 0.25) in 800 by 600
      // gives (200, 450).
      const Vec2 pos{e.tfinger.x * win.x, (1.0f - e.tfinger.y) * win.y};
      // Only a press may claim an id, so movement of a finger that releaseAll() has dropped is
      // ignored.
      const int id = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == id; });
      if (e.type == SDL_FINGERDOWN) {
        if (it == touches_.end()) touches_.push_back({id, pos, Vec2{0.0f}, TouchPhase::Began});
        pointerEvents_.push_back({PointerAction::Down, id, pos});
      } else if (it != touches_.end()) {
        // Adds up over all the motion events of a frame; feed() zeroes it after publishing.
        it->deltaPosition += pos - it->position;
        it->position = pos;
        if (e.type == SDL_FINGERUP) {
          it->phase = TouchPhase::Ended;
          fingerIds_.erase(e.tfinger.fingerId);
          pointerEvents_.push_back({PointerAction::Up, id, pos});
        } else {
          // A touch that starts and moves within one frame stays Began, or the engine would miss
          // its start.
          if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
          pointerEvents_.push_back({PointerAction::Move, id, pos});
        }
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      // Only the kind of device is noted; feed() polls the buttons themselves.
      lastDevice_ = InputDevice::Gamepad;
      break;
    case SDL_CONTROLLERAXISMOTION:
      // About half of full travel, so a drifting stick does not switch the hints to the pad.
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

// With the flags cleared, the later key-up of a key still held changes nothing.
void SdlInput::releaseKeys() {
  keysDown_.reset();
  buttons_.releaseKeys();
}

void SdlInput::releasePads() {
  for (auto& pad : padsDown_)
    for (size_t b = 0; b < kPadButtonCount; ++b)
      if (pad[b]) {
        pad[b] = false;
        buttons_.hold(padButtons_[b].second, false);
      }
}

// Canceled touches stay listed until the next feed() publishes and drops them. The cancel position
// lies far outside the window, so it falls on no widget.
void SdlInput::releaseAll() {
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Canceled;
    pointerEvents_.push_back({PointerAction::Cancel, t.fingerId, Vec2{-1e6f}});
  }
  fingerIds_.clear();
  // Must precede the clearing of fire1_. The right button queues no pointer events, so it has none
  // to cancel.
  if (fire1_) pointerEvents_.push_back({PointerAction::Cancel, -1, Vec2{-1e6f}});
  if (fire1_) buttons_.hold("Fire1", false);
  if (fire2_) buttons_.hold("Fire2", false);
  fire1_ = fire2_ = false;
  releaseKeys();
  releasePads();
}

// Can be called every frame: an unchanged area returns at once, and a moved one only updates the
// rectangle.
void SdlInput::startTextInput(const TextInputArea& area) {
  if (typing_ && area == area_) return;
  area_ = area;
  SDL_Rect r{area.x, area.y, area.w, area.h};
  SDL_SetTextInputRect(&r);
  if (typing_) return;
  typing_ = true;
  // The keys type from now on: the buttons they held are let go.
  releaseKeys();
  SDL_StartTextInput();
}

void SdlInput::stopTextInput() {
  if (!typing_) return;
  typing_ = false;
  // Unread edits are dropped so that they do not end up in the next field.
  textEvents_.clear();
  SDL_StopTextInput();
}

// Call once a frame, after its events. Touches and axes are written before the pointer events go
// out, so widgets answering a press find this frame's values.
void SdlInput::feed(Engine& engine, PointerRouter& router, const std::function<bool(const PointerInput&)>& consume) {
  Input& in = engine.input();
  in.setTouches(touches_);
  in.setMousePosition(mouse_);
  in.setAxis("Mouse ScrollWheel", wheel_ * kWheelPerNotch);
  // The wheel is a running sum; left standing, it would scroll again next frame.
  wheel_ = 0.0f;

  // The pads are read as a state: their changes join the events after the keys'.
  float stickX = 0.0f, stickY = 0.0f, lookX = 0.0f, lookY = 0.0f;
  for (size_t i = 0; i < controllers_.size(); ++i) {
    _SDL_GameController* c = controllers_[i];
    stickX += stick(c, SDL_CONTROLLER_AXIS_LEFTX);
    stickY -= stick(c, SDL_CONTROLLER_AXIS_LEFTY);  // SDL's y grows downward
    // The triggers share the stick's vertical axis: right at 0.8 and left at 0.3 add 0.5.
    stickY += stick(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) - stick(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    lookX += stick(c, SDL_CONTROLLER_AXIS_RIGHTX);
    lookY -= stick(c, SDL_CONTROLLER_AXIS_RIGHTY);
    for (size_t b = 0; b < padButtons_.size(); ++b) {
      const bool down = SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(padButtons_[b].first)) != 0;
      // KeyFeed is told of changes, not states, so an unchanged button is passed over.
      if (down == padsDown_[i][b]) continue;
      padsDown_[i][b] = down;
      buttons_.hold(padButtons_[b].second, down);
    }
  }
  // Follows the pad loop so that this frame's pad changes are included.
  buttons_.apply(in, Vec2{stickX, stickY});
  // Two pads both turned fully right add up to 2, hence the clamp.
  in.setAxis("Look X", std::clamp(lookX, -1.0f, 1.0f));
  in.setAxis("Look Y", std::clamp(lookY, -1.0f, 1.0f));

  for (const PointerInput& p : pointerEvents_) {
    // A consumed event also skips the device checks below, so a press on a front-end layer leaves
    // lastDevice_ alone.
    if (consume && consume(p)) continue;
    router.handle(engine, p);
    // A finger counts wherever it lands; the mouse only when it presses an
    // on-screen control (a drag to look around goes with the keys).
    if (p.action == PointerAction::Down && p.pointerId >= 0) lastDevice_ = InputDevice::Touch;
    // Asked after handle(), since it is the router's response to this press that decides.
    if (p.action == PointerAction::Down && p.pointerId < 0 && router.isCaptured(p.pointerId))
      lastDevice_ = InputDevice::Mouse;
  }
  pointerEvents_.clear();
  in.setLastDevice(lastDevice_);

  // Our copy moves on the way the engine's does after the frame.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  // Without this reset a resting finger would repeat its last movement every frame.
  for (Touch& t : touches_) {
    t.deltaPosition = Vec2{0.0f};
    t.phase = TouchPhase::Stationary;
  }
}

}  // namespace fc::frontend

/*
 * Holds button, axis and touch state that setters change and game code polls by name. The down and
 * up flags last until endFrame clears them, so endFrame must run after the frame's readers.
 * Queries on an unknown name answer false, zero or an empty view and add no entry, while the
 * button and axis setters create one.
 */
#include "platform/input.h"

namespace fc {

Input::ButtonState& Input::state(std::string_view name) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), ButtonState{}).first;
  return it->second;
}

const Input::ButtonState* Input::find(std::string_view name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : &it->second;
}

bool Input::button(std::string_view name) const {
  const ButtonState* s = find(name);
  return s && s->held;
}

bool Input::buttonDown(std::string_view name) const {
  const ButtonState* s = find(name);
  return s && s->down;
}

bool Input::buttonUp(std::string_view name) const {
  const ButtonState* s = find(name);
  return s && s->up;
}

float Input::axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::setAxis(std::string_view name, float value) {
  auto it = axes_.find(name);
  if (it == axes_.end()) it = axes_.emplace(std::string(name), 0.0f).first;
  it->second = value;
}

void Input::setButton(std::string_view name, bool down) {
  ButtonState& s = state(name);
  // An explicit state overrides a release still waiting from releaseButton.
  s.releaseAtEndOfFrame = false;
  if (down == s.held) return;
  s.held = down;
  (down ? s.down : s.up) = true;
}

void Input::pressButton(std::string_view name) {
  ButtonState& s = state(name);
  if (s.releaseAtEndOfFrame) {
    // Pressed again before the frame saw the release: it stays held.
    s.releaseAtEndOfFrame = false;
    return;
  }
  if (s.held) return;
  s.held = true;
  s.down = true;
}

// For a press and release within one frame, pressButton sets held and down and this only marks the
// release. The frame still reads held; endFrame then drops it and raises up for the next frame.
void Input::releaseButton(std::string_view name) {
  ButtonState& s = state(name);
  if (!s.held) return;
  if (s.down) {
    // Pressed since the last frame: the next frame still sees it held.
    s.releaseAtEndOfFrame = true;
    return;
  }
  s.held = false;
  s.up = true;
}

std::string_view Input::controlName(InputDevice device, std::string_view button) const {
  const auto& names = device == InputDevice::Gamepad ? padNames_ : keyNames_;
  // For other devices names has fallen back to keyNames_, so without this check they would get
  // keyboard names.
  if (device != InputDevice::Keyboard && device != InputDevice::Gamepad) return {};
  auto it = names.find(button);
  return it == names.end() ? std::string_view{} : std::string_view(it->second);
}

void Input::setControlName(InputDevice device, std::string button, std::string name) {
  if (device == InputDevice::Keyboard) keyNames_[std::move(button)] = std::move(name);
  if (device == InputDevice::Gamepad) padNames_[std::move(button)] = std::move(name);
}

void Input::endFrame() {
  // These three axes return to zero each frame; other axes keep their value until set again.
  for (const char* moved : {"Mouse X", "Mouse Y", "Mouse ScrollWheel"}) {
    auto it = axes_.find(std::string_view(moved));
    if (it != axes_.end()) it->second = 0.0f;
  }
  for (auto& [name, s] : buttons_) {
    // The old edges go before the deferred release is handled, or its new up flag would be wiped.
    s.down = false;
    s.up = false;
    if (s.releaseAtEndOfFrame) {
      s.releaseAtEndOfFrame = false;
      s.held = false;
      s.up = true;  // seen by the next frame
    }
  }
  for (Touch& t : touches_) {
    t.deltaPosition = Vec2{0.0f};
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
  }
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
}

}  // namespace fc

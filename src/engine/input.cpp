#include "platform/input.h"

namespace fc {

bool Input::button(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second;
}

float Input::axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

std::string_view Input::controlName(InputDevice device, std::string_view button) const {
  const auto& names = device == InputDevice::Gamepad ? padNames_ : keyNames_;
  if (device != InputDevice::Keyboard && device != InputDevice::Gamepad) return {};
  auto it = names.find(button);
  return it == names.end() ? std::string_view{} : std::string_view(it->second);
}

void Input::setControlName(InputDevice device, std::string button, std::string name) {
  if (device == InputDevice::Keyboard) keyNames_[std::move(button)] = std::move(name);
  if (device == InputDevice::Gamepad) padNames_[std::move(button)] = std::move(name);
}

void Input::endFrame() {
  for (const char* moved : {"Mouse X", "Mouse Y", "Mouse ScrollWheel"}) {
    auto it = axes_.find(std::string_view(moved));
    if (it != axes_.end()) it->second = 0.0f;
  }
  for (Touch& t : touches_) {
    t.deltaPosition = Vec2{0.0f};
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
  }
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
}

}  // namespace fc

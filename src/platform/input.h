#pragma once
// Pointer, touch, keyboard and gamepad input as game code reads it. Front ends
// (the window, the script runner, the autopilot) feed it before each frame.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace fc {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f};     // screen pixels, y up
  Vec2 deltaPosition{0.0f};  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

// The kind of device the player used last. Hints on screen name the controls
// of that device: the on-screen pads for a finger or the mouse, keys for the
// keyboard, buttons and sticks for a gamepad.
enum class InputDevice { Touch, Mouse, Keyboard, Gamepad };

class Input {
 public:
  // Touches on the screen this frame, in the order they began.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch* touch(int index) const {
    return index >= 0 && index < touchCount() ? &touches_[static_cast<size_t>(index)] : nullptr;
  }
  Vec2 mousePosition() const { return mouse_; }

  // Named buttons ("Fire2", "Throttle") and axes ("Mouse X", "Mouse Y",
  // "Mouse ScrollWheel", "Horizontal", "Vertical", "Tilt").
  bool button(std::string_view name) const;
  float axis(std::string_view name) const;

  // Feeding, by front ends.
  void setTouches(std::vector<Touch> t) { touches_ = std::move(t); }
  void setMousePosition(Vec2 p) { mouse_ = p; }
  void setButton(std::string name, bool down) { buttons_[std::move(name)] = down; }
  void setAxis(std::string name, float value) { axes_[std::move(name)] = value; }
  // Clears per-frame movement (mouse axes, wheel, touch deltas) after a frame.
  void endFrame();

  InputDevice lastDevice() const { return lastDevice_; }
  void setLastDevice(InputDevice d) { lastDevice_ = d; }
  // What the player presses on a keyboard or gamepad for a named button or
  // control ("Water": "Space" on the keyboard, "A" on a gamepad), as the
  // front end binds them; empty when it names none (headless runs).
  std::string_view controlName(InputDevice device, std::string_view button) const;
  void setControlName(InputDevice device, std::string button, std::string name);

 private:
  std::vector<Touch> touches_;
  Vec2 mouse_{0.0f};
  std::map<std::string, bool, std::less<>> buttons_;
  std::map<std::string, float, std::less<>> axes_;
  InputDevice lastDevice_ = InputDevice::Touch;
  std::map<std::string, std::string, std::less<>> keyNames_, padNames_;
};

}  // namespace fc

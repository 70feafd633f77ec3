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
  // Whether a press of the button began, or a release ended it, since the
  // last frame. Both hold after a release and a new press within one frame.
  bool buttonDown(std::string_view name) const;
  bool buttonUp(std::string_view name) const;

  // Feeding, by front ends.
  // Keeps its storage, so that feeding the same number of touches each frame
  // allocates nothing.
  void setTouches(const std::vector<Touch>& t) { touches_.assign(t.begin(), t.end()); }
  void setMousePosition(Vec2 p) { mouse_ = p; }
  // The button's state from now on (a front end that polls a state).
  void setButton(std::string_view name, bool down);
  // Key and button events, in the order they happened (a front end that
  // reads events). A button pressed and released between two frames still
  // reads as held for one frame: the release waits for the end of the frame
  // that saw the press.
  void pressButton(std::string_view name);
  void releaseButton(std::string_view name);
  void setAxis(std::string_view name, float value);
  // Clears per-frame movement (mouse axes, wheel, touch deltas) after a
  // frame, and lets go of the buttons whose release waited for it.
  void endFrame();

  InputDevice lastDevice() const { return lastDevice_; }
  void setLastDevice(InputDevice d) { lastDevice_ = d; }
  // What the player presses on a keyboard or gamepad for a named button or
  // control ("Water": "Space" on the keyboard, "A" on a gamepad), as the
  // front end binds them; empty when it names none (headless runs).
  std::string_view controlName(InputDevice device, std::string_view button) const;
  void setControlName(InputDevice device, std::string button, std::string name);

  // Mouse capture for looking around on foot: game code asks for it, the
  // front end grants it while its window has the focus and no menu is open,
  // and says whether the mouse is captured now (never, headless).
  void wantPointerCapture(bool want) { captureWanted_ = want; }
  bool pointerCaptureWanted() const { return captureWanted_; }
  void setPointerCaptured(bool captured) { captured_ = captured; }
  bool pointerCaptured() const { return captured_; }
  // The player's look sensitivity (1 by default), which scales every look
  // drag; and how many screen pixels a canvas unit spans, so that pointer
  // positions can be compared with widget rectangles (1 headless).
  float lookSensitivity() const { return lookSensitivity_; }
  void setLookSensitivity(float s) { lookSensitivity_ = s; }
  float pixelsPerCanvasUnit() const { return pixelsPerUnit_; }
  void setPixelsPerCanvasUnit(float p) { pixelsPerUnit_ = p > 0.0f ? p : 1.0f; }

 private:
  struct ButtonState {
    bool held = false;
    bool down = false;            // a press began since the last frame
    bool up = false;              // a release ended one since the last frame
    bool releaseAtEndOfFrame = false;
  };
  ButtonState& state(std::string_view name);
  const ButtonState* find(std::string_view name) const;

  std::vector<Touch> touches_;
  Vec2 mouse_{0.0f};
  std::map<std::string, ButtonState, std::less<>> buttons_;
  std::map<std::string, float, std::less<>> axes_;
  InputDevice lastDevice_ = InputDevice::Touch;
  bool captureWanted_ = false, captured_ = false;
  float lookSensitivity_ = 1.0f, pixelsPerUnit_ = 1.0f;
  std::map<std::string, std::string, std::less<>> keyNames_, padNames_;
};

}  // namespace fc

#pragma once
// A player's keyboard and mouse on a window of a given size, headless: keys
// go through the window's own path into Input (KeyFeed), the keys that stand
// for widgets press them (KeyWidgetDriver), the mouse clicks at window
// pixels through the front end's layers and then the pointer router, and a
// drag that starts off the widgets turns the look as the window's does. The
// mouse clicks only what a pointer would land on: a widget hidden, off the
// window or covered by another cannot be clicked.
//
// Keys and mouse moves take effect in feed(), which the pilot calls once it
// has decided a frame's inputs; clicks happen at once, as the engine would
// receive them before the frame. Before every frame a full-screen ad is
// closed with its button as soon as that gives nothing up (a rewarded ad
// once its reward is earned, which the window's clock counts), and the
// consent form is answered with "Consent".
#include <string_view>
#include <vector>

#include "app/autoplay/hands.h"
#include "frontend/key_feed.h"
#include "frontend/key_widget_driver.h"
#include "frontend/pointer_router.h"
#include "platform/input.h"
#include "platform/math.h"

namespace fc {
class Engine;
}

namespace fc::autoplay {

class KeyboardMouse final : public Hands {
 public:
  KeyboardMouse(Engine& engine, Vec2 window);
  ~KeyboardMouse() override;

  Vec2 window() const { return window_; }
  float canvasScale() const { return router_.canvasScale(); }

  // ---- Hands
  bool click(GameObject& widget) override;
  bool canClick(const GameObject& widget) const override;
  bool clickAt(GameObject& widget, Vec2 spot) override;
  void releaseAll() override;
  void beforeFrame() override;
  void afterFrame(double seconds) override;

  // ---- the keyboard, by the key map's names ("W", "Space")
  void key(std::string_view name, bool down);
  bool keyDown(std::string_view name) const { return keys_.keyDown(name); }
  void releaseKeys() { keys_.releaseKeys(); }

  // ---- the mouse, at window pixels (y up)
  // A click: the front end's layers first, then the widget under the pointer.
  // False when it landed on nothing that takes a press.
  bool clickPixel(Vec2 pixel);
  // The left button pressed at `pixel` and held; moves while held drag.
  void mouseDown(Vec2 pixel);
  void mouseMove(Vec2 delta);
  void mouseUp();
  bool mouseHeld() const { return mouseHeld_; }
  Vec2 mousePosition() const { return mouse_; }
  // Whether the held press landed on a widget (then it does not turn the look).
  bool pressTaken() const { return mouseHeld_ && router_.isCaptured(-1); }

  // Writes this frame's keys and mouse into the engine's Input, presses and
  // releases the widgets the keys stand for, and turns the look for a drag.
  void feed();

 private:
  bool layersBlock() const;

  Engine& engine_;
  Vec2 window_;
  frontend::KeyFeed keys_;
  frontend::KeyWidgetDriver keyWidgets_;
  frontend::PointerRouter router_;
  std::vector<frontend::PointerInput> pointerEvents_;
  Vec2 mouse_{0.0f};
  bool mouseHeld_ = false;
  InputDevice lastDevice_ = InputDevice::Keyboard;
};

}  // namespace fc::autoplay

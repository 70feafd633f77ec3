#pragma once
// What the autopilot does with the game's controls, and nothing else: clicks
// and held fingers on widgets (a finger can be moved while held, as on the
// look joystick), the gamepad's driving axes, and watching a full-screen ad
// to its end, answering the consent form. Every input goes through the engine as a player's would.
#include <vector>

#include "app/autoplay/hands.h"
#include "app/script/pointer_driver.h"
#include "platform/engine.h"

namespace fc::autoplay {

class PlayerHands final : public Hands {
 public:
  explicit PlayerHands(Engine& engine) : engine_(engine), pointers_(engine) {}

  // A click on a button; false when the widget is hidden. It reaches the
  // widget wherever it is, on screen or off.
  bool click(GameObject& widget) override;
  bool canClick(const GameObject& widget) const override { return widget.activeInHierarchy(); }
  // The click, wherever the spot: these hands do not aim.
  bool clickAt(GameObject& widget, Vec2 /*spot*/) override { return click(widget); }
  // A finger put down on the widget's centre and held there; nothing when it
  // is already held or hidden.
  void press(GameObject& widget);
  void release(GameObject& widget);
  bool holding(const GameObject& widget) const;
  // Holds or lets go according to `down`.
  void hold(GameObject& widget, bool down) { down ? press(widget) : release(widget); }
  // Moves a held finger to `offset` pixels from where it went down.
  void moveTo(GameObject& widget, Vec2 offset);
  void releaseAll() override;

  // The gamepad's left stick: "Vertical" (throttle up, brake down) and
  // "Horizontal" (steering).
  void setDriving(float vertical, float horizontal);

  // Before every frame: lifts fingers whose widget went with its scene,
  // watches any full-screen ad on show to its end and accepts the consent
  // form when it is shown.
  void beforeFrame() override;

 private:
  struct Held {
    ObjectRef widget;
    Vec2 offset{0.0f};
  };
  Held* find(const GameObject& widget);

  Engine& engine_;
  script::PointerDriver pointers_;
  std::vector<Held> held_;
};

}  // namespace fc::autoplay

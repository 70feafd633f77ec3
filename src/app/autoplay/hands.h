#pragma once
// What the autopilot does with the game's widgets between frames, whichever
// way it plays: clicks on buttons, a click at a spot of a widget (a
// scrollbar moves there), and, before every frame, what a player does about
// a full-screen ad or the consent form. The garage part of the autopilot
// works through this alone.
#include "platform/math.h"

namespace fc {
class GameObject;
}

namespace fc::autoplay {

class Hands {
 public:
  virtual ~Hands() = default;

  // A click on a button; false when it cannot be clicked (hidden, or for
  // hands that use the screen, not on it or covered).
  virtual bool click(GameObject& widget) = 0;
  // Whether click() would reach the widget now.
  virtual bool canClick(const GameObject& widget) const = 0;
  // A click at `spot` of the widget's rectangle (0..1 across, 0..1 up).
  virtual bool clickAt(GameObject& widget, Vec2 spot) = 0;
  // Lets go of everything held (the mission is over or given up).
  virtual void releaseAll() = 0;
  // Before every frame: full-screen ads and the consent form.
  virtual void beforeFrame() = 0;
  // After every frame that ran `seconds` of real time.
  virtual void afterFrame(double /*seconds*/) {}
};

}  // namespace fc::autoplay

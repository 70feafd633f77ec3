#pragma once
// Fingers on the screen for scripts: a press puts a pointer down at a widget's
// centre, drags move it, a release lifts it. Each pointer is also a touch in
// the engine's input (Began, Moved, Ended) and the mouse position, so that
// behaviours that read pointer positions rather than events see it too.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace fc::script {

class PointerDriver {
 public:
  explicit PointerDriver(Engine& engine) : engine_(engine) {}

  // Each returns an error message, empty on success.
  std::string press(GameObject& widget);
  // Moves the held pointer; the caller runs the frame that sees the move.
  std::string drag(GameObject& widget, Vec2 delta);
  std::string release(GameObject& widget);
  // Lifts pointers whose widget is gone (its scene was unloaded), so that no
  // finger stays on the screen of the next scene.
  void liftOrphans();

 private:
  struct Held {
    ObjectRef widget;
    int pointerId = 0;
    Vec2 position{0.0f};
  };
  Held* held(const GameObject& widget);
  int freePointerId() const;
  void updateTouch(const Held& h, Vec2 delta, TouchPhase phase);

  Engine& engine_;
  std::vector<Held> held_;
  // The touches being fed, kept for its storage.
  std::vector<Touch> touches_;
};

}  // namespace fc::script

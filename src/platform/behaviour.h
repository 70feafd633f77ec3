#pragma once
// Game logic attached to a scene object.
//
// The engine calls the hooks below on the main thread; see engine.h for the
// order within a frame. A behaviour class declares FC_BEHAVIOUR(Name) and lists
// its named operations and fields in staticClassInfo().
#include <string>
#include <string_view>

#include "platform/class_info.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/task.h"
#include "platform/value.h"

namespace fc {

class Collider;

// A pointer (finger or mouse) pressing or releasing a widget, in screen pixels
// with y growing upward.
struct PointerEvent {
  int pointerId = -1;
  Vec2 position{0.0f};
};

class Behaviour : public Component {
 public:
  virtual const ClassInfo& classInfo() const = 0;
  Behaviour* asBehaviour() final { return this; }

  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle hooks.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}
  virtual void onApplicationQuit() {}
  // Awake order within a scene load: lower first (the ad controller wakes first).
  virtual int wakeOrder() const { return 0; }

  // Trigger reports: this object's trigger collider and another collider.
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}

  // Pointer down and up on the widget this behaviour sits on.
  virtual void onPointerDown(const PointerEvent& /*e*/) {}
  virtual void onPointerUp(const PointerEvent& /*e*/) {}
  // Whether a press on its widget is meant for this behaviour. Helpers that
  // only show, hide or lay out widgets say no, so that the pointer reaches
  // whatever lies beneath their widget.
  virtual bool takesPointer() const { return true; }

  // Calls a registered operation now; false when no such operation exists.
  bool call(std::string_view operation, const Value& arg = {});
  // Timed call of a registered operation after `delay` scaled seconds.
  void invoke(std::string operation, float delay);
  // Cancels this behaviour's pending timed calls.
  void cancelInvoke();

  // Runs a sequence until its first wait; the engine resumes it from then on.
  void startCoroutine(Task task);
  void stopAllCoroutines();

  bool started() const { return started_; }

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other) {}
  void onEnabledChanged() override;

 private:
  friend class Engine;
  bool awoken_ = false;
  bool started_ = false;
  bool wakeQueued_ = false;
};

}  // namespace fc

#pragma once
// Small behaviours that give the script runner something of each kind to
// reach: operations with every argument type, fields of every kind, widget
// bindings, trigger reports and pointer positions.
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/widgets.h"

namespace fc::testing {

// A controller with operations of each argument kind and fields of each kind.
class Counter final : public Behaviour {
  FC_BEHAVIOUR(Counter)

 public:
  int count = 0;
  float speed = 1.5f;
  bool armed = false;
  std::string label = "idle";
  std::vector<int> steps{10, 20, 30};
  Color tint{0.25f, 0.5f, 0.75f, 1.0f};
  ObjectRef partner;
  Ref<Text> display;

  void Add(int n);
  void Scale(float f) { speed *= f; }
  void Arm(bool on) { armed = on; }
  void Rename(std::string s) { label = std::move(s); }
  void ShowOn(Ref<Text> t);
  void Reset() { count = 0; }
};

// Counts trigger reports from colliders tagged "Player".
class Sensor final : public Behaviour {
  FC_BEHAVIOUR(Sensor)

 public:
  int enters = 0;
  int stays = 0;
  int exits = 0;
  std::string lastOther;

  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;
  void onTriggerExit(Collider& other) override;
};

// A pad that reads the pointer the way the look joystick does: the touch at
// index PointerId when there is one, else the mouse position. It also keeps
// what the input showed in the last frame.
class PadReader final : public Behaviour {
  FC_BEHAVIOUR(PadReader)

 public:
  bool pressed = false;
  int pointerId = -1;
  Vec2 downAt{0.0f};
  Vec2 now{0.0f};
  int touchCount = 0;
  int firstTouchPhase = -1;  // TouchPhase of touch 0, -1 without touches
  Vec2 mouse{0.0f};

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void update() override;
};

// Placed twice in the test scene, so that the bare class name is ambiguous.
class Twin final : public Behaviour {
  FC_BEHAVIOUR(Twin)

 public:
  int id = 0;
};

// Loads a rewarded ad and shows it at once; the reward is added to the
// "Reward" key on the main thread, as the game's ad controller does.
class AdWatcher final : public Behaviour {
  FC_BEHAVIOUR(AdWatcher)

 public:
  void ShowRewarded();
};

// Counts the application-quit hooks it receives in the "Quits" key.
class QuitNote final : public Behaviour {
  FC_BEHAVIOUR(QuitNote)

 public:
  void onApplicationQuit() override;
};

}  // namespace fc::testing

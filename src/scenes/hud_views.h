#pragma once
// Small views that keep the mission interface telling the player what the
// moment needs. None of them changes what the controller shows or hides;
// they work around the objects it switches, each frame, and rewrite a text
// only when what it says changes.
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/input.h"
#include "platform/widgets.h"

namespace fc {

class DashboardDisplay;
class GameManager;

// Shows the dashboard's face (its panel and speed readout) only while the
// vehicle package's dashboard display is enabled: the parking bay disables
// the display for the water phase, and a speed frozen at its last value
// would tell the player nothing.
class DashboardView final : public Behaviour {
  FC_BEHAVIOUR(DashboardView)

 public:
  Ref<DashboardDisplay> display;
  ObjectRef face;

  void start() override { refresh(); }
  void update() override { refresh(); }
  bool takesPointer() const override { return false; }

 private:
  void refresh();
};

// The counter beside the fire gauge: objectives done ("SonenAtes") of the
// selected mission's target, with a flame or a cat for what the mission
// holds ("Fire 1/2"). The hit bar shows only where there are fires; without
// it the counter's panel (this behaviour's widget) is cut down to the icons
// and the label, which follow the icons shown.
class ObjectiveCounter final : public Behaviour {
  FC_BEHAVIOUR(ObjectiveCounter)

 public:
  Ref<Text> label;
  ObjectRef flameIcon;
  ObjectRef catIcon;
  ObjectRef hitBar;
  float widthWithBar = 0.0f;

  void onEnable() override { refresh(); }
  void update() override { refresh(); }
  bool takesPointer() const override { return false; }

 private:
  void refresh();
  int shownMission_ = -1;
  int shownDone_ = -1;
  int laidOutFor_ = -1;
};

// A text that explains the controls of the device used last (see
// control_names.h), rewritten when the player changes device.
class ControlHintText final : public Behaviour {
  FC_BEHAVIOUR(ControlHintText)

 public:
  enum class Hint { Tutorial, Driving };
  Hint hint = Hint::Tutorial;

  void onEnable() override { refresh(); }
  void update() override { refresh(); }
  bool takesPointer() const override { return false; }

 private:
  void refresh();
  bool written_ = false;
  InputDevice shownFor_ = InputDevice::Touch;
};

// The finish panel's row of buttons: Restart, Garage and Next, side by side
// in the middle of the panel. After the tutorial the controller hides Next;
// Restart goes with it (the tutorial's finish has already selected mission 0,
// so a restart would not replay the tutorial), and Garage stands alone.
class FinishButtons final : public Behaviour {
  FC_BEHAVIOUR(FinishButtons)

 public:
  ObjectRef restart;
  ObjectRef garage;
  ObjectRef next;
  float gap = 12.0f;

  void onEnable() override { refresh(); }
  void update() override { refresh(); }
  bool takesPointer() const override { return false; }

 private:
  void refresh();
  int laidOut_ = -1;  // how many buttons the row was laid out for
};

// What the water phase needs, around the objects the controller switches:
// the water button only where something burns, and in a platform mission a
// rescue button shown greyed until the basket reaches a cat, with a hint
// that says which way the basket has to go and how to move it.
class RescueGuide final : public Behaviour {
  FC_BEHAVIOUR(RescueGuide)

 public:
  Ref<GameManager> gameManager;
  ObjectRef waterButton;
  ObjectRef rescueHint;     // the greyed stand-in for the rescue button
  Ref<Text> basketHint;     // which way, and with what
  ObjectRef basket;         // the rescue platform's volume on the nozzle rig

  void onEnable() override { refresh(); }
  void update() override { refresh(); }
  bool takesPointer() const override { return false; }

 private:
  void refresh();
  void findCats(int mission);
  const GameObject* nearestCat() const;

  // What the hint says, so it is written again only when that changes.
  struct Guidance {
    enum State { Unset, None, AllSafe, InBasket, Move };
    State state = Unset;
    int up = 0, side = 0;
    InputDevice device = InputDevice::Touch;
    friend bool operator==(const Guidance&, const Guidance&) = default;
  };

  int catsOf_ = -1;
  std::vector<ObjectRef> cats_;
  Guidance shown_;
};

}  // namespace fc

#pragma once
// The briefing shown as each mission begins: what burns or waits there and
// how many, on which road, and what it pays (see mission_brief.h), with a Go
// button. It does not pause the game or change anything the mission's start
// does: it is a panel over the first moments of the drive, put away by its
// button, by the throttle (on screen, keys or pad), or once the vehicle is
// parking or the water phase has begun.
// The tutorial explains itself on its own panel and gets no briefing.
#include <string>

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/input.h"
#include "platform/widgets.h"

namespace fc {

class GameManager;

class MissionBriefing final : public Behaviour {
  FC_BEHAVIOUR(MissionBriefing)

 public:
  Ref<GameManager> gameManager;
  ObjectRef panel;
  Ref<Text> title;
  Ref<Text> task;
  Ref<Text> details;  // the road and the payout
  Ref<Text> goHint;   // "or press GAS", in the words of the device in use

  void update() override;
  bool takesPointer() const override { return false; }

  // The mission last briefed (or skipped), -1 before the first.
  int briefedMission() const { return briefed_; }

 private:
  void open(int mission);
  void writeGoHint();

  int briefed_ = -1;
  bool hintWritten_ = false;
  InputDevice hintFor_ = InputDevice::Touch;
};

}  // namespace fc

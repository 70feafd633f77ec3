#pragma once
// One mission played in the mission scene, from its start to the payout on
// the finish panel. The autopilot starts one for each mission it plays and
// calls it before every frame; the pilot that reads the scene's insides
// (mission_pilot.h) and the one that sees only what a player sees
// (sight_pilot.h) both are one.
#include <string>

namespace fc::autoplay {

class MissionPlay {
 public:
  virtual ~MissionPlay() = default;

  // Decides this frame's inputs; called before every frame while the
  // mission scene is loaded.
  virtual void beforeFrame() = 0;
  virtual bool finished() const = 0;
  // Set when the mission cannot be finished as it stands (the payout text
  // is wrong); empty otherwise.
  virtual const std::string& failure() const = 0;
  // What the pilot is doing, for the failure line of a mission that runs out of time.
  virtual std::string status() const = 0;
  // The payout as the finish panel shows it ("1,000").
  virtual const std::string& payoutText() const = 0;
};

}  // namespace fc::autoplay

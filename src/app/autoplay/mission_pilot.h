#pragma once
// Plays one mission of the mission scene from its start to the payout on the
// finish panel, with player inputs only: drives the route guidance's way to
// the bay with the gamepad axes, parks and holds still, aims the nozzle with
// drags on the look joystick and holds the water button on every fire, moves
// the basket with the nozzle buttons to every cat and presses the rescue
// button, refuels through the out-of-fuel panel's ad, and reads the payout.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/approach_path.h"
#include "app/autoplay/mission_play.h"
#include "app/autoplay/path_follower.h"
#include "app/autoplay/player_hands.h"
#include "platform/engine.h"

namespace fc {
class GameManager;
}

namespace fc::autoplay {

struct MissionPilotSettings {
  // Aim error in degrees within which the water button is held, and beyond
  // which it is let go again while the nozzle turns.
  float aimTolerance = 0.5f;
  float aimReleaseTolerance = 3.0f;
  // Share of the aim error turned away in one frame, and the finger's reach
  // from the pad's centre in pixels.
  float aimGain = 0.5f;
  float maxFingerOffset = 300.0f;
  // Metres within which the basket counts as at the cat.
  float basketTolerance = 0.2f;
  // Metres along the bay within which the parked vehicle's centre is left to stand.
  float parkTolerance = 0.45f;
  // Seconds standing still, away from the bay, before backing up.
  float stuckSeconds = 4.0f;
};

enum class MissionPhase { Arriving, Driving, Parking, Water, Rescue, Finishing, Finished };

class MissionPilot final : public MissionPlay {
 public:
  // `mission` is the mission index 0..25 (25 the tutorial); `expectedPayout`
  // the amount the finish panel must count up to.
  MissionPilot(Engine& engine, PlayerHands& hands, int mission, int expectedPayout, MissionPilotSettings settings = {});

  // Decides this frame's inputs; called before every frame while in the
  // mission scene.
  void beforeFrame() override;

  MissionPhase phase() const { return phase_; }
  bool finished() const override { return phase_ == MissionPhase::Finished; }
  const std::string& failure() const override { return failure_; }
  std::string status() const override;
  const std::string& payoutText() const override { return payout_; }

 private:
  GameManager* manager() const;
  GameObject* vehicle() const;
  GameObject* missionRoot() const;
  GameObject* findUnder(GameObject* root, const std::string& name) const;

  void arrive(GameManager& gm);
  void planRoute();
  void drive();
  void park();
  void water(GameManager& gm);
  void rescue(GameManager& gm);
  void finish(GameManager& gm);
  bool refuel(GameManager& gm);

  VehiclePose pose() const;
  PathFollowerSettings followerSettings() const;
  void aimAt(GameManager& gm, Vec3 target, bool& aimed);
  void nozzleButtons(bool up, bool down, bool right, bool left);

  Engine& engine_;
  PlayerHands& hands_;
  int mission_;
  int expectedPayout_;
  MissionPilotSettings settings_;
  MissionPhase phase_ = MissionPhase::Arriving;
  std::string failure_;
  std::string payout_;
  int framesInScene_ = 0;

  std::unique_ptr<PathFollower> follower_;
  ApproachPath approach_;
  BayPose bay_;
  int replans_ = 0;
  float stuckFor_ = 0.0f;
  float reverseFor_ = 0.0f;
  float lastSteering_ = 0.0f;
  float parkingFor_ = 0.0f;

  std::string target_;  // the fire or cat being worked on
  float waitFor_ = 0.0f;
  Vec3 gap_{0.0f};
  std::vector<ObjectRef> rescued_;  // cats whose rescue button has been pressed  // from the basket to the cat: beside, up, ahead
};

}  // namespace fc::autoplay

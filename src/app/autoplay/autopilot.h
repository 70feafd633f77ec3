#pragma once
// The autopilot: plays missions one after the other from the garage, as a
// player would, and reports each one. From the garage it opens the level
// carousel, brings the mission's card into view and clicks it; in the
// mission scene a mission pilot plays the mission; from the finish panel it
// goes back to the garage for the next one. Which hands click and which
// pilot plays is a PlayStyle: by default the MissionPilot, which reads the
// scene's insides, with hands that reach any widget.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/autoplay/hands.h"
#include "app/autoplay/mission_pilot.h"
#include "app/autoplay/mission_play.h"
#include "platform/engine.h"

namespace fc::autoplay {

inline constexpr int kTutorial = 25;

struct AutopilotSettings {
  double missionTimeLimit = 300.0;  // seconds of game time from the card's click to the payout
  int vehicle = -1;                 // browse to (and buy) this vehicle first; -1 keeps the selected one
  MissionPilotSettings pilot;
};

struct MissionResult {
  int mission = 0;
  bool finished = false;
  double gameSeconds = 0.0;
  std::string payout;  // as the finish panel shows it
  std::string failure;
};

// A way of playing: the hands the garage is clicked with, and the pilot of
// each mission.
class PlayStyle {
 public:
  virtual ~PlayStyle() = default;
  virtual Hands& hands() = 0;
  // The pilot of `mission`, whose finish panel must count up to `expectedPayout`.
  virtual std::unique_ptr<MissionPlay> missionPilot(int mission, int expectedPayout) = 0;
};

// The MissionPilot with PlayerHands.
std::unique_ptr<PlayStyle> insidePlay(Engine& engine, const MissionPilotSettings& settings);

// The missions to play: "tutorial" (or 25), single indices and ranges such as
// "0-24", separated by commas. Nothing on a malformed list.
std::optional<std::vector<int>> parseMissionList(const std::string& list);

// One line of the report: "mission 3: finished in 94.2 s of game time,
// payout 1,000", or the failure with its reason.
std::string resultLine(const MissionResult& result);

class Autopilot {
 public:
  // Plays in `style`; without one, insidePlay().
  Autopilot(Engine& engine, AutopilotSettings settings, std::ostream& out, std::unique_ptr<PlayStyle> style = nullptr);

  // Plays `missions` in order from the garage scene, printing a line for
  // each and the summary "N passed, M failed"; returns the number failed, or
  // -1 when the run could not start (the vehicle could not be had).
  // A frame hook that throws app::StopRequested ends the run after the
  // missions finished so far, with their summary; stopped() then says so.
  int run(const std::vector<int>& missions);
  bool stopped() const { return stopped_; }
  // Called after every frame it runs (a window draws between them).
  void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

 private:
  void frame();
  bool frameUntil(double seconds, const std::function<bool()>& done);
  bool chooseVehicle(int vehicle);
  MissionResult play(int mission);
  // Scrolls the level carousel until the card can be clicked.
  bool bringIntoView(GameObject& levels, GameObject& card, int cardIndex);
  GameObject* garageObject(const std::string& name) const;
  Hands& hands() { return style_->hands(); }

  Engine& engine_;
  AutopilotSettings settings_;
  std::ostream& out_;
  std::unique_ptr<PlayStyle> style_;
  MissionPlay* pilot_ = nullptr;
  std::function<void()> frameHook_;
  bool stopped_ = false;
};

}  // namespace fc::autoplay

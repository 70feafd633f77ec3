#pragma once
// `firecrew autoplay`: the autopilot plays the game headless from the garage,
// mission after mission, with player inputs only, and reports each mission.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace fc::app {

struct AutoplayOptions {
  std::string missions = "tutorial,0-24";  // the default is the order the locks allow
  int vehicle = -1;        // browse to (and buy) this vehicle first
  std::string storePath;   // empty: the player's store (unless fresh)
  bool fresh = false;      // a store in memory only
  uint64_t seed = 1;
  int fps = 60;
  double timeLimit = 300.0;  // seconds of game time per mission
  std::string adsMode = "instant";
  bool echoLog = false;
  // The pilot that sees only what a player sees and plays on the keyboard
  // and the mouse, instead of the one that reads the scene.
  bool asPlayer = false;
  // Play in the game window, at the pace of the game's clock, to watch it.
  bool window = false;
  std::vector<std::string> screenshots;  // FRAME:FILE, in the window
};

// Exit code: 0 every mission finished, 1 one did not, 2 the options could not be used.
int autoplayCommand(const AutoplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace fc::app

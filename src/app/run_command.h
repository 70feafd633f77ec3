#pragma once
// `firecrew run`: one script, headless, against the game's scenes.
#include <cstdint>
#include <ostream>
#include <string>

namespace fc::app {

struct RunOptions {
  std::string script;
  std::string storePath;  // empty: the player's store (unless fresh)
  bool fresh = false;     // a store in memory only
  uint64_t seed = 1;
  int fps = 60;
  std::string locale;
  std::string adsMode = "instant";
  bool echoLog = false;   // print the game's log lines as they are written
};

// Exit code: 0 every expectation held, 1 one failed, 2 the script (or the
// options) could not be run.
int runCommand(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace fc::app

#pragma once
// `firecrew play` (and `firecrew` on its own): the game in a desktop window,
// opening on the garage, with the real progress store, Bullet physics, the
// local ads and consent SDKs and both scenes. With a script, the script runs
// the frames (as `firecrew run` would) and the window draws each of them.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace fc::app {

struct PlayOptions {
  std::string storePath;  // empty: the player's store (unless fresh)
  bool fresh = false;
  std::string locale;
  std::string adsMode = "async";
  bool resetConsent = false;
  bool fullscreen = false;
  int width = 0;   // 0: the size the window was last closed at, else 1280
  int height = 0;  // 0: likewise, else 720
  std::string quality;   // "Low", "Medium", "High" or 0..2; empty: the garage's choice
  bool mute = false;     // this run only; the pause menu's mute is remembered
  bool noAudio = false;  // no sound device at all
  bool noPause = false;  // keep running in the background, whatever the settings say
  int scene = 0;         // the build index to open on
  std::string script;
  std::vector<std::string> screenshots;  // FRAME:FILE
  int benchFrames = 0;
  // The program's count of operator new calls, when the executable counts them.
  std::function<uint64_t()> allocationCount;
  uint64_t seed = 1;
};

// The quality level index for a name or number; -1 when it names none.
int parseQualityLevel(const std::string& text);

// Exit code: 0 a normal close; with a script, as `firecrew run` (0 passed, 1
// an expectation failed, 2 it could not run); 1 no window could be opened; 2
// bad options or a screenshot that could not be written.
int playCommand(const PlayOptions& options, std::ostream& out, std::ostream& err);

// Where this run's log goes, for --help.
std::string logDirectoryText();

}  // namespace fc::app

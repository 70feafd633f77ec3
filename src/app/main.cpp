// The firecrew command line: `run` plays a script headless, `play` will open
// the window; without a subcommand it says what it can do.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <iostream>

#include "app/run_command.h"

namespace {

constexpr const char* kSummary =
    "firecrew " FC_VERSION " - a fire-engine driving game\n"
    "\n"
    "What it can do so far:\n"
    "  firecrew run [options] SCRIPT   play a script headless and check its expectations\n"
    "  firecrew play                   the game window (not built yet)\n"
    "  firecrew --help                 all options\n"
    "\n"
    "The script language is described in docs/scripting.md.\n";

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"firecrew - a fire-engine driving game", "firecrew"};
  app.set_version_flag("--version", std::string("firecrew ") + FC_VERSION);

  fc::app::RunOptions run;
  CLI::App* runCmd = app.add_subcommand("run", "Play a script headless and check its expectations");
  runCmd->add_option("SCRIPT", run.script, "The script file")->required();
  auto* store = runCmd->add_option("--store", run.storePath, "The progress store file (default: the player's)");
  auto* fresh = runCmd->add_flag("--fresh", run.fresh, "Start from an empty progress store kept in memory");
  store->excludes(fresh);
  runCmd->add_option("--seed", run.seed, "Seed of the game's random numbers")->capture_default_str();
  runCmd->add_option("--fps", run.fps, "Frames per second; each frame is 1/N seconds")
      ->check(CLI::Range(1, 10000))
      ->capture_default_str();
  runCmd->add_option("--locale", run.locale, "Number format locale, for example de-DE");
  runCmd->add_option("--ads", run.adsMode, "How the local ads SDK serves ads: instant, manual, async, slow, nofill, error")
      ->capture_default_str();
  runCmd->add_flag("--log", run.echoLog, "Print the game's log lines as they are written");

  std::string playScript;
  CLI::App* playCmd = app.add_subcommand("play", "Open the game window");
  playCmd->add_option("--script", playScript, "Drive the window with a script");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }

  if (*runCmd) return fc::app::runCommand(run, std::cout, std::cerr);
  if (*playCmd) {
    // The window front end plugs in here and hands `playScript` to the same
    // script runner that `run` uses.
    std::cout << "firecrew play: the game window is not built yet; "
                 "`firecrew run SCRIPT` plays a script headless.\n";
    return 0;
  }
  std::cout << kSummary;
  return 0;
}

// The firecrew command line: `play` (also `firecrew` on its own, or with only
// options) opens the game window, `run` plays a script headless.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/autoplay_command.h"
#include "app/play_command.h"
#include "app/run_command.h"
#include "support/counting_allocator.h"

namespace {

// `firecrew` and `firecrew --fresh …` mean `firecrew play …`; help, version
// and the subcommands keep their own meaning.
std::vector<std::string> withDefaultSubcommand(int argc, char** argv) {
  // The program name in argv[0] is dropped, so args[0] is the first word the player typed.
  std::vector<std::string> args(argv + 1, argv + argc);
  // A first word without a leading dash is kept as it is, so a mistyped subcommand reaches the
  // parser and is refused there instead of being taken as an argument of play.
  const bool keep = !args.empty() && (args[0] == "run" || args[0] == "play" || args[0] == "autoplay" || args[0] == "-h" ||
                                      args[0] == "--help" || args[0] == "--version" || args[0].front() != '-');
  // No arguments at all also land here: an empty list becomes {"play"}, and {"--fresh"} becomes
  // {"play", "--fresh"}.
  if (!keep) args.insert(args.begin(), "play");
  return args;
}

// --store PATH and --fresh, which exclude each other, as every subcommand has them.
void addStoreOptions(CLI::App& cmd, std::string& path, bool& fresh) {
  // Both variables are bound by reference and written during parsing, so the options struct they
  // belong to must still be alive when main parses.
  auto* store = cmd.add_option("--store", path, "The progress store file (default: the player's)");
  auto* memory = cmd.add_flag("--fresh", fresh, "Start from an empty progress store kept in memory");
  store->excludes(memory);
}

// The mode stays plain text here; the command that receives it parses it and refuses an unknown
// one. The default shown in the help is whatever the string holds now, which for play is "async".
void addAdsOption(CLI::App& cmd, std::string& mode) {
  cmd.add_option("--ads", mode, "How the local ads SDK serves ads: instant, manual, async, slow, nofill, error")
      ->capture_default_str();
}

// Where the documents the help names are: the installed documentation beside
// this executable, or the source tree's docs/ for a build that is not installed.
std::string documentationPlace() {
  // The error_code overloads keep a failed lookup from throwing, so that a missing /proc costs
  // only the installed path and not the whole start-up.
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // FC_DOC_FROM_BIN is joined to the executable's directory, and normalising folds any ".." away
    // so that the help shows a plain path.
    const std::filesystem::path dir = (exe.parent_path() / FC_DOC_FROM_BIN).lexically_normal();
    // One known document serves as the probe for the directory. The trailing slash matters,
    // because the footers append file names directly to this text.
    if (std::filesystem::is_regular_file(dir / "scripting.md", ec)) return dir.string() + "/";
  }
  return "docs/";
}

}  // namespace

// Each subcommand writes into its own options struct, whose initial values serve as the defaults,
// and parsing fills them before one command is called. Nothing below may read those structs before
// app.parse has returned. Bad arguments end with 2, while help and version end with 0.
int main(int argc, char** argv) {
  CLI::App app{"firecrew - a fire-engine driving game.\n"
               "Without a subcommand (or with only options) firecrew plays: `firecrew --fresh` is `firecrew play --fresh`.",
               "firecrew"};
  app.set_version_flag("--version", std::string("firecrew ") + FC_VERSION);
  // Zero is allowed besides one, and more than one is not, because the end of main hands over to a
  // single command.
  app.require_subcommand(0, 1);
  const std::string docs = documentationPlace();
  // The log directory is worked out from the environment at this moment, so the help names the
  // place this player's logs really go.
  app.footer(fmt::format("Logs of the last three runs: {}/\n"
                         "The script language is described in {}scripting.md, the autopilot in {}autoplay.md;\n"
                         "the manual page: man 6 firecrew.",
                         fc::app::logDirectoryText(), docs, docs));

  fc::app::RunOptions run;
  CLI::App* runCmd = app.add_subcommand("run", "Play a script headless and check its expectations");
  runCmd->footer(fmt::format("The script language is described in {}scripting.md.", docs));
  runCmd->add_option("SCRIPT", run.script, "The script file")->required();
  addStoreOptions(*runCmd, run.storePath, run.fresh);
  runCmd->add_option("--seed", run.seed, "Seed of the game's random numbers")->capture_default_str();
  // The lower bound keeps zero out, since runCommand divides by this number: 50 gives frames of
  // 0.02 seconds.
  runCmd->add_option("--fps", run.fps, "Frames per second; each frame is 1/N seconds")
      ->check(CLI::Range(1, 10000))
      ->capture_default_str();
  // A later --locale wins over an earlier one.
  runCmd->add_option("--locale", run.locale, "Number format of money texts, de-DE or de_DE.UTF-8 (default en-US)")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  addAdsOption(*runCmd, run.adsMode);
  runCmd->add_flag("--log", run.echoLog, "Print the game's log lines as they are written");

  fc::app::AutoplayOptions autoplay;
  CLI::App* autoplayCmd = app.add_subcommand("autoplay", "Play the missions headless with the autopilot and report each");
  autoplayCmd->footer(fmt::format("The autopilot and its options are described in {}autoplay.md.", docs));
  autoplayCmd->add_option("--missions", autoplay.missions, "Missions in order: tutorial, indices and ranges, e.g. tutorial,0-24")
      ->capture_default_str();
  autoplayCmd->add_option("--vehicle", autoplay.vehicle, "Browse to vehicle N in the garage first, buying it if the wallet allows")
      ->check(CLI::Range(0, 3));
  addStoreOptions(*autoplayCmd, autoplay.storePath, autoplay.fresh);
  addAdsOption(*autoplayCmd, autoplay.adsMode);
  autoplayCmd->add_option("--seed", autoplay.seed, "Seed of the game's random numbers")->capture_default_str();
  // The range is narrower than for run: a frame here lasts between 0.001 and 0.1 seconds.
  autoplayCmd->add_option("--fps", autoplay.fps, "Frames per second; each frame is 1/N seconds")
      ->check(CLI::Range(10, 1000))
      ->capture_default_str();
  autoplayCmd->add_option("--time-limit", autoplay.timeLimit, "Seconds of game time a mission may take")
      ->capture_default_str();
  autoplayCmd->add_flag("--log", autoplay.echoLog, "Print the game's log lines as they are written");
  autoplayCmd->add_flag("--as-player", autoplay.asPlayer,
                        "Play only from what a player sees, on the keyboard and the mouse, a quarter second behind");
  autoplayCmd->add_flag("--window", autoplay.window, "Play in the game window, at the game's pace, to watch it");
  // Every occurrence is collected, so giving the option twice leaves two FRAME:FILE texts in the
  // vector, in the order typed.
  autoplayCmd->add_option("--screenshot-at", autoplay.screenshots, "With --window: FRAME:FILE - save a PNG of that drawn frame (repeatable)")
      ->take_all();

  fc::app::PlayOptions play;
  CLI::App* playCmd = app.add_subcommand("play", "Open the game window (the default)");
  playCmd->footer(fmt::format("Logs of the last three runs: {}/", fc::app::logDirectoryText()));
  addStoreOptions(*playCmd, play.storePath, play.fresh);
  // Without a take-last policy, unlike run's option, a second --locale is a parse error here.
  playCmd->add_option("--locale", play.locale, "Number format of money texts, de-DE or de_DE.UTF-8 (default: LC_ALL, LC_NUMERIC or LANG)");
  addAdsOption(*playCmd, play.adsMode);
  playCmd->add_flag("--reset-consent", play.resetConsent, "Forget the consent answer, so the form is shown again");
  playCmd->add_flag("--fullscreen", play.fullscreen, "Borderless desktop fullscreen for this run (F11 toggles; the last state is remembered)");
  // The range is checked only for a value that was typed, so the untouched 0 survives and tells
  // playCommand that no width was asked for.
  playCmd->add_option("--width", play.width, "Window width in pixels (default: as last closed, else 1280)")
      ->check(CLI::Range(64, 16384));
  playCmd->add_option("--height", play.height, "Window height in pixels (default: as last closed, else 720)")
      ->check(CLI::Range(64, 16384));
  // Kept as text because playCommand also accepts 0, 1 and 2, in addition to the names in upper or
  // lower case.
  playCmd->add_option("--quality", play.quality, "Graphics quality for this run: Low, Medium or High");
  playCmd->add_flag("--mute", play.mute, "Start with the sound muted");
  playCmd->add_flag("--no-audio", play.noAudio, "Open no sound device");
  playCmd->add_flag("--no-pause", play.noPause, "Keep running while the window is in the background");
  // No range check here: playCommand asks the engine whether the scene exists once the scenes are
  // registered.
  playCmd->add_option("--scene", play.scene, "Build index to open on: 0 the garage, 1 the mission scene")
      ->capture_default_str();
  playCmd->add_option("--seed", play.seed, "Seed of the game's random numbers")->capture_default_str();
  playCmd->add_option("--script", play.script, "Drive the window with a script (exit code as `firecrew run`)");
  playCmd->add_option("--screenshot-at", play.screenshots, "FRAME:FILE - save a PNG of that drawn frame (repeatable)")
      ->take_all();
  playCmd->add_option("--bench-frames", play.benchFrames,
                      "Run N frames, print frame times and the game's share apart from drawing, exit")
      ->check(CLI::Range(1, 10000000));

  std::vector<std::string> args = withDefaultSubcommand(argc, argv);
  // For example {"play", "--seed", "7"} is handed over as {"7", "--seed", "play"}.
  std::reverse(args.begin(), args.end());  // CLI11 takes the arguments last first
  try {
    app.parse(args);
  } catch (const CLI::ParseError& e) {
    // Help and version requests arrive as exceptions too, with code 0. app.exit prints the fitting
    // text, and CLI11's various error numbers are folded into 2, the code the commands also use
    // for bad options.
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }

  // A subcommand converts to true when it was present in the parsed arguments. Play needs no test
  // of its own, since it is what remains after the other two.
  if (*runCmd) return fc::app::runCommand(run, std::cout, std::cerr);
  if (*autoplayCmd) return fc::app::autoplayCommand(autoplay, std::cout, std::cerr);
  play.allocationCount = [] { return fc::testing::allocationCount(); };
  return fc::app::playCommand(play, std::cout, std::cerr);
}

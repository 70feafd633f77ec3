/*
 * Runs the game in a window, from checking the options to the exit code. Options and the script
 * are checked first, so a bad one ends the run before a log or an engine exists. Then the log, the
 * player's settings and the engine are set up, and everything the window needs is gathered in one
 * WindowSettings, largely as callbacks. Those callbacks refer to locals of playCommand, so
 * runWindow has to be called while these are alive. A stop signal is noticed between frames and
 * decides the exit code at the end.
 */
#include "app/play_command.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "app/crash_report.h"
#include "app/game_camera.h"
#include "app/run_logs.h"
#include "app/script/script_error.h"
#include "app/script/script_file.h"
#include "app/script/script_parser.h"
#include "app/script/script_runner.h"
#include "app/game_setup.h"
#include "app/number_locale.h"
#include "app/stop_signals.h"
#include "frontend/display_check.h"
#include "frontend/player_settings.h"
#include "frontend/run_window.h"
#include "sdk/ads/ads_mode.h"
#include "sdk/ads/sdk_services.h"

namespace fc::app {

namespace {

std::string lower(std::string s) {
  // The character goes through unsigned char because tolower is undefined for negative values
  // other than EOF, which bytes outside ASCII can be.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Reports its own failure, a parse error with path and line, and returns nothing; the caller only
// has to turn that into exit code 2.
std::optional<script::Script> loadScript(const std::string& path, std::ostream& err) {
  std::string why;
  const std::optional<std::string> text = script::readScriptFile(path, why);
  if (!text) {
    err << fmt::format("firecrew play: cannot read the script {}: {}\n", path, why);
    return std::nullopt;
  }
  try {
    return script::parseScript(*text, path);
  } catch (const script::ScriptError& e) {
    err << fmt::format("{}:{}: {}\n", path, e.line(), e.what());
    return std::nullopt;
  }
}

}  // namespace

int parseQualityLevel(const std::string& text) {
  const std::string t = lower(text);
  if (t == "low" || t == "0") return 0;
  if (t == "medium" || t == "1") return 1;
  if (t == "high" || t == "2") return 2;
  return -1;
}

std::string logDirectoryText() { return logDirectory(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")).string(); }

int playCommand(const PlayOptions& options, std::ostream& out, std::ostream& err) {
  // From the start, so that a signal during start-up also ends the run cleanly.
  const StopSignals signals;
  sdk::SdkSettings sdks;
  try {
    sdks.adsMode = sdk::parseAdsMode(options.adsMode);
  } catch (const std::invalid_argument& e) {
    err << fmt::format("firecrew play: --ads: {}\n", e.what());
    return 2;
  }
  sdks.resetConsent = options.resetConsent;
  // Stays -1 when no --quality was given, which later leaves the choice to the garage.
  int quality = -1;
  if (!options.quality.empty()) {
    quality = parseQualityLevel(options.quality);
    if (quality < 0) {
      err << fmt::format("firecrew play: --quality wants Low, Medium or High, got {}\n", options.quality);
      return 2;
    }
  }
  frontend::WindowSettings window;
  for (const std::string& s : options.screenshots) {
    const auto shot = frontend::parseScreenshotAt(s);
    if (!shot) {
      err << fmt::format("firecrew play: --screenshot-at wants FRAME:FILE, got {}\n", s);
      return 2;
    }
    window.screenshots.push_back(*shot);
  }
  const NumberLocaleChoice locale =
      chooseNumberLocale(options.locale, true, [](const char* name) -> const char* { return std::getenv(name); });
  if (!locale.error.empty()) {
    err << "firecrew play: " << locale.error << "\n";
    return 2;
  }
  std::optional<script::Script> parsed;
  if (!options.script.empty()) {
    parsed = loadScript(options.script, err);
    if (!parsed) return 2;
  }

  // Nobody would see the window: say so before building the game.
  if (const std::string why = frontend::missingDisplayReason([](const char* n) -> const char* { return std::getenv(n); });
      !why.empty()) {
    err << "firecrew: " << why << "\n";
    return 1;
  }

  RunLog log;
  openRunLog(log, logDirectory(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")), std::time(nullptr),
             static_cast<long>(::getpid()));
  if (!log.file) err << fmt::format("firecrew play: cannot write the log {}\n", log.path.string());
  // From here on a crash leaves its backtrace in the log and says where it is.
  std::optional<CrashReport> crashReport;
  // The crash report works on the log's file descriptor. It is declared after the log and so is
  // destroyed before it.
  if (log.file) crashReport.emplace(fileno(log.file), log.path, FC_VERSION);

  // The player's own settings: volume, mute, pausing, sensitivities.
  const std::filesystem::path settingsFile =
      frontend::playerSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  window.player = frontend::loadPlayerSettings(settingsFile);
  // Copied before the overrides below, so it holds what is stored on disk and not what this run
  // was told to use.
  frontend::PlayerSettings saved = window.player;
  if (options.mute) window.player.muted = true;
  if (options.noPause) window.player.pauseOnFocusLoss = false;
  window.settingsChanged = [settingsFile, &saved, &options, &err](const frontend::PlayerSettings& s) {
    frontend::PlayerSettings keep = s;
    // Command-line overrides last for this run only; the menu's own changes stick.
    if (options.mute && s.muted) keep.muted = saved.muted;
    if (options.noPause && !s.pauseOnFocusLoss) keep.pauseOnFocusLoss = saved.pauseOnFocusLoss;
    if (options.fullscreen && s.fullscreen) keep.fullscreen = saved.fullscreen;
    if (!frontend::savePlayerSettings(settingsFile, keep))
      err << fmt::format("firecrew: cannot write the settings {}\n", settingsFile.string());
    saved = keep;
  };

  EngineSettings settings;
  settings.seed = options.seed;
  settings.locale = locale.name;
  Engine engine(settings);
  if (log.file) {
    engine.log().setEcho(log.file, log.file);
    engine.log().setEchoTimes(true);
  }
  if (!locale.note.empty()) engine.log().debug(locale.note);
  engine.log().debug(fmt::format("firecrew play, settings {}", settingsFile.string()));

  StoreOptions store;
  store.inMemory = options.fresh;
  store.path = options.storePath;
  // Must come before the scene check, since this call registers the scenes.
  installGame(engine, store, sdks);
  if (!engine.hasScene(options.scene)) {
    err << fmt::format("firecrew play: no scene with build index {}\n", options.scene);
    return 2;
  }

  // The window as the player last left it, unless the command line says otherwise.
  const bool sized = options.width > 0 || options.height > 0;
  const bool remembered = window.player.windowWidth > 0 && window.player.windowHeight > 0;
  // The remembered size is used only as a pair. With 1600x900 remembered, --width 800 alone gives
  // 800x720, not 800x900.
  window.width = options.width > 0 ? options.width : !sized && remembered ? window.player.windowWidth : 1280;
  window.height = options.height > 0 ? options.height : !sized && remembered ? window.player.windowHeight : 720;
  window.placed = window.player.windowPlaced;
  window.x = window.player.windowX;
  window.y = window.player.windowY;
  window.fullscreen = options.fullscreen || window.player.fullscreen;
  window.vsync = window.player.vsync;
  window.audio = !options.noAudio;
  window.benchFrames = options.benchFrames;
  window.allocationCount = options.allocationCount;
  window.camera = GameCamera::provider();
  if (quality >= 0) {
    engine.quality().setLevel(quality);
    // The garage applies the stored quality when it starts; --quality wins for this run.
    window.beforeFrame = [quality](Engine& e) {
      // Compared each frame, so the level is set again only after something else has changed it.
      if (e.quality().current() != quality) e.quality().setLevel(quality);
    };
  }

  window.stopRequested = [&signals] { return signals.stopRequested(); };
  int code = 0;
  bool quitByScript = false;  // a script's `quit` has run the quit hooks already
  if (parsed) {
    // The runner lives only in this block and the driver holds a reference to it, which is why
    // runWindow is called inside the block too.
    script::ScriptRunner runner(engine, *parsed, out, err);
    // The script sets the pace here: runner.run() advances the frames, and the hook lets the
    // window do its part through afterFrame after each one.
    window.driver = [&runner, &signals, &out, &quitByScript](const std::function<void()>& afterFrame) {
      runner.setFrameHook([&] {
        afterFrame();
        // The exception is the way out of the middle of a script; it is caught just below, where
        // the counts so far are printed.
        if (signals.stopRequested()) throw StopRequested{};
      });
      int result = 0;
      try {
        const script::RunResult ran = runner.run();
        quitByScript = ran.quit;
        result = ran.exitCode();
      } catch (const StopRequested&) {
        out << fmt::format("{} passed, {} failed\n", runner.resultSoFar().passed, runner.resultSoFar().failed);
        result = signals.exitCode();
      }
      // The hook refers to afterFrame, which ends with this call, so it is removed before
      // returning.
      runner.setFrameHook(nullptr);
      return result;
    };
    code = frontend::runWindow(engine, window);
  } else {
    // Only a run without a script opens on the chosen scene here.
    engine.loadSceneNow(options.scene);
    code = frontend::runWindow(engine, window);
  }
  if (!quitByScript) engine.quit();
  out.flush();
  // A signal outranks the window's or the script's result, and it is tested after quitting so that
  // the quit hooks run in this case as well.
  if (signals.stopRequested()) {
    err << fmt::format("firecrew play: stopped by {}\n", signals.name());
    return signals.exitCode();
  }
  return code;
}

}  // namespace fc::app

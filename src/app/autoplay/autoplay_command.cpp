/*
 * Checks the options, sets up an engine with the game installed and lets an Autopilot play the
 * missions. Headless, the run is called directly; with a window, runWindow calls it through the
 * driver, which also draws and paces the frames. In both cases a signal is noticed in the frame
 * hook, and its exit code replaces the one from the missions.
 */
#include "app/autoplay/autoplay_command.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "app/autoplay/autopilot.h"
#include "app/autoplay/sight_pilot.h"
#include "app/game_camera.h"
#include "app/game_setup.h"
#include "app/stop_signals.h"
#include "frontend/run_window.h"
#include "sdk/ads/ads_mode.h"
#include "sdk/ads/sdk_services.h"

namespace fc::app {

int autoplayCommand(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
  // From the start, so that a signal during start-up also ends the run cleanly.
  const StopSignals signals;
  const auto missions = autoplay::parseMissionList(options.missions);
  if (!missions) {
    err << fmt::format("firecrew autoplay: --missions: cannot read \"{}\" (for example: tutorial,0-24)\n",
                       options.missions);
    return 2;
  }
  // A negative number passes: it keeps the selected vehicle.
  if (options.vehicle > 3) {
    err << fmt::format("firecrew autoplay: --vehicle: there are vehicles 0 to 3, not {}\n", options.vehicle);
    return 2;
  }
  sdk::SdkSettings sdks;
  try {
    sdks.adsMode = sdk::parseAdsMode(options.adsMode);
  } catch (const std::invalid_argument& e) {
    err << fmt::format("firecrew autoplay: --ads: {}\n", e.what());
    return 2;
  }

  EngineSettings settings;
  settings.frameTime = 1.0 / options.fps;
  settings.seed = options.seed;
  Engine engine(settings);
  if (options.echoLog) engine.log().setEcho(stdout, stderr);

  StoreOptions store;
  store.inMemory = options.fresh;
  store.path = options.storePath;
  app::installGame(engine, store, sdks);

  autoplay::AutopilotSettings pilot;
  pilot.missionTimeLimit = options.timeLimit;
  pilot.vehicle = options.vehicle;
  // A null style makes the Autopilot use its default one.
  std::unique_ptr<autoplay::PlayStyle> style =
      options.asPlayer ? autoplay::playerPlay(engine, autoplay::SightPilotSettings{}) : nullptr;
  autoplay::Autopilot autopilot(engine, pilot, out, std::move(style));
  const auto stopped = [&] {
    err << fmt::format("firecrew autoplay: stopped by {}\n", signals.name());
    return signals.exitCode();
  };
  if (!options.window) {
    autopilot.setFrameHook([&] {
      if (signals.stopRequested()) throw StopRequested{};
    });
    const int failed = autopilot.run(*missions);
    engine.quit();
    if (autopilot.stopped()) return stopped();
    // A run that could not start returns -1 and so also exits with 1.
    return failed == 0 ? 0 : 1;
  }

  // In the window, drawn through the game's camera, each frame held to its
  // share of the game's clock so that it plays at the speed a player would.
  frontend::WindowSettings window;
  window.title = "firecrew autoplay";
  window.camera = app::GameCamera::provider();
  for (const std::string& s : options.screenshots) {
    const auto shot = frontend::parseScreenshotAt(s);
    if (!shot) {
      err << fmt::format("firecrew autoplay: --screenshot-at wants FRAME:FILE, got {}\n", s);
      return 2;
    }
    window.screenshots.push_back(*shot);
  }
  int failed = 0;
  window.driver = [&](const std::function<void()>& afterFrame) {
    using Clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.frameTime));
    auto due = Clock::now();
    autopilot.setFrameHook([&] {
      afterFrame();
      if (signals.stopRequested()) throw StopRequested{};
      // The due time advances from the last due time, not from now, so a slow frame is made up
      // for: at 50 fps, one that took 25 ms leaves 15 ms for the next.
      due += frameTime;
      std::this_thread::sleep_until(due);
    });
    failed = autopilot.run(*missions);
    // The hook refers to afterFrame and due, which end with this call, so it must not outlive it.
    autopilot.setFrameHook(nullptr);
    return failed == 0 ? 0 : 1;
  };
  const int code = frontend::runWindow(engine, window);
  engine.quit();
  // Asked before the window's code is used, since a stopped run with no failures would otherwise
  // exit with 0.
  if (autopilot.stopped()) return stopped();
  return code;
}

}  // namespace fc::app

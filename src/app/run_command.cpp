#include "app/run_command.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "app/script/script_error.h"
#include "app/script/script_file.h"
#include "app/script/script_parser.h"
#include "app/script/script_runner.h"
#include "app/game_setup.h"
#include "app/stop_signals.h"
#include "app/number_locale.h"
#include "sdk/ads/ads_mode.h"
#include "sdk/ads/sdk_services.h"

namespace fc::app {

int runCommand(const RunOptions& options, std::ostream& out, std::ostream& err) {
  // From the start, so that a signal during start-up also ends the run cleanly.
  const StopSignals signals;
  std::string why;
  const std::optional<std::string> text = script::readScriptFile(options.script, why);
  if (!text) {
    err << fmt::format("firecrew run: cannot read the script {}: {}\n", options.script, why);
    return 2;
  }

  // The whole script is checked before the engine starts.
  script::Script parsed;
  try {
    parsed = script::parseScript(*text, options.script);
  } catch (const script::ScriptError& e) {
    err << fmt::format("{}:{}: {}\n", options.script, e.line(), e.what());
    return 2;
  }

  sdk::SdkSettings sdks;
  // The script's clock is its frames: a slow ad load waits out `seconds 3`.
  sdks.adsOnFrameClock = true;
  try {
    sdks.adsMode = sdk::parseAdsMode(options.adsMode);
  } catch (const std::invalid_argument& e) {
    err << fmt::format("firecrew run: --ads: {}\n", e.what());
    return 2;
  }

  // Scripts see en-US style unless they name a locale, whatever the machine's.
  const NumberLocaleChoice locale = chooseNumberLocale(options.locale, false, [](const char*) { return nullptr; });
  if (!locale.error.empty()) {
    err << "firecrew run: " << locale.error << "\n";
    return 2;
  }

  EngineSettings settings;
  settings.frameTime = 1.0 / options.fps;
  settings.seed = options.seed;
  settings.locale = locale.name;
  Engine engine(settings);
  if (options.echoLog) engine.log().setEcho(stdout, stderr);

  StoreOptions store;
  store.inMemory = options.fresh;
  store.path = options.storePath;
  installGame(engine, store, sdks);

  script::ScriptRunner runner(engine, parsed, out, err);
  runner.setFrameHook([&signals] {
    if (signals.stopRequested()) throw StopRequested{};
  });
  try {
    const script::RunResult result = runner.run();
    if (!result.quit) engine.quit();
    return result.exitCode();
  } catch (const StopRequested&) {
    const script::RunResult& sofar = runner.resultSoFar();
    out << fmt::format("{} passed, {} failed\n", sofar.passed, sofar.failed);
    out.flush();
    err << fmt::format("firecrew run: stopped by {}\n", signals.name());
    engine.quit();
    return signals.exitCode();
  }
}

}  // namespace fc::app

// firecrew-demo: the window front end on its own demo scene, for trying the
// renderer, widgets, input and sound without the game.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "frontend/demo_scene.h"
#include "frontend/run_window.h"
#include "platform/engine.h"

// Turns the command line into window settings, gives an engine the demo scene and hands both to
// the window loop, whose result becomes the exit code.
int main(int argc, char** argv) {
  CLI::App app{"firecrew window demo"};
  fc::frontend::WindowSettings settings;
  std::string screenshotAt;
  int quality = 2;
  app.add_option("--screenshot-at", screenshotAt, "FRAME:FILE — save a PNG of that frame");
  app.add_option("--bench-frames", settings.benchFrames, "run N frames, print mean and 99th-percentile frame times");
  app.add_option("--frames", settings.maxFrames, "exit after N frames");
  app.add_option("--quality", quality, "quality level 0 Low, 1 Medium, 2 High")->check(CLI::Range(0, 2));
  app.add_option("--width", settings.width, "window width");
  app.add_option("--height", settings.height, "window height");
  app.add_flag("--fullscreen", settings.fullscreen, "borderless desktop fullscreen");
  bool noAudio = false, noPause = false;
  app.add_flag("--no-audio", noAudio, "no sound device");
  app.add_flag("--no-pause", noPause, "keep running when the window loses focus");
  // The macro returns from main by itself on --help or a bad option, so nothing below runs then.
  // The two no- flags are turned round only after it has filled them.
  CLI11_PARSE(app, argc, argv);
  settings.audio = !noAudio;
  settings.player.pauseOnFocusLoss = !noPause;
  if (!screenshotAt.empty()) {
    const auto shot = fc::frontend::parseScreenshotAt(screenshotAt);
    if (!shot) {
      std::fprintf(stderr, "firecrew-demo: --screenshot-at wants FRAME:FILE, got %s\n", screenshotAt.c_str());
      return 2;
    }
    settings.screenshots.push_back(*shot);
    // A screenshot alone also ends the run at its frame: 120:a.png sets maxFrames to 120, while an
    // explicit --frames 300 stays.
    if (settings.maxFrames == 0) settings.maxFrames = shot->frame;
  }

  fc::Engine engine;
  engine.quality().setLevel(quality);
  fc::frontend::demo::registerDemoScene(engine);
  // Loading goes by index, so the scene has to be registered under that index first.
  engine.loadSceneNow(fc::frontend::demo::kDemoSceneIndex);
  return fc::frontend::runWindow(engine, settings);
}

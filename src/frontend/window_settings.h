#pragma once
// How the window runs: size, fullscreen, sound, the player's settings, the
// camera, and the test and benchmark options (--screenshot-at FRAME:FILE,
// --bench-frames N), or a driver that runs the frames itself (a script).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/camera.h"
#include "frontend/player_settings.h"

namespace fc {
class Engine;
}

namespace fc::frontend {

struct ScreenshotRequest {
  uint64_t frame = 0;  // 1 = the first drawn frame
  std::string file;
};

struct WindowSettings {
  std::string title = "firecrew";
  int width = 1280;
  int height = 720;
  // Where the window opens (window coordinates of the desktop); centred when
  // not placed, or when that place is on none of the displays now connected.
  bool placed = false;
  int x = 0;
  int y = 0;
  bool fullscreen = false;  // borderless desktop fullscreen; F11 / Alt+Enter toggle
  bool vsync = true;
  bool audio = true;        // false: the null audio output
  // Volume, mute, pausing in the background, sensitivities; the pause menu
  // changes them and reports every change to `settingsChanged`.
  PlayerSettings player;
  std::function<void(const PlayerSettings&)> settingsChanged;

  // PNGs of these drawn frames.
  std::vector<ScreenshotRequest> screenshots;
  // Run this many frames, print mean and 99th-percentile frame times (and the
  // game's own share apart from drawing), exit.
  int benchFrames = 0;
  // The program's count of operator new calls so far, when the executable
  // counts them: --bench-frames then reports the heap allocations per frame
  // made by C++ code (ours and the C++ libraries'; C libraries such as the GL
  // driver allocate with malloc and are not counted).
  std::function<uint64_t()> allocationCount;
  // Exit after this many frames (0: run until closed).
  uint64_t maxFrames = 0;
  // Asked before every frame; true ends the run as closing the window does.
  std::function<bool()> stopRequested;

  // The camera each frame; empty: an orbit over the scene.
  CameraProvider camera;
  // Called before every frame the window runs (the command line keeps its
  // options in force there).
  std::function<void(Engine&)> beforeFrame;
  // When set, the window does not run frames itself: it opens, hooks its
  // drawing into the engine and calls the driver, which runs frames and calls
  // `afterFrame` after each (the window then handles its own events). The
  // driver's result is the exit code.
  std::function<int(const std::function<void()>& afterFrame)> driver;
};

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
};
// Whether a window at `window` can be reached on one of `displays`: enough of
// its top (where a title bar is grabbed) lies on one of them.
bool windowReachable(const ScreenRect& window, const std::vector<ScreenRect>& displays);

// Parses "FRAME:FILE" (FRAME >= 1); empty when malformed.
std::optional<ScreenshotRequest> parseScreenshotAt(const std::string& text);
// The last frame any request needs (0 without requests).
uint64_t lastScreenshotFrame(const std::vector<ScreenshotRequest>& requests);

}  // namespace fc::frontend

#pragma once
// How the window runs: size, fullscreen, pausing, sound, the camera, and the
// test and benchmark options (--screenshot-at FRAME:FILE, --bench-frames N).
#include <cstdint>
#include <optional>
#include <string>

#include "frontend/camera.h"

namespace fc::frontend {

struct ScreenshotRequest {
  uint64_t frame = 0;  // 1 = the first drawn frame
  std::string file;
};

struct WindowSettings {
  std::string title = "firecrew";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;        // borderless desktop fullscreen; F11 / Alt+Enter toggle
  bool pauseOnFocusLoss = true;   // stop the game clock while the window is in the background
  bool vsync = true;
  bool audio = true;              // false: the null audio output
  float masterVolume = 1.0f;
  bool muted = false;

  std::optional<ScreenshotRequest> screenshotAt;
  // Run this many frames, print mean and 99th-percentile frame times, exit.
  int benchFrames = 0;
  // Exit after this many frames (0: run until closed).
  uint64_t maxFrames = 0;

  // The camera each frame; empty: an orbit over the scene.
  CameraProvider camera;
};

// Parses "FRAME:FILE" (FRAME >= 1); empty when malformed.
std::optional<ScreenshotRequest> parseScreenshotAt(const std::string& text);

}  // namespace fc::frontend

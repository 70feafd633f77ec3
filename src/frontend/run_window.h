#pragma once
// The desktop window: opens an SDL window with an OpenGL 3.3 core context and
// runs the engine in real time until the window closes. The one entry point
// the command line needs.
//
// Keys the window keeps for itself: F11 and Alt+Enter toggle borderless
// desktop fullscreen, F12 saves a PNG under screenshotDirectory().
#include "frontend/window_settings.h"

namespace fc {
class Engine;
}

namespace fc::frontend {

// Returns a process exit code: 0 after a normal close (or the requested
// frames), 1 when the window or the OpenGL context cannot be created, 2 when a
// requested screenshot could not be written.
int runWindow(Engine& engine, const WindowSettings& settings);

}  // namespace fc::frontend

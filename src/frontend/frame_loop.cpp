/*
 * Runs the window's frames in a plain blocking loop and sleeps on SDL's event queue.
 */
#include "frontend/frame_loop.h"

#include <SDL.h>

namespace fc::frontend {

int runFrameLoop(const std::function<bool()>& frame, const std::function<int()>& finish) {
  while (frame()) {
  }
  return finish();
}

void waitForEvents(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

}  // namespace fc::frontend

// The browser's side of frame_loop.h: the frames run from the page's
// animation frame (requestAnimationFrame through emscripten's main loop).
#include <emscripten.h>
#include <emscripten/stack.h>

#include "frontend/frame_loop.h"

namespace fc::frontend {

namespace {

struct Loop {
  const std::function<bool()>& frame;
  const std::function<int()>& finish;
};

void oneFrame(void* arg) {
  const Loop& loop = *static_cast<const Loop*>(arg);
  if (loop.frame()) return;
  emscripten_cancel_main_loop();
  emscripten_force_exit(loop.finish());
}

}  // namespace

int runFrameLoop(const std::function<bool()>& frame, const std::function<int()>& finish) {
  // The loop and everything it reaches (the engine, the window) live in the
  // frames of the calls that led here, which must outlast this call.
  // simulate_infinite_loop (the last argument below) leaves this call by a
  // JavaScript exception that runs no destructor, but the exception-handling
  // wrappers it passes on its way out put the stack pointer back up, so the
  // next call from the browser would build its frames over these. The page
  // (web/page.js) therefore moves the stack pointer down to here, below
  // every frame that must live on, as soon as main has been left.
  Loop loop{frame, finish};
  const uintptr_t below = emscripten_stack_get_current();
  EM_ASM({ Module.fcLoopStack = $0; }, below);
  // 0 frames per second: the browser's own pace.
  emscripten_set_main_loop_arg(oneFrame, &loop, 0, 1);
  return finish();  // not reached
}

void waitForEvents(int) {}

}  // namespace fc::frontend

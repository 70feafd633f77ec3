#pragma once
// Who calls the window's frames. On the desktop the window loops on its own
// thread until it is done; in the browser the page's animation frame calls
// each frame, and the call that starts the loop never returns (the browser's
// event loop must run between frames). The window's code is written once, as
// one frame and one finish, for both.
#include <functional>

namespace fc::frontend {

// Calls `frame` until it returns false, then `finish`; returns what `finish`
// returns. In the browser it returns only when the loop could not start: the
// program ends with `finish`'s value as its exit status.
int runFrameLoop(const std::function<bool()>& frame, const std::function<int()>& finish);

// Waits up to `milliseconds` for an input event while the game is paused in
// the background. In the browser the page is not called while hidden, and a
// frame must never block, so there it returns at once.
void waitForEvents(int milliseconds);

}  // namespace fc::frontend

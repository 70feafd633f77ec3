#pragma once
// SIGTERM and SIGINT as a request to stop: while a StopSignals lives, either
// signal only notes itself, and the command's frame loop ends the run at the
// next frame (the store closed, the summary so far printed), exiting with
// 128 + the signal's number as a shell expects. A second signal while the
// first is still being answered ends the program at once, as without us.
//
// The handler can only reach state that outlives every frame, so the signal's
// number lives in one process-wide flag, the sole place it may be written
// from a handler.
#include <csignal>

namespace fc::app {

class StopSignals {
 public:
  StopSignals();   // installs the handlers and clears the flag
  ~StopSignals();  // puts the earlier handlers back
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked to stop, or 0.
  int received() const;
  bool stopRequested() const { return received() != 0; }
  // 128 + the signal.
  int exitCode() const { return 128 + received(); }
  // "SIGTERM", "SIGINT".
  const char* name() const;

 private:
  struct sigaction oldTerm_ {};
  struct sigaction oldInt_ {};
};

// Thrown out of a frame hook to leave a run that a signal stopped.
struct StopRequested {};

}  // namespace fc::app

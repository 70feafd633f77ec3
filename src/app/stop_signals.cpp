#include "app/stop_signals.h"

#include <time.h>

#include <atomic>
#include <cstdint>

namespace fc::app {

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;
// When the first request came, in nanoseconds of the monotonic clock.
std::atomic<int64_t> g_firstAt{0};
static_assert(std::atomic<int64_t>::is_always_lock_free, "read and written in a signal handler");

int64_t monotonicNanoseconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);  // safe in a signal handler
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

extern "C" void noteStopSignal(int sig) {
  const int64_t now = monotonicNanoseconds();
  if (g_stopSignal != 0) {
    // The same request sent twice at once (to the process and to its group,
    // as `timeout` and a terminal do) is one request.
    if (now - g_firstAt.load() < 500000000) return;
    // Asked twice: whatever is taking so long, the player means it.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  g_firstAt.store(now);
  g_stopSignal = sig;
}

}  // namespace

StopSignals::StopSignals() {
  g_stopSignal = 0;
  struct sigaction action {};
  action.sa_handler = noteStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &oldTerm_);
  sigaction(SIGINT, &action, &oldInt_);
}

StopSignals::~StopSignals() {
  sigaction(SIGTERM, &oldTerm_, nullptr);
  sigaction(SIGINT, &oldInt_, nullptr);
}

int StopSignals::received() const { return g_stopSignal; }

const char* StopSignals::name() const {
  switch (g_stopSignal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    default: return "a signal";
  }
}

}  // namespace fc::app

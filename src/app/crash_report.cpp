/*
 * Prepares a crash report ahead of time and writes it from inside the failing process. The
 * constructor fills one global record with the descriptor and both messages, then hooks the fatal
 * signals and the terminate handler. Either hook writes heading, cause and backtrace to the log,
 * then the player's line to stderr. Both end in the signal's default action; the terminate path
 * gets there through abort().
 */
#include "app/crash_report.h"

#include <execinfo.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <typeinfo>

namespace fc::app {

namespace {

// Shares its indices with `old_`, which holds five entries: a signal added here needs a larger
// `old_` as well.
constexpr std::array<int, 5> kFatal = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The one report a process can have: a handler finds it only here.
struct Report {
  // -1 means no report is installed, and both hooks then write nothing.
  int fd = -1;
  std::array<char, 256> heading{};  // "firecrew 0.1.0 crashed: "
  std::array<char, 1200> told{};    // the line for the player on stderr
  volatile std::sig_atomic_t writing = 0;
};
Report g_report;

// write() may take only part of the text, so the loop carries on from where it stopped; an error
// drops the rest.
void put(int fd, const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = ::write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

const char* signalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV (a bad memory access)";
    case SIGBUS: return "SIGBUS (a bad memory access)";
    case SIGFPE: return "SIGFPE (an arithmetic fault)";
    case SIGILL: return "SIGILL (an illegal instruction)";
    case SIGABRT: return "SIGABRT (aborted)";
    default: return "a fatal signal";
  }
}

void writeBacktrace(int fd) {
  // A fixed array on the stack needs no heap; beyond 64 frames the outermost callers are left out.
  std::array<void*, 64> frames{};
  const int n = ::backtrace(frames.data(), static_cast<int>(frames.size()));
  put(fd, "backtrace:\n");
  ::backtrace_symbols_fd(frames.data(), n, fd);
}

extern "C" void onFatalSignal(int sig) {
  // A second fault while writing the first report ends the program at once.
  if (g_report.writing == 0 && g_report.fd >= 0) {
    g_report.writing = 1;
    put(g_report.fd, g_report.heading.data());
    put(g_report.fd, signalName(sig));
    put(g_report.fd, "\n");
    writeBacktrace(g_report.fd);
    put(STDERR_FILENO, g_report.told.data());
  }
  // The signal is blocked while its handler runs, so the raised one stays pending and takes the
  // default action once this returns.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

[[noreturn]] void onUncaughtException() {
  if (g_report.fd >= 0) {
    put(g_report.fd, g_report.heading.data());
    put(g_report.fd, "an exception nobody caught");
    if (const std::exception_ptr e = std::current_exception()) {
      try {
        // Rethrowing is how the message is reached; anything not derived from std::exception is
        // reported without one.
        std::rethrow_exception(e);
      } catch (const std::exception& what) {
        put(g_report.fd, ": ");
        put(g_report.fd, what.what());
      } catch (...) {
      }
    }
    put(g_report.fd, "\n");
    writeBacktrace(g_report.fd);
    put(STDERR_FILENO, g_report.told.data());
    // The abort below is the same crash, already reported.
    g_report.writing = 1;
  }
  std::abort();
}

}  // namespace

CrashReport::CrashReport(int logFd, const std::filesystem::path& logPath, std::string_view version) {
  g_report.fd = logFd;
  g_report.writing = 0;
  // The view need not end in a null, hence the explicit length; text too long for the buffer is
  // cut.
  std::snprintf(g_report.heading.data(), g_report.heading.size(), "firecrew %.*s crashed: ",
                static_cast<int>(version.size()), version.data());
  std::snprintf(g_report.told.data(), g_report.told.size(),
                "firecrew crashed; what happened is written in %s — please send that file with a bug report\n",
                logPath.c_str());
  // backtrace() loads its unwinder on first use, which may allocate: not in a handler.
  std::array<void*, 2> warm{};
  ::backtrace(warm.data(), static_cast<int>(warm.size()));

  struct sigaction action {};
  action.sa_handler = onFatalSignal;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kFatal.size(); ++i) sigaction(kFatal[i], &action, &old_[i]);
  oldTerminate_ = std::set_terminate(onUncaughtException);
}

CrashReport::~CrashReport() {
  for (size_t i = 0; i < kFatal.size(); ++i) sigaction(kFatal[i], &old_[i], nullptr);
  std::set_terminate(oldTerminate_);
  g_report.fd = -1;
}

}  // namespace fc::app

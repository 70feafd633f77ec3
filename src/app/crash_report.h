#pragma once
// What a crash leaves behind: while a CrashReport lives, a fatal signal
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) or an exception nobody caught
// writes the game's version, what happened and a backtrace into the run's
// log file, tells the player on stderr where that file is, and then ends the
// program as the signal would have (so a core dump or a debugger still sees
// it).
//
// A signal handler can only reach state that outlives every frame and may do
// only what is safe inside one: the log's file descriptor and the two
// messages are made when the report is installed, and the handler writes
// them with write(2) and glibc's backtrace_symbols_fd, which allocate nothing.
#include <array>
#include <csignal>
#include <filesystem>
#include <string_view>

namespace fc::app {

class CrashReport {
 public:
  // `logFd` is the run log's open descriptor (it stays open while the report
  // lives); `logPath` is named to the player.
  CrashReport(int logFd, const std::filesystem::path& logPath, std::string_view version);
  ~CrashReport();  // puts the earlier handlers back
  CrashReport(const CrashReport&) = delete;
  CrashReport& operator=(const CrashReport&) = delete;

 private:
  std::array<struct sigaction, 5> old_{};  // SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT
  void (*oldTerminate_)() = nullptr;
};

}  // namespace fc::app

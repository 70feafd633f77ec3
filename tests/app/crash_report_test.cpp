// A crash of the game leaves the version, what happened and a backtrace in
// the run log, and tells the player on stderr where that file is; the
// program still ends by the signal, as it would have without the report.
#include "app/crash_report.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace fc::app {
namespace {

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CrashReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The same folder in the death test's child, which runs the test again.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           (std::string("firecrew-crash-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    log_ = dir_ / "firecrew-run.log";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // In the child: the report installed over a fresh log, then the crash.
  template <class Crash>
  void crashWithReport(Crash crash) {
    const int fd = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) std::_Exit(3);
    CrashReport report(fd, log_, "9.9.9");
    crash();
  }

  std::filesystem::path dir_, log_;
};

struct CrashCase {
  const char* what;
  int signal;
  const char* logged;
};

TEST_F(CrashReportTest, AFatalSignalIsWrittenWithItsBacktraceAndEndsTheProgram) {
  const CrashCase cases[] = {
      {"bad memory access", SIGSEGV, "firecrew 9.9.9 crashed: SIGSEGV (a bad memory access)"},
      {"arithmetic fault", SIGFPE, "firecrew 9.9.9 crashed: SIGFPE (an arithmetic fault)"},
      {"abort", SIGABRT, "firecrew 9.9.9 crashed: SIGABRT (aborted)"},
  };
  for (const CrashCase& c : cases) {
    EXPECT_EXIT(crashWithReport([&] { std::raise(c.signal); }), ::testing::KilledBySignal(c.signal),
                "firecrew crashed; what happened is written in .*firecrew-run.log")
        << c.what;
    const std::string logged = readAll(log_);
    EXPECT_NE(logged.find(c.logged), std::string::npos) << c.what << ":\n" << logged;
    // The backtrace follows with at least the frame that crashed.
    const size_t trace = logged.find("backtrace:\n");
    ASSERT_NE(trace, std::string::npos) << c.what;
    EXPECT_GT(logged.size(), trace + std::string("backtrace:\n").size() + 8) << c.what;
  }
}

TEST_F(CrashReportTest, AnExceptionNobodyCaughtIsNamedOnce) {
  // Thrown where nothing can catch it, as out of a frame or a thread.
  const auto thrower = [] { throw std::runtime_error("the store went away"); };
  EXPECT_EXIT(crashWithReport([&]() noexcept { thrower(); }),
              ::testing::KilledBySignal(SIGABRT), "firecrew crashed; what happened is written in");
  const std::string logged = readAll(log_);
  EXPECT_NE(logged.find("firecrew 9.9.9 crashed: an exception nobody caught: the store went away"), std::string::npos)
      << logged;
  EXPECT_NE(logged.find("backtrace:"), std::string::npos);
  // The abort that ends it is the same crash, not a second report.
  EXPECT_EQ(logged.find("SIGABRT"), std::string::npos) << logged;
}

TEST_F(CrashReportTest, GoneReportPutsTheEarlierHandlersBack) {
  const int fatal[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
  void (*before[5])(int) = {};
  for (int i = 0; i < 5; ++i) {
    struct sigaction a {};
    sigaction(fatal[i], nullptr, &a);
    before[i] = a.sa_handler;
  }
  {
    const int fd = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    CrashReport report(fd, log_, "9.9.9");
    struct sigaction during {};
    sigaction(SIGSEGV, nullptr, &during);
    EXPECT_NE(during.sa_handler, before[0]);
    ::close(fd);
  }
  for (int i = 0; i < 5; ++i) {
    struct sigaction after {};
    sigaction(fatal[i], nullptr, &after);
    EXPECT_EQ(after.sa_handler, before[i]) << "signal " << fatal[i];
  }
}

}  // namespace
}  // namespace fc::app

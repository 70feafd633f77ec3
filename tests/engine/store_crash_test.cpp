// Crash consistency: a child process plays a loop of write bursts, garage
// backups and save-point checkpoints and is killed at seeded random points,
// many times over the same files. After every kill the store and its backup
// pass SQLite's integrity check, every write the child reported done is
// there, the backup is a consistent snapshot, and nothing was moved aside.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <random>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/store_fixture.h"

namespace fc::testing {
namespace {

namespace fs = std::filesystem;

// What the child reports through its pipe: a write done (its number, from 1)
// or a backup or checkpoint finished.
enum Report : int32_t { kBackupDone = -1, kCheckpointDone = -2 };

[[noreturn]] void play(const fs::path& path, int fd, int32_t from) {
  Log log;
  auto store = openProgressStore(StoreOptions{.path = path}, log);
  for (int32_t i = from;; ++i) {
    // Key n holds the number of the last write to it; "last" the last of all.
    store->setInt(fmt::format("k{}", i % 50), i);
    store->setInt("last", i);
    if (write(fd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
    int32_t done = 0;
    if (i % 37 == 0) {
      store->backup();
      done = kBackupDone;
    } else if (i % 23 == 0) {
      store->checkpoint();
      done = kCheckpointDone;
    }
    if (done != 0 && write(fd, &done, sizeof done) != static_cast<ssize_t>(sizeof done)) _exit(2);
  }
}

// Every key of a store consistent with "last": each key holds its last write up to it.
void expectConsistent(const std::map<std::string, int64_t>& ints, const char* what) {
  ASSERT_TRUE(ints.count("last")) << what;
  const int64_t last = ints.at("last");
  for (int k = 0; k < 50; ++k) {
    int64_t expected = 0;
    for (int64_t i = last; i > 0 && i > last - 50; --i)
      if (i % 50 == k) expected = i;
    const std::string key = fmt::format("k{}", k);
    if (expected == 0) continue;
    ASSERT_TRUE(ints.count(key)) << what << ": " << key;
    // A kill between a write's two values leaves its key one write ahead.
    if (ints.at(key) == last + 1 && (last + 1) % 50 == k) continue;
    EXPECT_EQ(ints.at(key), expected) << what << ": " << key << " with last " << last;
  }
}

TEST_F(StoreFixture, KillsDuringWritesBackupsAndCheckpointsLoseNothingReported) {
  // A store from an earlier run, so that backups are taken.
  makeStore({{"last", 0}}, true);
  std::mt19937 random(112);
  int32_t next = 1;
  int backups = 0, checkpoints = 0;
  for (int round = 0; round < 15; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      play(path(), fds[1], next);
    }
    close(fds[1]);
    // Wait for a random number of reports, then a random moment more.
    const int reportsBeforeKill = std::uniform_int_distribution<int>(5, 150)(random);
    const long extraMicros = std::uniform_int_distribution<long>(0, 3000)(random);
    std::vector<int32_t> written;
    int32_t v = 0;
    for (int n = 0; n < reportsBeforeKill && read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v); ++n) {
      if (v > 0) written.push_back(v);
      else if (v == kBackupDone) ++backups;
      else ++checkpoints;
    }
    const timespec pause{0, extraMicros * 1000};
    nanosleep(&pause, nullptr);
    kill(child, SIGKILL);
    while (read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v))
      if (v > 0) written.push_back(v);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child ended on its own";
    ASSERT_FALSE(written.empty());

    ASSERT_EQ(integrityOf(path()), "ok") << "round " << round;
    const auto ints = intsOf(path());
    ASSERT_GE(ints.at("last"), written.back()) << "round " << round << ": a reported write was lost";
    expectConsistent(ints, "store");
    if (fs::exists(bak())) {
      ASSERT_EQ(integrityOf(bak()), "ok") << "round " << round;
      expectConsistent(intsOf(bak()), "backup");
    }
    EXPECT_TRUE(movedAside().empty());
    next = static_cast<int32_t>(ints.at("last")) + 1;
  }
  // The kills landed around backups and checkpoints, not only between writes.
  EXPECT_GT(backups, 5);
  EXPECT_GT(checkpoints, 5);
  log.clear();
  open();
  EXPECT_EQ(log.errorCount(), 0u);
}

}  // namespace
}  // namespace fc::testing

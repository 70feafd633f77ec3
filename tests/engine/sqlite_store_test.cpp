// The progress store on disk: values survive reopening and a kill in the
// middle of a burst of writes, texts round-trip exactly, a damaged file is moved
// aside and play goes on from the backup, a read-only file keeps play going
// from memory.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/sqlite_store.h"
#include "engine/store_opening.h"
#include "support/temp_dir.h"

namespace fc {
namespace {

namespace fs = std::filesystem;

class SqliteStoreTest : public ::testing::Test {
 protected:
  fs::path path() const { return dir / "progress.sqlite3"; }
  std::unique_ptr<ProgressStore> open() { return openProgressStore(StoreOptions{.path = path()}, log); }
  std::vector<fs::path> movedAside() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().starts_with("progress.sqlite3.damaged-") &&
          !e.path().filename().string().ends_with("-wal"))
        out.push_back(e.path());
    return out;
  }

  testing::TempDir dir;
  Log log;
};

TEST_F(SqliteStoreTest, ValuesSurviveReopening) {
  {
    auto store = open();
    store->setInt("Para", 5000);
    store->setInt("Para", 5250);  // replaces
    store->setInt("SeciliGorev", -3);
    store->setString("plaka", "34 FC 112");
    store->setString("Para", "a text under the same key");  // integers and texts are apart
    EXPECT_EQ(store->getInt("Para"), 5250);
  }
  auto store = open();
  EXPECT_EQ(store->getInt("Para"), 5250);
  EXPECT_EQ(store->getInt("SeciliGorev"), -3);
  EXPECT_EQ(store->getString("plaka"), "34 FC 112");
  EXPECT_EQ(store->getString("Para"), "a text under the same key");
  EXPECT_EQ(store->getInt("para"), 0);  // keys are case-sensitive
  EXPECT_EQ(store->getInt("never written"), 0);
  EXPECT_EQ(store->getString("never written"), "");
  EXPECT_EQ(log.errorCount(), 0u);
  EXPECT_TRUE(movedAside().empty());
}

struct TextCase {
  const char* name;
  std::string key;
  std::string text;
};

class TextRoundTrip : public SqliteStoreTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextRoundTrip, TextComesBackExactlyAfterReopening) {
  const TextCase& c = GetParam();
  open()->setString(c.key, c.text);
  auto store = open();
  EXPECT_EQ(store->getString(c.key), c.text);
  store->setString(c.key, c.text + "!");  // and overwrites in place
  EXPECT_EQ(open()->getString(c.key), c.text + "!");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextRoundTrip,
    ::testing::Values(TextCase{"Empty", "plaka", ""},
                      TextCase{"Quotes", "it's \"quoted\"", "'); DROP TABLE strings; -- \"x\" ''"},
                      TextCase{"NonAscii", "plaka", "Geçildi ğüşıöç İ — 火事 🚒"},
                      TextCase{"EmbeddedNul", "plaka", std::string("a\0b", 3)},
                      TextCase{"TenThousandChars", "long", std::string(10000, 'x') + "ş"},
                      TextCase{"Newlines", "multi\nline", "one\r\ntwo\tthree"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, CheckpointFoldsTheLogIntoTheDatabase) {
  auto store = open();
  for (int i = 0; i < 50; ++i) store->setInt(fmt::format("key{}", i), i);
  const fs::path wal = path().string() + "-wal";
  ASSERT_TRUE(fs::exists(wal));
  EXPECT_GT(fs::file_size(wal), 0u);  // play writes go to the log only
  store->checkpoint();
  EXPECT_EQ(fs::file_size(wal), 0u);
  EXPECT_EQ(store->getInt("key49"), 49);
  EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(SqliteStoreTest, BackupKeepsOneCopyBesideTheStore) {
  open()->setInt("Para", 1);  // a store made in this run is not backed up; the next run's is
  auto store = open();
  store->setInt("Para", 5000);
  store->backup();
  store->setInt("Para", 9000);
  store->backup();
  const fs::path bak = path().string() + ".bak";
  ASSERT_TRUE(fs::exists(bak));
  EXPECT_FALSE(fs::exists(bak.string() + ".partial"));
  // The backup is a store of its own, holding the value at the last backup.
  auto copy = openProgressStore(StoreOptions{.path = bak}, log);
  EXPECT_EQ(copy->getInt("Para"), 9000);
  EXPECT_EQ(log.errorCount(), 0u);
}

// A child process writes a burst and reports every completed write through a
// pipe; it is killed in the middle. Every reported write must be there.
TEST_F(SqliteStoreTest, EveryCompletedWriteSurvivesAKillInTheMiddleOfABurst) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    Log childLog;
    auto store = openProgressStore(StoreOptions{.path = path()}, childLog);
    for (int32_t i = 0; i < 1000000; ++i) {
      store->setInt(fmt::format("key{}", i), i);
      store->setString("last", std::to_string(i));
      if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
    }
    _exit(0);
  }
  close(fds[1]);
  std::vector<int32_t> reported;
  int32_t v;
  while (reported.size() < 400 && read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) reported.push_back(v);
  kill(child, SIGKILL);
  while (read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) reported.push_back(v);
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the burst ended before the kill";
  ASSERT_GE(reported.size(), 400u);

  auto store = open();
  for (int32_t i : reported) ASSERT_EQ(store->getInt(fmt::format("key{}", i)), i) << "write " << i << " was lost";
  EXPECT_GE(std::stoi(store->getString("last")), reported.back());
  EXPECT_EQ(log.errorCount(), 0u);
  EXPECT_TRUE(movedAside().empty());
}

struct DamageCase {
  const char* name;
  bool withBackup;
  bool notADatabase;   // a plain text file instead of garbage over a database
  int32_t expectedPara;
};

class DamagedStore : public SqliteStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStore, IsMovedAsideAndPlayGoesOn) {
  const DamageCase& c = GetParam();
  if (c.notADatabase) {
    std::ofstream(path()) << "this is not a database\n";
  } else {
    open()->setInt("Para", 1);  // made in one run, backed up in the next
    auto store = open();
    store->setInt("Para", 5000);
    if (c.withBackup) store->backup();
    store->setInt("Para", 7000);  // after the backup: lost with the damaged file
    store->checkpoint();
  }
  if (!c.notADatabase) {
    // Garbage bytes over the whole file.
    const auto size = fs::file_size(path());
    std::ofstream f(path(), std::ios::binary | std::ios::in | std::ios::out);
    for (uintmax_t i = 0; i < size; ++i) f.put(static_cast<char>((i * 131 + 7) & 0xff));
  }
  log.clear();

  auto store = open();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getInt("Para"), c.expectedPara);
  EXPECT_GE(log.errorCount(), 1u);
  EXPECT_EQ(movedAside().size(), 1u);
  // The store that replaced it works and keeps what is written.
  store->setInt("Para", 123);
  store.reset();
  log.clear();
  EXPECT_EQ(open()->getInt("Para"), 123);
  EXPECT_EQ(log.errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedStore,
                         ::testing::Values(DamageCase{"GarbageWithBackup", true, false, 5000},
                                           DamageCase{"GarbageWithoutBackup", false, false, 0},
                                           DamageCase{"NotADatabase", false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, DamagedBackupGivesAFreshStore) {
  open()->setInt("Para", 1);
  {
    auto store = open();
    store->setInt("Para", 5000);
    store->backup();
  }
  std::ofstream(path(), std::ios::trunc) << "garbage";
  std::ofstream(path().string() + ".bak", std::ios::trunc) << "garbage too";
  auto store = open();
  EXPECT_EQ(store->getInt("Para"), 0);
  EXPECT_GE(log.errorCount(), 1u);
  EXPECT_EQ(std::ifstream(path().string() + ".bak").get(), 'g');  // the backup is left as it was
}

// A read-only store file: values are still read, the first failing write is
// logged once and play goes on from memory. Runs in a child process so that a
// test run as root can drop the right to write other users' files.
TEST_F(SqliteStoreTest, ReadOnlyFileIsReadAndWritesGoOnInMemory) {
  {
    auto store = open();
    store->setInt("Para", 5000);
    store->setString("plaka", "FC 1");
  }
  fs::permissions(path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir.path(), fs::perms::all);  // only the file is read-only
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && setuid(65534) != 0) _exit(10);
    Log childLog;
    auto store = openProgressStore(StoreOptions{.path = path()}, childLog);
    if (store->getInt("Para") != 5000 || store->getString("plaka") != "FC 1") _exit(11);
    store->setInt("Para", 4000);
    store->setString("plaka", "FC 2");
    store->setInt("Para", 3000);
    if (store->getInt("Para") != 3000 || store->getString("plaka") != "FC 2") _exit(12);
    store->checkpoint();
    if (childLog.errorCount() != 1) _exit(13);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "11: values not read, 12: memory not kept, 13: not logged exactly once";
  fs::permissions(path(), fs::perms::owner_all);
  EXPECT_EQ(open()->getInt("Para"), 5000);  // the file was left alone
  EXPECT_TRUE(movedAside().empty());
}

struct PathCase {
  const char* xdg;  // nullptr: unset
  const char* home;
  const char* expected;
};

TEST(StorePath, FollowsXdgDataHomeThenHome) {
  const PathCase cases[] = {
      {"/data/xdg", "/home/p", "/data/xdg/firecrew/progress.sqlite3"},
      {nullptr, "/home/p", "/home/p/.local/share/firecrew/progress.sqlite3"},
      {"", "/home/p", "/home/p/.local/share/firecrew/progress.sqlite3"},
      {"relative/dir", "/home/p", "/home/p/.local/share/firecrew/progress.sqlite3"},
  };
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  for (const PathCase& c : cases) {
    if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
    else unsetenv("XDG_DATA_HOME");
    setenv("HOME", c.home, 1);
    EXPECT_EQ(defaultStorePath(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

TEST(StoreOpen, InMemoryStoreTouchesNoFile) {
  testing::TempDir dir;
  Log log;
  auto store = openProgressStore(StoreOptions{.inMemory = true, .path = dir / "progress.sqlite3"}, log);
  store->setInt("Para", 1);
  EXPECT_EQ(store->getInt("Para"), 1);
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace fc

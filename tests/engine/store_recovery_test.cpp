// Telling damage from trouble when the store opens: a store that holds
// nothing is recovered from a backup that holds progress, an empty backup is
// no backup, a folder, FIFO, unreadable or locked file is left alone, the
// garage's backup never replaces a better one, a failed backup says why, and
// integers beyond 32 bits are read saturated.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <thread>

#include <gtest/gtest.h>

#include "engine/store_fixture.h"

namespace fc::testing {
namespace {

namespace fs = std::filesystem;
using Notice = ProgressStore::SaveNotice;

// The values are all nonzero because a key that is not there reads as 0, so each one shows whether
// progress came through.
const std::map<std::string, int32_t> kProgress = {{"Para", 48250}, {"KilitliGorev", 9}, {"ilkkit", 1}};

// ---- a store that holds nothing ---------------------------------------------

enum class Nothing { ZeroBytes, DatabaseWithoutTables, TablesWithoutKeys };

struct EmptyCase {
  const char* name;
  Nothing store;
};

class EmptiedStore : public StoreFixture, public ::testing::WithParamInterface<EmptyCase> {
 protected:
  // Turns the store left by makeStore into one of the three kinds of nothing. The log goes first,
  // since a leftover one could bring old pages back into the emptied file. No store may be open on
  // the path here.
  void empty(Nothing how) {
    fs::remove(wal());
    switch (how) {
      case Nothing::ZeroBytes: writeBytes(path(), ""); break;
      case Nothing::DatabaseWithoutTables:
        fs::remove(path());
        execOn(path(), "PRAGMA user_version=7");  // a valid database with no tables at all
        break;
      // The tables stay and only their rows go, so the file passes as a proper store until its
      // keys are counted.
      case Nothing::TablesWithoutKeys: execOn(path(), "DELETE FROM ints; DELETE FROM strings"); break;
    }
  }
};

// Takes two runs of the store, one per scope. The first finds nothing and continues from the
// backup; the second shows that the recovered file then counts as an ordinary healthy store, which
// may be backed up again.
TEST_P(EmptiedStore, IsRecoveredFromABackupThatHoldsProgressAndTheBackupIsKept) {
  makeStore(kProgress, true);
  const std::string backupBytes = bytesOf(bak());
  empty(GetParam().store);
  {
    auto store = open();
    EXPECT_EQ(store->getInt("Para"), 48250);
    EXPECT_EQ(store->getInt("KilitliGorev"), 9);
    EXPECT_EQ(store->saveNotice().kind, Notice::Kind::Recovered);
    EXPECT_EQ(store->saveNotice().text, "Saved progress was empty — continuing from the backup");
    EXPECT_TRUE(log.contains("continuing from the backup"));
    // Even a store without any progress is moved aside rather than overwritten.
    EXPECT_EQ(movedAside().size(), 1u);
    // The garage starts: in a recovered run the backup stays as it is.
    store->setInt("Para", 100);
    store->backup();
    // Para is 100 in the store by now and 48250 in the backup. Had backup() copied the store, the
    // better value would be gone, so the bytes must be the same as before.
    EXPECT_EQ(bytesOf(bak()), backupBytes);
  }
  // The next run opens the recovered store healthy; its backup is taken again.
  log.clear();
  // The first store was closed at the end of the scope above, so this open is a new run on the
  // file it left.
  auto store = open();
  EXPECT_EQ(store->getInt("Para"), 100);
  EXPECT_EQ(store->saveNotice().kind, Notice::Kind::None);
  store->backup();
  EXPECT_EQ(intsOf(bak()).at("Para"), 100);
  EXPECT_EQ(log.errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Empties, EmptiedStore,
                         ::testing::Values(EmptyCase{"ZeroBytes", Nothing::ZeroBytes},
                                           EmptyCase{"DatabaseWithoutTables", Nothing::DatabaseWithoutTables},
                                           EmptyCase{"TablesWithoutKeys", Nothing::TablesWithoutKeys}),
                         [](const auto& info) { return std::string(info.param.name); });

// The log must be moved together with the file and before SQLite opens the path, or its contents
// would be lost. Progress still comes from the backup.
TEST_F(StoreFixture, EmptyStoreWithAWriteAheadLogIsMovedAsideWithItsLog) {
  makeStore(kProgress, true);
  writeBytes(path(), "");
  writeBytes(wal(), std::string(4096, 'w'));  // SQLite would drop this log on opening
  auto store = open();
  EXPECT_EQ(store->getInt("Para"), 48250);
  ASSERT_EQ(movedAside().size(), 1u);
  // movedAside() leaves out names ending in -wal, so the log is looked up by adding that ending to
  // the moved file's name.
  EXPECT_EQ(bytesOf(movedAside()[0].string() + "-wal"), std::string(4096, 'w'));
}

enum class Backup { None, ZeroBytes, NoKeys, Damaged };

struct NoBackupCase {
  const char* name;
  Backup backup;
  bool storeDamaged;  // else the store is 0 bytes
};

class WithoutUsableBackup : public StoreFixture, public ::testing::WithParamInterface<NoBackupCase> {};

// Pairs an empty or damaged store with a backup that has nothing to give. Play must start from 0,
// the log must not speak of continuing from the backup, and the backup must be the same
// afterwards, even after backup() is called.
TEST_P(WithoutUsableBackup, StartsAfreshNeverClaimingTheBackupAndLeavesItAsItWas) {
  const NoBackupCase& c = GetParam();
  makeStore(kProgress, false);
  switch (c.backup) {
    case Backup::None: break;
    case Backup::ZeroBytes: writeBytes(bak(), ""); break;
    // makeStore was told to make no backup, so execOn creates this file: a valid database whose
    // one table has no rows.
    case Backup::NoKeys: execOn(bak(), "CREATE TABLE ints(key TEXT PRIMARY KEY, value INTEGER)"); break;
    // The text starts like a SQLite file, but has a space where the real header has a zero byte,
    // and at 33 bytes it is shorter than the 100-byte header.
    case Backup::Damaged: writeBytes(bak(), "SQLite format 3 and then nonsense"); break;
  }
  const bool hadBackup = fs::exists(bak());
  // A missing file reads as an empty string, the same as a file of 0 bytes. That is why hadBackup
  // is kept as well: it tells the two apart in the checks at the end.
  const std::string backupBytes = bytesOf(bak());
  writeBytes(path(), c.storeDamaged ? std::string(8192, '\x5a') : std::string());
  fs::remove(wal());

  auto store = open();
  EXPECT_EQ(store->getInt("Para"), 0);
  EXPECT_FALSE(log.contains("continuing from the backup"));
  // The recovery notice and the moved file are required only for the damaged store; for the 0-byte
  // store this test asks just for fresh values and no claim of a backup.
  if (c.storeDamaged) {
    EXPECT_TRUE(log.contains("starting with fresh progress"));
    EXPECT_EQ(store->saveNotice().kind, Notice::Kind::Recovered);
    EXPECT_EQ(movedAside().size(), 1u);
  }
  // The garage's first start in this fresh run leaves any backup alone.
  store->setInt("ilkkit", 1);
  store->backup();
  EXPECT_EQ(fs::exists(bak()), hadBackup);
  EXPECT_EQ(bytesOf(bak()), backupBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Backups, WithoutUsableBackup,
    ::testing::Values(NoBackupCase{"EmptyStoreNoBackup", Backup::None, false},
                      NoBackupCase{"EmptyStoreEmptyBackup", Backup::ZeroBytes, false},
                      NoBackupCase{"EmptyStoreBackupWithoutKeys", Backup::NoKeys, false},
                      NoBackupCase{"EmptyStoreDamagedBackup", Backup::Damaged, false},
                      NoBackupCase{"DamagedStoreEmptyBackup", Backup::ZeroBytes, true},
                      NoBackupCase{"DamagedStoreBackupWithoutKeys", Backup::NoKeys, true},
                      NoBackupCase{"DamagedStoreDamagedBackup", Backup::Damaged, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- trouble at the path: never touched -------------------------------------

enum class InTheWay { Folder, Fifo, Unreadable };

struct TroubleCase {
  const char* name;
  InTheWay what;
  const char* words;  // in the notice
};

class TroubleAtThePath : public StoreFixture, public ::testing::WithParamInterface<TroubleCase> {};

// Puts something unreadable at the path and opens the store in a child process. The child checks
// the notice and the play from memory and answers with a number; the parent then checks that
// nothing on disk was changed, moved or replaced.
TEST_P(TroubleAtThePath, IsLeftAloneAndPlayGoesOnFromMemory) {
  const TroubleCase& c = GetParam();
  makeStore(kProgress, true);
  const std::string backupBytes = bytesOf(bak());
  switch (c.what) {
    case InTheWay::Folder:
      fs::remove(path());
      fs::create_directory(path());
      break;
    case InTheWay::Fifo:
      fs::remove(path());
      ASSERT_EQ(mkfifo(path().c_str(), 0600), 0);
      break;
    case InTheWay::Unreadable: fs::permissions(path(), fs::perms::owner_write); break;
  }
  // The child may run as another user, who must be able to reach and write the folder. Otherwise
  // the folder would cause the trouble, not the file under test.
  fs::permissions(dir.path(), fs::perms::all);
  const fs::file_type before = fs::symlink_status(path()).type();

  // In a child, so that permissions hold for a test run as root.
  const int status = inChild(
      [&] {
        // The child needs its own log, and its errors are checked in there: after a fork nothing
        // it writes to memory reaches the parent, only the exit status does.
        Log childLog;
        auto store = openProgressStore(StoreOptions{.path = path(), .busyTimeoutMs = 100}, childLog);
        const Notice& n = store->saveNotice();
        if (n.kind != Notice::Kind::NotSaving) return 11;
        if (n.text != std::string("Saved progress can't be read: ") + c.words + " — this game is not saved") return 12;
        store->setInt("Para", 5000);  // memory keeps play going
        if (store->getInt("Para") != 5000) return 13;
        store->checkpoint();  // a save point does not write over what it could not read
        store->backup();
        if (childLog.errorCount() < 1) return 14;
        return 0;
      },
      c.what == InTheWay::Unreadable);
  // Two more values can turn up: 120 when the child could not give up root, and -1 when it could
  // not be started or did not exit normally.
  EXPECT_EQ(status, 0) << "11 no notice, 12 its text, 13 memory, 14 not logged";

  EXPECT_EQ(fs::symlink_status(path()).type(), before);
  EXPECT_TRUE(movedAside().empty());
  EXPECT_EQ(bytesOf(bak()), backupBytes);
  if (c.what == InTheWay::Unreadable) {
    // Reading must be allowed again before intsOf can open the file, or the check would fail for a
    // user who is not root.
    fs::permissions(path(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(intsOf(path()).at("Para"), 48250);  // untouched
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, TroubleAtThePath,
                         ::testing::Values(TroubleCase{"Folder", InTheWay::Folder, "a folder is in its place"},
                                           TroubleCase{"Fifo", InTheWay::Fifo, "a pipe (FIFO) is in its place"},
                                           TroubleCase{"Unreadable", InTheWay::Unreadable,
                                                       "the file may not be read"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a lock held by another program ------------------------------------------

// Another program's connection to the store file.
class OtherProgram {
 public:
  explicit OtherProgram(const fs::path& file) { sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr); }
  // Closing the connection gives up its locks, so resetting the pointer is how a test ends the
  // other program.
  ~OtherProgram() { sqlite3_close_v2(db_); }
  void exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

 private:
  sqlite3* db_ = nullptr;
};

// Follows changes that cannot be written: they are readable at once, wait in memory while the lock
// lasts, and go to the file with the first write after it ends.
TEST_F(StoreFixture, WriteLockOfAnotherProgramKeepsChangesUntilItEnds) {
  makeStore(kProgress, true);
  const std::string backupBytes = bytesOf(bak());
  auto other = std::make_unique<OtherProgram>(path());
  // IMMEDIATE takes the lock now instead of at the first write. Other connections can still read,
  // so the store opens with its values.
  other->exec("BEGIN IMMEDIATE");  // holds the write lock

  auto store = open();
  EXPECT_EQ(store->getInt("Para"), 48250);  // read as usual
  store->setInt("Para", 50000);
  EXPECT_EQ(store->getInt("Para"), 50000);
  EXPECT_EQ(sqlite(*store).unsavedChanges(), 1u);
  EXPECT_EQ(store->saveNotice().text,
            "Progress can't be saved: the file is in use by another program — it is kept until you quit");
  store->setInt("Arac1", 1);
  EXPECT_EQ(log.errorCount(), 1u) << "the same trouble is told once";
  store->backup();  // not while changes are unsaved
  // The file still says 48250 while the store says 50000, so a backup now would not match what the
  // player sees.
  EXPECT_EQ(bytesOf(bak()), backupBytes);

  other->exec("COMMIT");
  other.reset();
  // Three keys are due here: Para and Arac1 from the time of the lock, and this one. The count
  // falling to 0 and the file read below show that all of them went.
  store->setInt("SeciliArac", 1);  // the next write saves every change
  EXPECT_EQ(sqlite(*store).unsavedChanges(), 0u);
  EXPECT_EQ(store->saveNotice().kind, Notice::Kind::None);
  const auto ints = intsOf(path());
  EXPECT_EQ(ints.at("Para"), 50000);
  EXPECT_EQ(ints.at("Arac1"), 1);
  EXPECT_EQ(ints.at("SeciliArac"), 1);
  EXPECT_TRUE(movedAside().empty());
}

TEST_F(StoreFixture, ExclusiveLockOfAnotherProgramIsWaitedForThenTheStoreIsReadOnly) {
  makeStore(kProgress, true);
  const std::string backupBytes = bytesOf(bak());
  const std::string storeBytes = bytesOf(path());
  auto other = std::make_unique<OtherProgram>(path());
  // In this locking mode the COMMIT ends the transaction but not the lock, which lasts until the
  // connection closes. Unlike the write lock in the test above, it keeps readers out too.
  other->exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");  // keeps the file to itself

  const auto start = std::chrono::steady_clock::now();
  auto store = open(StoreOptions{.busyTimeoutMs = 300});
  // The bound is 50 ms under the 300 ms asked for, to allow for rounding in the waits, yet well
  // above the fixture's usual 100 ms.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250)) << "the lock was not waited for";
  EXPECT_EQ(store->getInt("Para"), 48250) << "read from the file as it lies";
  EXPECT_FALSE(sqlite(*store).writable());
  EXPECT_EQ(store->saveNotice().kind, Notice::Kind::NotSaving);
  EXPECT_TRUE(movedAside().empty());
  store->setInt("Para", 60000);
  store->checkpoint();  // still locked: kept
  EXPECT_EQ(sqlite(*store).unsavedChanges(), 1u);
  EXPECT_EQ(bytesOf(bak()), backupBytes);
  // Neither opening nor the failed save point may have changed a byte of the locked file.
  EXPECT_EQ(bytesOf(path()), storeBytes);

  other.reset();
  store->checkpoint();  // the next save point writes it
  EXPECT_EQ(sqlite(*store).unsavedChanges(), 0u);
  EXPECT_EQ(store->saveNotice().kind, Notice::Kind::None);
  store.reset();
  EXPECT_EQ(intsOf(path()).at("Para"), 60000);
  // This key was not touched in the run, so its 9 shows that the late write added the change to
  // the stored progress and did not replace the whole.
  EXPECT_EQ(intsOf(path()).at("KilitliGorev"), 9);
}

// ---- the garage's backup -------------------------------------------------------

TEST_F(StoreFixture, BackupIsNeverTakenFromAStoreMadeInThisRun) {
  // Nothing is at the path yet, so this open makes the store. A backup taken now would hold one
  // run's beginnings, which is why makeStore opens its store a second time before backing up.
  auto store = open();
  store->setInt("Para", 5000);
  store->backup();
  EXPECT_FALSE(fs::exists(bak()));
  EXPECT_TRUE(log.contains("the backup is kept as it is"));
}

TEST_F(StoreFixture, FailedBackupSaysWhatFailedAndKeepsThePreviousOne) {
  makeStore(kProgress, true);
  const std::string backupBytes = bytesOf(bak());
  // Something that cannot be opened as a database where the new backup is written.
  fs::create_directories(dir / "progress.sqlite3.bak.partial" / "in the way");
  // The folder in the way is not empty, so a plain remove of that path fails as well and the
  // backup has to report it.
  log.clear();
  auto store = open();
  store->backup();
  ASSERT_EQ(log.errorCount(), 1u);
  const std::string& line = log.lines().back().text;
  EXPECT_NE(line.find("backup"), std::string::npos) << line;
  EXPECT_NE(line.find("the file can't be opened"), std::string::npos) << line;
  // "not an error" is SQLite's own text for a connection without an error. Finding it would mean
  // the message was asked for in the wrong place or too late.
  EXPECT_EQ(line.find("not an error"), std::string::npos) << line;
  EXPECT_EQ(bytesOf(bak()), backupBytes);
}

// ---- values written by other tools -----------------------------------------------

TEST_F(StoreFixture, IntegersBeyondThirtyTwoBitsAreReadSaturatedWithOneErrorLine) {
  // The column holds 64-bit integers, but getInt returns 32. Plainly cut to 32 bits, 1099511627776
  // (2 to the 40th) would read as 0 and 2147483648 as the lowest negative number; saturated, both
  // read as 2147483647.
  makeStore(kProgress, false);
  execOn(path(),
         "INSERT OR REPLACE INTO ints VALUES('Para', 1099511627776), ('Debt', -1099511627776), "
         "('Edge', 2147483648), ('Max', 2147483647), ('Min', -2147483648)");
  auto store = open();
  EXPECT_EQ(store->getInt("Para"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store->getInt("Debt"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->getInt("Edge"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store->getInt("Max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store->getInt("Min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->getInt("KilitliGorev"), 9);
  // Para, Debt and Edge are out of range, while Max and Min just fit and must not be counted. The
  // three share one line instead of logging one each.
  ASSERT_EQ(log.errorCount(), 1u);
  EXPECT_NE(log.lines().back().text.find("3 such values"), std::string::npos) << log.lines().back().text;
}

}  // namespace
}  // namespace fc::testing

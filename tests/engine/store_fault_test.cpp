// The store under injected faults, the way databases test themselves: every
// fault (a full disk, a short write, an I/O error on write, sync, read or
// truncate, a lock, a file that cannot be opened, shared memory that cannot
// grow) at every moment (opening, the first write, the middle of a burst, the
// garage's backup, a save point's checkpoint). Whatever happens, the store's
// promise holds:
//   - every write the store reported saved is on disk, read around the store,
//     while the fault is still on;
//   - once the fault is gone, the next save point saves everything, and after
//     a reopen every write is there; nothing is lost;
//   - no healthy file is moved aside, and the backup is either the one from
//     before or a sound copy of the store;
//   - whenever a change is unsaved, the player is told.
// And a power cut: whatever the disk kept of the unsynced writes, the store
// is sound and holds at least everything up to its last save point.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/fault_vfs.h"
#include "engine/store_fixture.h"

namespace fc::testing {
namespace {

namespace fs = std::filesystem;
using Op = FaultVfs::Op;
using Notice = ProgressStore::SaveNotice;

enum class Moment { Open, FirstWrite, MidBurst, Backup, Checkpoint };

const char* momentName(Moment m) {
  switch (m) {
    case Moment::Open: return "Open";
    case Moment::FirstWrite: return "FirstWrite";
    case Moment::MidBurst: return "MidBurst";
    case Moment::Backup: return "Backup";
    case Moment::Checkpoint: return "Checkpoint";
  }
  return "?";
}

struct FaultCase {
  const char* name;
  FaultVfs::Fault fault;
  // Moments at which the store does not use the faulty operation at all
  // (a connection locks its file and maps shared memory once, on opening).
  std::vector<Moment> unused = {};
  // The lock is another program's, which has the store open.
  bool anotherProgram = false;
};

const FaultCase kFaults[] = {
    {"DiskFull", {.op = Op::Write, .sticky = true, .code = SQLITE_FULL}},
    {"ShortWriteThenFull", {.op = Op::Write, .sticky = true, .code = SQLITE_FULL, .shortWrite = true}},
    {"OneWriteError", {.op = Op::Write, .code = SQLITE_IOERR_WRITE}},
    {"LogWriteErrors", {.op = Op::Write, .sticky = true, .code = SQLITE_IOERR_WRITE, .file = "-wal"}},
    // Play writes do not sync; the log's header does when the log starts over.
    {"SyncErrors", {.op = Op::Sync, .sticky = true, .code = SQLITE_IOERR_FSYNC}, {Moment::MidBurst}},
    {"ReadError", {.op = Op::Read, .code = SQLITE_IOERR_READ}, {Moment::FirstWrite, Moment::MidBurst}},
    {"TruncateErrors",
     {.op = Op::Truncate, .sticky = true, .code = SQLITE_IOERR_TRUNCATE},
     {Moment::Open, Moment::FirstWrite, Moment::MidBurst, Moment::Backup}},
    {"FileLocked",
     {.op = Op::Lock, .sticky = true, .code = SQLITE_BUSY},
     {Moment::FirstWrite, Moment::MidBurst, Moment::Checkpoint}},
    {"WriterLocked", {.op = Op::WriteLock, .sticky = true, .code = SQLITE_BUSY}, {}, true},
    {"CannotOpen",
     {.op = Op::Open, .sticky = true, .code = SQLITE_CANTOPEN},
     {Moment::FirstWrite, Moment::MidBurst, Moment::Checkpoint}},
    {"SharedMemoryFull",
     {.op = Op::ShmMap, .sticky = true, .code = SQLITE_IOERR_SHMSIZE},
     {Moment::FirstWrite, Moment::MidBurst, Moment::Backup, Moment::Checkpoint}},
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(Moment m, std::ostream* os) { *os << momentName(m); }

const Moment kMoments[] = {Moment::Open, Moment::FirstWrite, Moment::MidBurst, Moment::Backup, Moment::Checkpoint};

// Every fault at every moment it can strike.
std::vector<std::tuple<FaultCase, Moment>> everyFaultAtEveryMoment() {
  std::vector<std::tuple<FaultCase, Moment>> out;
  for (const FaultCase& f : kFaults)
    for (const Moment m : kMoments)
      if (std::find(f.unused.begin(), f.unused.end(), m) == f.unused.end()) out.emplace_back(f, m);
  return out;
}

// Another program's open connection to the store file.
class OtherReader {
 public:
  explicit OtherReader(const fs::path& file) {
    sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db_, "SELECT count(*) FROM ints", nullptr, nullptr, nullptr);
  }
  ~OtherReader() { sqlite3_close_v2(db_); }

 private:
  sqlite3* db_ = nullptr;
};

class StoreUnderFaults : public StoreFixture,
                         public ::testing::WithParamInterface<std::tuple<FaultCase, Moment>> {
 protected:
  FaultVfs vfs;
};

constexpr int kBurst = 60;
constexpr int kKeys = 15;

TEST_P(StoreUnderFaults, KeepsItsPromise) {
  const auto& [fault, moment] = GetParam();
  std::map<std::string, int32_t> start;
  for (int k = 0; k < kKeys; ++k) start[fmt::format("k{}", k)] = k;
  makeStore(start, true);
  const std::string backupBefore = bytesOf(bak());
  log.clear();

  // The values each key was given, in order; which of them the store reported saved.
  std::map<std::string, std::vector<int64_t>> history;
  for (const auto& [key, value] : start) history[key] = {value};
  std::map<std::string, size_t> confirmed;  // index into history
  for (const auto& [key, value] : start) confirmed[key] = 0;
  std::map<std::string, int64_t> atBackup;
  bool told = true;

  StoreOptions options{.vfs = FaultVfs::kName, .busyTimeoutMs = 20};
  std::unique_ptr<OtherReader> other;
  if (fault.anotherProgram) other = std::make_unique<OtherReader>(path());
  if (moment == Moment::Open) vfs.arm(fault.fault);
  auto store = open(options);
  SqliteStore& s = sqlite(*store);
  auto checkTold = [&] {
    const bool unsaved = s.unsavedChanges() > 0 || s.basis() == SqliteStore::Basis::Unknown;
    if (unsaved && store->saveNotice().kind != Notice::Kind::NotSaving) told = false;
  };
  checkTold();
  for (int i = 0; i < kBurst; ++i) {
    if ((moment == Moment::FirstWrite && i == 0) || (moment == Moment::MidBurst && i == 20)) vfs.arm(fault.fault);
    if (i == 30 && moment == Moment::Backup) {
      vfs.arm(fault.fault);
      for (const auto& [key, values] : history) atBackup[key] = values.back();
      store->backup();
    }
    if (i == 30 && moment == Moment::Checkpoint) {
      vfs.arm(fault.fault);
      store->checkpoint();
    }
    const std::string key = fmt::format("k{}", i % kKeys);
    store->setInt(key, 1000 + i);
    history[key].push_back(1000 + i);
    if (s.unsavedChanges() == 0 && s.basis() != SqliteStore::Basis::Unknown)
      for (const auto& [k, values] : history) confirmed[k] = values.size() - 1;
    checkTold();
  }
  EXPECT_TRUE(told) << "a change was unsaved without a notice";
  EXPECT_GT(vfs.fired(), 0) << "the fault never struck";

  // While the fault is on: what was reported saved is on disk.
  {
    const auto disk = intsOf(path());
    for (const auto& [key, index] : confirmed) {
      const auto& values = history[key];
      ASSERT_TRUE(disk.count(key)) << key;
      bool found = false;
      for (size_t j = index; j < values.size(); ++j) found = found || values[j] == disk.at(key);
      EXPECT_TRUE(found) << key << " = " << disk.at(key) << ": a write reported saved was lost";
    }
  }

  // The fault is gone: the next save point saves everything.
  const bool readable = s.basis() != SqliteStore::Basis::Unknown;
  vfs.disarm();
  store->checkpoint();
  if (readable) {
    EXPECT_EQ(s.unsavedChanges(), 0u);
    EXPECT_EQ(store->saveNotice().kind == Notice::Kind::NotSaving, false) << store->saveNotice().text;
  }
  store.reset();
  other.reset();

  EXPECT_TRUE(movedAside().empty()) << "a healthy store was moved aside";
  EXPECT_EQ(integrityOf(path()), "ok");
  const auto disk = intsOf(path());
  for (const auto& [key, values] : history)
    EXPECT_EQ(disk.at(key), readable ? values.back() : values.front()) << key;

  const std::string backupAfter = bytesOf(bak());
  if (backupAfter != backupBefore) {
    ASSERT_EQ(moment, Moment::Backup) << "the backup changed outside the garage's backup";
    EXPECT_EQ(integrityOf(bak()), "ok");
    EXPECT_EQ(intsOf(bak()), atBackup);
  }
  EXPECT_FALSE(fs::exists(bak().string() + ".partial"));
}

INSTANTIATE_TEST_SUITE_P(EveryFaultAtEveryMoment, StoreUnderFaults,
                         ::testing::ValuesIn(everyFaultAtEveryMoment()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "At" +
                                  momentName(std::get<1>(info.param));
                         });

// The faults that make writing fail must be seen to: each one, armed for the
// first write, leaves the change unsaved and tells the player in its words.
struct WordsCase {
  const char* name;
  FaultVfs::Fault fault;
  const char* notice;
};

class FaultWords : public StoreFixture, public ::testing::WithParamInterface<WordsCase> {
 protected:
  FaultVfs vfs;
};

TEST_P(FaultWords, TheNoticeNamesTheTroubleAndGoesWhenWritingWorks) {
  const WordsCase& c = GetParam();
  makeStore({{"Para", 5000}}, false);
  auto store = open(StoreOptions{.vfs = FaultVfs::kName, .busyTimeoutMs = 20});
  vfs.arm(c.fault);
  store->setInt("Para", 5250);
  EXPECT_GT(vfs.fired(), 0);
  EXPECT_EQ(sqlite(*store).unsavedChanges(), 1u);
  EXPECT_EQ(store->saveNotice().kind, Notice::Kind::NotSaving);
  EXPECT_EQ(store->saveNotice().text, c.notice);
  EXPECT_EQ(log.errorCount(), 1u);
  store->setInt("Para", 5500);  // the same trouble again is not told again
  EXPECT_EQ(log.errorCount(), 1u);
  vfs.disarm();
  store->setInt("SonenAtes", 1);  // writing works again: every change is saved
  EXPECT_EQ(sqlite(*store).unsavedChanges(), 0u);
  EXPECT_EQ(store->saveNotice().kind, Notice::Kind::None);
  EXPECT_EQ(intsOf(path()).at("Para"), 5500);
}

INSTANTIATE_TEST_SUITE_P(
    Troubles, FaultWords,
    ::testing::Values(
        WordsCase{"DiskFull", {.op = Op::Write, .sticky = true, .code = SQLITE_FULL},
                  "Progress can't be saved: disk full — it is kept until you quit"},
        WordsCase{"WriteError", {.op = Op::Write, .sticky = true, .code = SQLITE_IOERR_WRITE},
                  "Progress can't be saved: disk error — it is kept until you quit"},
        WordsCase{"Locked", {.op = Op::WriteLock, .sticky = true, .code = SQLITE_BUSY},
                  "Progress can't be saved: the file is in use by another program — it is kept until you quit"}),
    [](const auto& info) { return std::string(info.param.name); });

// Distinct troubles are each told; the log says what each one was.
TEST_F(StoreFixture, EachDistinctWriteFailureIsLogged) {
  FaultVfs vfs;
  makeStore({{"Para", 5000}}, false);
  auto store = open(StoreOptions{.vfs = FaultVfs::kName, .busyTimeoutMs = 20});
  vfs.arm({.op = Op::Write, .sticky = true, .code = SQLITE_FULL});
  store->setInt("Para", 1);
  vfs.arm({.op = Op::Write, .sticky = true, .code = SQLITE_IOERR_WRITE});
  store->setInt("Para", 2);
  vfs.arm({.op = Op::Write, .sticky = true, .code = SQLITE_FULL});
  store->setInt("Para", 3);
  ASSERT_EQ(log.errorCount(), 3u);
  EXPECT_NE(log.lines()[0].text.find("disk full"), std::string::npos);
  EXPECT_NE(log.lines()[1].text.find("disk error"), std::string::npos);
  EXPECT_EQ(store->saveNotice().text, "Progress can't be saved: disk full — it is kept until you quit");
}

// A disk that is full when the game starts: the store is read as it lies,
// nothing is moved, and the first save point after room is made saves.
TEST_F(StoreFixture, FullDiskAtStartReadsTheStoreAndSavesOnceThereIsRoom) {
  FaultVfs vfs;
  makeStore({{"Para", 48250}, {"KilitliGorev", 9}}, true);
  const std::string storeBytes = bytesOf(path());
  const std::string backupBytes = bytesOf(bak());
  vfs.arm({.op = Op::ShmMap, .sticky = true, .code = SQLITE_IOERR_SHMSIZE});
  auto store = open(StoreOptions{.vfs = FaultVfs::kName, .busyTimeoutMs = 20});
  EXPECT_EQ(store->getInt("Para"), 48250);
  EXPECT_EQ(store->saveNotice().text, "Progress can't be saved: disk full — it is kept until you quit");
  store->setInt("Para", 48500);
  store->backup();
  store->checkpoint();  // still full
  EXPECT_EQ(bytesOf(path()), storeBytes);
  EXPECT_EQ(bytesOf(bak()), backupBytes);
  EXPECT_TRUE(movedAside().empty());
  vfs.disarm();
  store->checkpoint();
  EXPECT_EQ(store->saveNotice().kind, Notice::Kind::None);
  store.reset();
  EXPECT_EQ(intsOf(path()).at("Para"), 48500);
  EXPECT_EQ(intsOf(path()).at("KilitliGorev"), 9);
}

// A new store on a full disk: play from memory, and everything is written
// into the file at the first save point that can.
TEST_F(StoreFixture, NewStoreOnAFullDiskIsWrittenAtTheFirstSavePointThatCan) {
  FaultVfs vfs;
  vfs.arm({.op = Op::Write, .sticky = true, .code = SQLITE_FULL});
  auto store = open(StoreOptions{.vfs = FaultVfs::kName, .busyTimeoutMs = 20});
  store->setInt("ilkkit", 1);
  store->setInt("Para", 5000);
  store->setString("plaka", "FC 112");
  EXPECT_EQ(store->saveNotice().kind, Notice::Kind::NotSaving);
  store->checkpoint();
  EXPECT_EQ(sqlite(*store).unsavedChanges(), 3u);
  vfs.disarm();
  store->checkpoint();
  EXPECT_EQ(sqlite(*store).unsavedChanges(), 0u);
  store.reset();
  log.clear();
  auto reopened = open();
  EXPECT_EQ(reopened->getInt("Para"), 5000);
  EXPECT_EQ(reopened->getString("plaka"), "FC 112");
  EXPECT_EQ(log.errorCount(), 0u);
}

// ---- power cuts ---------------------------------------------------------------

struct PowerCutCase {
  const char* name;
  double keepOdds;  // the chance that the disk kept each unsynced write
};

class PowerCut : public StoreFixture, public ::testing::WithParamInterface<PowerCutCase> {};

TEST_P(PowerCut, LeavesASoundStoreWithEverythingUpToTheLastSavePoint) {
  constexpr int kRounds = 12;
  std::mt19937 random(20240611);
  for (int round = 0; round < kRounds; ++round) {
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    makeStore({{"k0", 0}}, true);
    const int cutAt = std::uniform_int_distribution<int>(1, 120)(random);
    const uint32_t seed = random();
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // The child plays and loses power; it reports each save point it passed
    // as the number of writes made before it.
    const int status = inChild(
        [&] {
          close(pipeFds[0]);
          FaultVfs vfs;
          vfs.recordUnsynced(true);
          Log childLog;
          auto store = openProgressStore(StoreOptions{.path = path(), .vfs = FaultVfs::kName}, childLog);
          for (int32_t i = 1; i <= 200; ++i) {
            if (i == cutAt) {
              vfs.powerCut(GetParam().keepOdds, seed);
              _exit(0);  // no close, no checkpoint: the power is gone
            }
            store->setInt(fmt::format("k{}", i % 40), i);
            if (i % 25 == 0) {
              store->checkpoint();
              if (write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
            }
            if (i % 50 == 0) store->backup();
          }
          return 3;
        },
        false);
    close(pipeFds[1]);
    int32_t durable = 0, v = 0;
    while (read(pipeFds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) durable = v;
    close(pipeFds[0]);
    ASSERT_EQ(status, 0) << "round " << round;

    ASSERT_EQ(integrityOf(path()), "ok") << "round " << round << ", cut at " << cutAt;
    if (fs::exists(bak())) {
      EXPECT_EQ(integrityOf(bak()), "ok");
    }
    const auto disk = intsOf(path());
    // Key k holds the last i < the cut with i % 40 == k; at least the one of the last save point.
    for (int k = 0; k < 40; ++k) {
      int32_t atSavePoint = 0, last = 0;
      for (int32_t i = 1; i < cutAt; ++i)
        if (i % 40 == k) {
          last = i;
          if (i <= durable) atSavePoint = i;
        }
      const std::string key = fmt::format("k{}", k);
      if (atSavePoint == 0 && !disk.count(key)) continue;
      ASSERT_TRUE(disk.count(key)) << key << ", round " << round;
      EXPECT_GE(disk.at(key), atSavePoint) << key << ": lost what the save point at " << durable << " held";
      EXPECT_LE(disk.at(key), last) << key;
      EXPECT_EQ(disk.at(key) % 40, k) << key;
    }
    EXPECT_TRUE(movedAside().empty());
    // And the game opens it as a healthy store.
    log.clear();
    open();
    EXPECT_EQ(log.errorCount(), 0u) << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(DiskKeeps, PowerCut,
                         ::testing::Values(PowerCutCase{"NothingUnsynced", 0.0}, PowerCutCase{"HalfOfIt", 0.5},
                                           PowerCutCase{"MostOfIt", 0.9}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fc::testing

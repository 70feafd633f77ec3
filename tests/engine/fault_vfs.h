#pragma once
// A fault-injecting SQLite VFS for the progress store's tests: a shim over
// SQLite's default VFS that can fail the Nth open, read, write, sync, lock or
// truncate of chosen files with a chosen result code (once, or from then on,
// like a disk that stays full), and that can cut the power: every write not
// yet synced is lost, or a random part of them, as a disk may keep some.
//
// One instance at a time; it registers itself under kName while it lives.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct sqlite3_file;

namespace fc::testing {

class FaultVfs {
 public:
  static constexpr const char* kName = "fc-fault";

  enum class Op { Open, Read, Write, Sync, Lock, WriteLock, ShmMap, Truncate };

  struct Fault {
    Op op = Op::Write;
    int nth = 1;            // the nth call (counted from arming) fails...
    bool sticky = false;    // ...and, when sticky, every one after it
    int code = 0;           // the result code returned (SQLITE_FULL, SQLITE_IOERR_WRITE, ...)
    std::string file = {};  // only files whose name ends so ("" any, "-wal", ".bak.partial")
    bool shortWrite = false;  // a failing write puts half of its bytes down first
  };

  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  void arm(const Fault& fault);
  void disarm();
  bool armed() const { return armed_; }
  // Calls of the armed operation seen since arming, and how many failed.
  int calls() const { return calls_; }
  int fired() const { return fired_; }

  // Keeps what every write and truncate since the file's last sync changed,
  // so that powerCut() can take it back.
  void recordUnsynced(bool on) { record_ = on; }
  // Takes back the unsynced changes of every file: all of them, or (keepOdds
  // > 0) each kept with that chance, seeded. Files stay as a power cut would
  // leave them; the connections using them must not be used afterwards.
  void powerCut(double keepOdds = 0.0, uint32_t seed = 1);
  // Bytes written and not yet synced, over all files.
  size_t unsyncedBytes() const;

  // For the shim's callbacks: the result code for this call (SQLITE_OK: go on).
  int check(Op op, const char* fileName);
  bool shortWrites() const { return fault_.shortWrite; }
  void noteWrite(const char* fileName, sqlite3_file* real, const void* data, int amount, int64_t offset);
  void noteTruncate(const char* fileName, sqlite3_file* real, int64_t size);
  void noteSync(const char* fileName);

 private:
  struct Change {
    int64_t offset = 0;
    std::string before;  // the bytes the change replaced (shorter at the end of the file)
    std::string after;
    int64_t sizeBefore = 0;
    bool truncate = false;
    int64_t truncateTo = 0;
  };

  void* vfs_ = nullptr;  // the registered sqlite3_vfs
  Fault fault_;
  bool armed_ = false;
  int calls_ = 0;
  int fired_ = 0;
  bool record_ = false;
  std::map<std::string, std::vector<Change>> unsynced_;
};

}  // namespace fc::testing

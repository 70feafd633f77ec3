#pragma once
// The progress store kept in an SQLite database on the device.
//
// Reads come from an in-memory copy; every write goes to memory first and is
// then committed to the file on its own, so nothing written is lost when the
// game is killed. The write-ahead log is only folded back into the database at
// save points (scene loads and quit), never in the middle of play.
//
// When the file cannot be written (a full disk, a lock, a read-only file) the
// change stays in memory as unsaved, the player is told once per distinct
// trouble, and every unsaved change is written in one transaction as soon as a
// write succeeds again: at the next write, or at the next save point, which
// also opens the file again when it has to. docs/progress-store.md lists the
// promises and the tests that hold them.
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "engine/sqlite_connection.h"
#include "platform/log.h"
#include "platform/progress_store.h"

struct sqlite3_stmt;

namespace fc {

class SqliteStore final : public ProgressStore {
 public:
  struct Settings {
    std::filesystem::path path;
    // The SQLite VFS to go through; empty for SQLite's default.
    std::string vfs;
    // How long a lock held by another program is waited for when opening and
    // at save points...
    int busyTimeoutMs = 3000;
    // ...and during play, where a wait stalls the frame.
    int playBusyTimeoutMs = 100;
  };

  // Where this run's values came from, which decides what may be written back.
  enum class Basis {
    File,     // loaded from the file: the changes made since are written into it
    Nothing,  // the file held nothing or is still to be made: all of memory goes into it
    Unknown,  // the file could not be read: it is not written at all in this run
  };

  // How the store begins; made by the start-up (store_opening.h).
  struct Start {
    SqliteConnection connection;  // open or closed
    StoreValues values;
    Basis basis = Basis::Nothing;
    // Opened healthy and holding progress: only then may the garage's backup
    // replace the one beside it.
    bool backupAllowed = false;
    // Every value still has to be written (recovered into memory only).
    bool allUnsaved = false;
    // Why the file cannot be written (or, for Basis::Unknown, read) right now;
    // 0 when it can. `troubleWords` for the player, `troubleDetail` for the log.
    int troubleCode = 0;
    std::string troubleWords;
    std::string troubleDetail;
    // Shown once in the window: how the values were recovered.
    std::string recoveredNotice;
  };

  SqliteStore(Settings settings, Log& log, Start start);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int32_t getInt(std::string_view key) const override;
  void setInt(std::string_view key, int32_t value) override;
  std::string getString(std::string_view key) const override;
  void setString(std::string_view key, std::string_view value) override;
  // A save point: unsaved changes are written (the file opened again when it
  // was not writable), then the write-ahead log is folded into the database.
  void checkpoint() override;
  // Replaces the backup beside the store, only from a store that was opened
  // healthy with progress and has nothing unsaved.
  void backup() override;
  Entries entries() const override;
  const SaveNotice& saveNotice() const override { return notice_; }

  const std::filesystem::path& path() const { return settings_.path; }
  std::filesystem::path backupPath() const { return backupPathFor(settings_.path); }
  static std::filesystem::path backupPathFor(const std::filesystem::path& store);

  // Changes kept in memory only, waiting to be written.
  size_t unsavedChanges() const { return unsavedInts_.size() + unsavedStrings_.size(); }
  Basis basis() const { return basis_; }
  bool backupAllowed() const { return backupAllowed_; }
  // Whether there is a connection that can write right now.
  bool writable() const { return db_.isOpen() && !db_.readOnly(); }

 private:
  void save(bool text, const std::string& key);
  int put(bool text, const std::string& key);
  bool writeUnsaved();
  bool reconnect();
  void resume();
  bool prepare();
  void dropStatements();
  void keepUnsaved(bool text, const std::string& key);
  void markAllUnsaved();
  void reportFailure(int code, const std::string& detail);
  void reportSaved();
  void setNotice(SaveNotice::Kind kind, std::string text);
  void tell(const std::string& message, bool error);

  Settings settings_;
  Log& log_;
  SqliteConnection db_;
  sqlite3_stmt* putInt_ = nullptr;
  sqlite3_stmt* putString_ = nullptr;
  StoreValues values_;
  Basis basis_;
  bool backupAllowed_;
  std::set<std::string, std::less<>> unsavedInts_, unsavedStrings_;
  int failureCode_ = 0;     // the trouble writing is in now (0: none)
  std::string failureWords_;
  int checkpointCode_ = 0;  // the last checkpoint failure logged
  SaveNotice notice_;
};

}  // namespace fc

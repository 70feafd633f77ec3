/*
 * Keeps progress values in memory and writes changes through to an SQLite file; reads are answered
 * from memory alone. A set updates values_, then save commits that one key, or notes it as unsaved
 * and tries all unsaved keys in one transaction. checkpoint first lets resume reconnect and write
 * what is left, then folds the log into the file. basis_ says how this run's values relate to the
 * file, and while it is Unknown nothing is written. A non-zero failureCode_ marks lasting trouble
 * and holds back single writes, checkpoints and backups.
 */
#include "engine/sqlite_store.h"

#include "platform/file_sync.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <limits>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/sqlite_outcome.h"
#include "engine/store_file_check.h"

namespace fc {
namespace {

namespace fs = std::filesystem;

// Inserts or overwrites, so writing a key again after a failed attempt needs no check for an
// existing row.
constexpr const char* kPutInt =
    "INSERT INTO ints(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kPutString =
    "INSERT INTO strings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// Makes a rename inside `folder` survive a power cut.
void syncFolder(const fs::path& folder) {
  // A store named without a folder has an empty parent path, which stands for the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string changes(size_t n) { return n == 1 ? "1 change" : fmt::format("{} changes", n); }

}  // namespace

SqliteStore::SqliteStore(Settings settings, Log& log, Start start)
    : settings_(std::move(settings)),
      log_(log),
      db_(std::move(start.connection)),
      values_(std::move(start.values)),
      basis_(start.basis),
      backupAllowed_(start.backupAllowed) {
  if (values_.saturated > 0)
    log_.error(fmt::format("Progress store {}: \"{}\" holds a number beyond the 32-bit range ({} such value{}); "
                           "read as the nearest 32-bit number.",
                           path().string(), values_.firstSaturatedKey, values_.saturated,
                           values_.saturated == 1 ? "" : "s"));
  // Marks are set before any trouble is reported, so values that exist only in memory are already
  // queued for the next save point.
  if (start.allUnsaved) markAllUnsaved();
  if (db_.isOpen()) {
    db_.setBusyTimeout(settings_.playBusyTimeoutMs);
    // A connection that can't be prepared is treated like trouble found at start-up: its code and
    // message go into `start` and are reported at the end of the constructor.
    if (!db_.readOnly() && !prepare()) {
      start.troubleCode = db_.code();
      start.troubleDetail = db_.message();
      db_.close();
    }
  }
  if (!start.recoveredNotice.empty()) setNotice(SaveNotice::Kind::Recovered, std::move(start.recoveredNotice));
  // The failure is set directly instead of through reportFailure, whose text promises a later
  // save. With an unknown basis there will be none, because save and resume both stop early.
  if (basis_ == Basis::Unknown) {
    failureCode_ = start.troubleCode ? start.troubleCode : SQLITE_CANTOPEN;
    failureWords_ = start.troubleWords.empty() ? troubleWords(failureCode_) : start.troubleWords;
    const std::string why = start.troubleDetail.empty() || start.troubleDetail == failureWords_
                                ? failureWords_
                                : fmt::format("{}: {}", failureWords_, start.troubleDetail);
    tell(fmt::format("Saved progress {} can't be read ({}); it is left as it is and this game's progress is not "
                     "saved.",
                     path().string(), why),
         true);
    // Replaces a recovery notice set just above; there is one notice at a time and the latest
    // wins.
    setNotice(SaveNotice::Kind::NotSaving, fmt::format("Saved progress can't be read: {} — this game is not saved",
                                                       failureWords_));
  } else if (start.troubleCode != 0) {
    reportFailure(start.troubleCode, start.troubleDetail);
  }
}

// Makes no last attempt to write; what is still unsaved here is lost and reported. The statements
// are finalised in the body because db_ closes only after it.
SqliteStore::~SqliteStore() {
  if (const size_t n = unsavedChanges(); n > 0)
    tell(fmt::format("{} to the progress could not be saved in {} ({}).", changes(n), path().string(),
                     failureWords_.empty() ? "unknown trouble" : failureWords_),
         true);
  dropStatements();
}

// ---- reading and writing ---------------------------------------------------

int32_t SqliteStore::getInt(std::string_view key) const {
  // A key that was never set reads as 0, the same as a stored 0.
  auto it = values_.ints.find(key);
  return it == values_.ints.end() ? 0 : it->second;
}

std::string SqliteStore::getString(std::string_view key) const {
  auto it = values_.strings.find(key);
  return it == values_.strings.end() ? std::string() : it->second;
}

ProgressStore::Entries SqliteStore::entries() const {
  Entries out;
  out.ints.insert(values_.ints.begin(), values_.ints.end());
  out.strings.insert(values_.strings.begin(), values_.strings.end());
  return out;
}

void SqliteStore::setInt(std::string_view key, int32_t value) {
  // Memory first: play goes on from it even when the file cannot be written.
  auto it = values_.ints.find(key);
  if (it != values_.ints.end()) it->second = value;
  else it = values_.ints.emplace(std::string(key), value).first;
  // Passes the map's own key, not the caller's view, because put binds it without a copy and it
  // must stay alive through the step.
  save(false, it->first);
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
  auto it = values_.strings.find(key);
  if (it != values_.strings.end()) it->second.assign(value);
  else it = values_.strings.emplace(std::string(key), std::string(value)).first;
  save(true, it->first);
}

// Writes one changed key, already updated in memory, or keeps it for later. The single write is
// used only when nothing older is waiting; otherwise the key joins the others, so that they reach
// the file together.
void SqliteStore::save(bool text, const std::string& key) {
  if (failureCode_ == 0 && unsavedChanges() == 0 && writable()) {
    // The usual case: one statement, committed on its own.
    const int rc = put(text, key);
    if (rc == SQLITE_DONE) {
      filesWritten();
      return;
    }
    // Noted before the failure is reported, so the value goes out with the next batch.
    keepUnsaved(text, key);
    reportFailure(rc, rc == SQLITE_TOOBIG ? "the text is too long" : sqlite3_errmsg(db_.handle()));
    return;
  }
  keepUnsaved(text, key);
  if (basis_ == Basis::Unknown || !writable()) return;  // tried again at the next save point
  // Trouble is on: try everything unsaved again. A lock is not waited for here.
  if (isLock(failureCode_)) db_.setBusyTimeout(0);
  // With the lock wait at zero, a set during play fails at once instead of stalling on each change
  // while another program holds the file. The normal wait returns whatever the outcome.
  writeUnsaved();
  db_.setBusyTimeout(settings_.playBusyTimeoutMs);
}

// Runs the bound write of one key from memory; SQLite's result code.
int SqliteStore::put(bool text, const std::string& key) {
  sqlite3_stmt* st = text ? putString_ : putInt_;
  sqlite3_reset(st);
  // Bound without copying: key and value stay untouched in this object's containers until the step
  // is done.
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (text) {
    const std::string& value = values_.strings.find(key)->second;
    // The length is passed to SQLite as an int, so a longer text would be cut or turn negative.
    if (value.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return SQLITE_TOOBIG;
    // Non-null even when empty: an empty text is stored as an empty text.
    sqlite3_bind_text(st, 2, value.empty() ? "" : value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  } else {
    sqlite3_bind_int(st, 2, values_.ints.find(key)->second);
  }
  const int rc = sqlite3_step(st);
  // Read before the reset, so that the code still belongs to this step.
  const int code = rc == SQLITE_DONE ? rc : sqlite3_extended_errcode(db_.handle());
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);  // the bound key and value are not ours to keep
  return code;
}

// Every unsaved change in one transaction: all of them are saved, or none.
bool SqliteStore::writeUnsaved() {
  auto abort = [&](int code, std::string detail) {
    // Autocommit is off only inside a transaction. A failed BEGIN never started one, and SQLite
    // ends some transactions itself on errors such as a full disk. `detail` is an own copy, since
    // ROLLBACK may change the connection's message.
    if (sqlite3_get_autocommit(db_.handle()) == 0) sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    reportFailure(code, detail);
    return false;
  };
  // IMMEDIATE takes the write lock now, so another writer shows up here and not halfway through
  // the keys.
  if (!db_.exec("BEGIN IMMEDIATE")) return abort(db_.code(), db_.message());
  // Only keys are queued and put takes the value from memory, so a key changed five times is
  // written once, with its latest value.
  for (const std::string& key : unsavedInts_)
    if (const int rc = put(false, key); rc != SQLITE_DONE) return abort(rc, sqlite3_errmsg(db_.handle()));
  for (const std::string& key : unsavedStrings_)
    if (const int rc = put(true, key); rc != SQLITE_DONE)
      return abort(rc, rc == SQLITE_TOOBIG ? "the text is too long" : sqlite3_errmsg(db_.handle()));
  if (!db_.exec("COMMIT")) return abort(db_.code(), db_.message());
  // Cleared only after the commit; any earlier failure leaves both sets whole for the next
  // attempt.
  unsavedInts_.clear();
  unsavedStrings_.clear();
  // The file now holds this run's values, so a later reconnect may write to it without asking
  // whose they are.
  basis_ = Basis::File;
  filesWritten();
  reportSaved();
  return true;
}

void SqliteStore::keepUnsaved(bool text, const std::string& key) {
  auto& set = text ? unsavedStrings_ : unsavedInts_;
  if (set.find(key) == set.end()) set.emplace(key);
}

void SqliteStore::markAllUnsaved() {
  for (const auto& [key, value] : values_.ints) unsavedInts_.insert(key);
  for (const auto& [key, value] : values_.strings) unsavedStrings_.insert(key);
}

// Both statements are made or neither: if the second fails, the first is dropped too. The error is
// recorded before that clean-up.
bool SqliteStore::prepare() {
  dropStatements();
  if (sqlite3_prepare_v3(db_.handle(), kPutInt, -1, SQLITE_PREPARE_PERSISTENT, &putInt_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db_.handle(), kPutString, -1, SQLITE_PREPARE_PERSISTENT, &putString_, nullptr) != SQLITE_OK) {
    db_.fail(sqlite3_extended_errcode(db_.handle()));
    dropStatements();
    return false;
  }
  return true;
}

// Has to run before the connection is closed or replaced, as the statements belong to it.
// Finalising null does nothing, so repeated calls are harmless.
void SqliteStore::dropStatements() {
  sqlite3_finalize(putInt_);
  sqlite3_finalize(putString_);
  putInt_ = putString_ = nullptr;
}

// ---- save points -----------------------------------------------------------

void SqliteStore::checkpoint() {
  // Comes first so that waiting changes are in the log before it is folded into the file.
  resume();
  if (!writable() || failureCode_ != 0) return;
  // configure turns automatic checkpoints off, so the log is folded in and cut to zero length
  // here.
  const int rc = sqlite3_wal_checkpoint_v2(db_.handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  // Busy (another reader) or read-only: the log is simply folded in next time.
  // A failed checkpoint loses nothing: the log keeps every write.
  if (rc == SQLITE_OK || isLock(rc) || (rc & 0xff) == SQLITE_READONLY) {
    checkpointCode_ = 0;
    return;
  }
  const int code = sqlite3_extended_errcode(db_.handle());
  // The same failure is logged once until a checkpoint succeeds, is busy or finds the file
  // read-only, which resets the memory.
  if (code == checkpointCode_) return;
  checkpointCode_ = code;
  log_.error(fmt::format("Progress store {}: checkpoint failed ({}); the write-ahead log keeps every write.",
                         path().string(), sqlite3_errmsg(db_.handle())));
}

// Tries to get unsaved changes into the file, reopening it if needed. With nothing unsaved it
// returns at once, even when the connection is not writable.
void SqliteStore::resume() {
  if (basis_ == Basis::Unknown || unsavedChanges() == 0) return;
  if (!writable() && !reconnect()) return;
  // A save point may wait for a lock longer than a frame would.
  db_.setBusyTimeout(settings_.busyTimeoutMs);
  writeUnsaved();
  db_.setBusyTimeout(settings_.playBusyTimeoutMs);
}

// Opens the file again for writing, making it when this run's values are the
// only ones there are. Never writes over progress this run did not read.
bool SqliteStore::reconnect() {
  const StoreFileCheck check = checkStoreFile(path());
  if (check.kind == StoreFileCheck::Kind::NotAFile || check.kind == StoreFileCheck::Kind::Unreadable) {
    reportFailure(SQLITE_CANTOPEN, check.why);
    return false;
  }
  const bool gone = check.kind == StoreFileCheck::Kind::Missing || check.kind == StoreFileCheck::Kind::Empty;
  if (basis_ == Basis::File && gone) {
    // The file went away under the game: memory is all there is now.
    basis_ = Basis::Nothing;
    // A new file starts empty, so the changed keys alone would not do: with 40 values and 3
    // unsaved changes, all 40 must be written.
    markAllUnsaved();
  }
  SqliteConnection next;
  // Create only when the file has no progress of this run. In Write mode a file that vanishes
  // after the check makes the open fail instead of leaving a new empty one.
  const auto mode = basis_ == Basis::Nothing ? SqliteConnection::Mode::Create : SqliteConnection::Mode::Write;
  // Everything is tried on a local connection. Each early return closes it and leaves db_ as it
  // was.
  if (!next.open(path(), settings_.vfs, mode, settings_.busyTimeoutMs) || !next.configure()) {
    reportFailure(next.code(), next.message());
    return false;
  }
  // SQLite may open a write-protected file read-only although writing was asked for, so a
  // successful open proves nothing.
  if (next.readOnly()) {
    reportFailure(SQLITE_READONLY, "opened read-only");
    return false;
  }
  const int tables = next.tableCount();
  // A file this run already relied on is checked for damage before anything more is written to it.
  if (tables < 0 || (basis_ == Basis::File && !next.integrityCheck())) {
    reportFailure(next.code(), next.message());
    return false;
  }
  // Tables where none were expected may hold someone's progress, so they are read first. Empty
  // tables are no obstacle and are used as they are.
  if (basis_ == Basis::Nothing && tables > 0) {
    StoreValues there;
    if (!next.load(there)) {
      reportFailure(next.code(), next.message());
      return false;
    }
    if (there.size() > 0) {
      // Another copy of the game saved there meanwhile: its progress is kept.
      basis_ = Basis::Unknown;
      failureCode_ = SQLITE_CANTOPEN;
      failureWords_ = "another copy of the game saved there";
      tell(fmt::format("Saved progress {} was made by another copy of the game meanwhile; it is left as it is and "
                       "this game's progress is not saved.",
                       path().string()),
           true);
      setNotice(SaveNotice::Kind::NotSaving, "Progress can't be saved: another copy of the game saved there — it is "
                                             "kept until you quit");
      return false;
    }
  }
  // Also covers a file with just one of the tables; the existing one is kept.
  if (tables < 2 && !next.createTables()) {
    reportFailure(next.code(), next.message());
    return false;
  }
  // The old statements must go before the assignment closes the connection they were made on;
  // prepare then makes new ones for the new connection.
  dropStatements();
  db_ = std::move(next);
  db_.setBusyTimeout(settings_.playBusyTimeoutMs);
  if (!prepare()) {
    reportFailure(db_.code(), db_.message());
    db_.close();
    return false;
  }
  return true;
}

// ---- telling the player ------------------------------------------------------

void SqliteStore::reportFailure(int code, const std::string& detail) {
  // Zero in failureCode_ means no trouble, so a failure that arrives with a success code is stored
  // as a general error.
  if (code == SQLITE_OK || code == SQLITE_DONE) code = SQLITE_ERROR;
  // Each distinct trouble is told once; the same one again is not.
  if (code == failureCode_) return;
  // Only the latest code is remembered: disk full, then locked, then disk full again makes three
  // messages.
  failureCode_ = code;
  failureWords_ = troubleWords(code);
  const std::string why = detail.empty() || detail == failureWords_ ? failureWords_
                                                                     : fmt::format("{} ({})", failureWords_, detail);
  tell(fmt::format("Progress store {} can't be written: {}; changes are kept in memory and saved as soon as "
                   "writing works again.",
                   path().string(), why),
       true);
  setNotice(SaveNotice::Kind::NotSaving,
            fmt::format("Progress can't be saved: {} — it is kept until you quit", failureWords_));
}

// Silent unless trouble was on, so ordinary batches neither log nor change the notice.
void SqliteStore::reportSaved() {
  if (failureCode_ == 0) return;
  failureCode_ = 0;
  failureWords_.clear();
  tell(fmt::format("Progress store {}: saving works again; every change is saved.", path().string()), false);
  setNotice(SaveNotice::Kind::None, {});
}

void SqliteStore::setNotice(SaveNotice::Kind kind, std::string text) {
  notice_.kind = kind;
  notice_.text = std::move(text);
  // Goes up even when the text is the same, so a new notice can be told from the previous one.
  ++notice_.revision;
}

void SqliteStore::tell(const std::string& message, bool error) {
  std::fprintf(stderr, "firecrew: %s\n", message.c_str());
  if (error) log_.error(message);
  else log_.debug(message);
}

// ---- backup ------------------------------------------------------------------

fs::path SqliteStore::backupPathFor(const fs::path& store) { return store.string() + ".bak"; }

void SqliteStore::backup() {
  // Only a store known good replaces the backup: never one recovered or made
  // afresh in this run, nor one with changes it could not save.
  if (!backupAllowed_ || !writable() || failureCode_ != 0 || unsavedChanges() > 0) {
    log_.debug(fmt::format("Progress store {}: the backup is kept as it is ({}).", path().string(),
                           !backupAllowed_ ? "the store was not opened healthy with progress in this run"
                                           : "progress cannot be saved right now"));
    return;
  }
  // Written beside the backup first and renamed over it, so that a kill in the
  // middle leaves the previous backup whole.
  const fs::path target = backupPath();
  const fs::path partial = target.string() + ".partial";
  std::error_code ec;
  // Clears what an interrupted backup left behind. A missing file is no error for remove, and `ec`
  // is not looked at.
  fs::remove(partial, ec);
  fs::remove(partial.string() + "-journal", ec);
  std::string why;
  {
    // The inner block closes the copy before it is renamed below.
    SqliteConnection dst;
    if (!dst.open(partial, settings_.vfs, SqliteConnection::Mode::Create, settings_.busyTimeoutMs)) {
      why = fmt::format("{} ({})", troubleWords(dst.code()), dst.message());
    } else if (sqlite3_backup* b = sqlite3_backup_init(dst.handle(), "main", db_.handle(), "main"); !b) {
      why = fmt::format("{} ({})", troubleWords(sqlite3_extended_errcode(dst.handle())), sqlite3_errmsg(dst.handle()));
    } else {
      // -1 copies all pages in one call. The source is read through the open connection, so
      // commits still in the write-ahead log are included.
      const int step = sqlite3_backup_step(b, -1);
      // The step's own result says what went wrong, not the destination's last message.
      const int finish = sqlite3_backup_finish(b);
      // A good copy ends with step SQLITE_DONE and finish SQLITE_OK, so `rc` is finish's result. A
      // step that stops with SQLITE_BUSY is reported as busy whatever finish returns.
      const int rc = step != SQLITE_DONE ? step : finish;
      if (rc != SQLITE_DONE && rc != SQLITE_OK) why = fmt::format("{} ({})", troubleWords(rc), sqlite3_errstr(rc));
    }
  }
  if (why.empty()) {
    // Both names are in the same folder, so the rename swaps the whole file in at once; syncing
    // the folder then makes the new name last.
    fs::rename(partial, target, ec);
    if (ec) why = ec.message();
    else syncFolder(target.parent_path());
  }
  if (!why.empty()) {
    // `ec` is reused here; the reason is already held in `why`. The old backup was not touched, as
    // only the partial copy was written.
    fs::remove(partial, ec);
    fs::remove(partial.string() + "-journal", ec);
    log_.error(fmt::format("Progress store backup {} failed: {}; the previous backup is kept.", target.string(), why));
  }
}

}  // namespace fc

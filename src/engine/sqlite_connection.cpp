/*
 * Opens a database file, sets its journal mode, checks it and reads its two value tables into
 * memory. A successful open has to come before the calls that run SQL, since they work on its
 * handle. Failures pass their extended code and message into code_ and message_; a later success
 * doesn't clear these, but the next open does. The object owns the handle, and moving it hands the
 * handle over.
 */
#include "engine/sqlite_connection.h"

#include <sqlite3.h>

#include <limits>
#include <utility>

#include <fmt/format.h>

namespace fc {
namespace {

// Integers and texts live in separate tables, like the two halves of the
// store's interface: a key may hold an integer and a text independently.
constexpr const char* kCreateTables =
    "CREATE TABLE IF NOT EXISTS ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS strings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;";

// A file: URI for `path`, with the characters URIs give a meaning escaped.
std::string fileUri(const std::filesystem::path& path, std::string_view query) {
  std::string uri = "file:";
  for (const unsigned char c : path.string()) {
    // '%' itself must be escaped, or a name that holds "%23" would be read back as '#'. A file
    // "a#1.db" becomes "a%231.db". The unsigned byte keeps UTF-8 bytes at two hex digits.
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) uri += fmt::format("%{:02X}", c);
    else uri += static_cast<char>(c);
  }
  uri += '?';
  uri += query;
  return uri;
}

}  // namespace

SqliteConnection::~SqliteConnection() { close(); }

// The source is left with a null handle, so its destructor closes nothing.
SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), code_(other.code_), message_(std::move(other.message_)) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
  if (this != &other) {
    // The handle held so far has to be closed before it is overwritten, or it would leak.
    close();
    db_ = std::exchange(other.db_, nullptr);
    code_ = other.code_;
    message_ = std::move(other.message_);
  }
  return *this;
}

// May be called repeatedly. It leaves code_ and message_ alone, which lets a failed open close its
// handle and still report why.
void SqliteConnection::close() {
  // close_v2 so that a statement someone forgot cannot keep the file open for ever.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// The handle's message is used only while its latest error is still this code; otherwise it would
// describe another call, so the general text for the code is taken. The result is false so that
// callers can write "return fail(...)".
bool SqliteConnection::fail(int rc) {
  code_ = rc;
  if (db_ && sqlite3_extended_errcode(db_) == rc) message_ = sqlite3_errmsg(db_);
  else message_ = sqlite3_errstr(rc);
  return false;
}

// Drops the previous connection and failure first. With NOMUTEX, SQLite doesn't serialise calls,
// so two threads must not use the connection at the same time.
bool SqliteConnection::open(const std::filesystem::path& path, const std::string& vfs, Mode mode, int busyMs) {
  close();
  code_ = SQLITE_OK;
  message_.clear();
  int flags = SQLITE_OPEN_NOMUTEX;
  std::string name = path.string();
  switch (mode) {
    case Mode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    case Mode::Write: flags |= SQLITE_OPEN_READWRITE; break;
    case Mode::Read: flags |= SQLITE_OPEN_READONLY; break;
    case Mode::Snapshot:
      flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
      // The query part has an effect only together with SQLITE_OPEN_URI; without that flag the
      // whole text would be taken as a file name.
      name = fileUri(path, "immutable=1");
      break;
  }
  const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, vfs.empty() ? nullptr : vfs.c_str());
  if (rc != SQLITE_OK) {
    // The handle carries the message; it is closed right after.
    code_ = db_ ? sqlite3_extended_errcode(db_) : rc;
    // Copied before close, because the text belongs to the handle.
    message_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    close();
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busyMs);
  return true;
}

// A closed connection counts as read-only, so callers needn't check for it separately.
bool SqliteConnection::readOnly() const { return !db_ || sqlite3_db_readonly(db_, "main") == 1; }

void SqliteConnection::setBusyTimeout(int ms) {
  if (db_) sqlite3_busy_timeout(db_, ms);
}

// SQLite's own copy of the error text is freed unused; fail reads the message from the handle.
bool SqliteConnection::exec(const char* sql) {
  char* text = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &text);
  sqlite3_free(text);
  return rc == SQLITE_OK || fail(sqlite3_extended_errcode(db_));
}

// Hands back the first column of the first row and ignores further rows. Without a row the call
// succeeds and leaves `out` as it was.
bool SqliteConnection::queryText(const char* sql, std::string& out) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) return fail(sqlite3_extended_errcode(db_));
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    out.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
  }
  const bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
  // Recorded before the statement is finalised, while the failed step is still the connection's
  // latest error.
  if (!ok) fail(sqlite3_extended_errcode(db_));
  sqlite3_finalize(st);
  return ok;
}

bool SqliteConnection::configure() {
  std::string mode;
  if (!queryText("PRAGMA journal_mode=WAL", mode)) return false;
  if (readOnly()) return true;
  // NORMAL keeps every committed write through a crash or kill of the game
  // (only a power cut can lose the writes since the last save point) without
  // an fsync per write; the log is folded back only at save points.
  return exec("PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;");
}

// The check answers with the single row "ok" or with its findings, of which the first row goes
// into the message. The query itself succeeds either way, so the corrupt code is set by hand.
bool SqliteConnection::integrityCheck() {
  std::string result;
  if (!queryText("PRAGMA integrity_check", result)) return false;
  if (result == "ok") return true;
  code_ = SQLITE_CORRUPT;
  message_ = "integrity check failed: " + result;
  return false;
}

int SqliteConnection::tableCount() {
  std::string count;
  if (!queryText("SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN ('ints','strings')", count))
    return -1;
  return count.empty() ? 0 : std::stoi(count);
}

bool SqliteConnection::createTables() { return exec(kCreateTables); }

// Adds to `out` without clearing it, and a failure can leave the rows read so far in it; use the
// values only when this returns true.
bool SqliteConnection::load(StoreValues& out) {
  auto tableExists = [&](const char* name, bool& exists) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1", -1, &st, nullptr) !=
        SQLITE_OK)
      return fail(sqlite3_extended_errcode(db_));
    sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(sqlite3_extended_errcode(db_));
    exists = rc == SQLITE_ROW;
    return true;
  };
  // Runs `keep` for each row of a table, passing the key and the statement standing on that row. A
  // missing table counts as success with no rows.
  auto readAll = [&](const char* table, const char* sql, auto&& keep) {
    bool exists = false;
    if (!tableExists(table, exists)) return false;
    if (!exists) return true;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) return fail(sqlite3_extended_errcode(db_));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const auto* k = static_cast<const char*>(sqlite3_column_blob(st, 0));
      keep(std::string(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0))), st);
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE || fail(sqlite3_extended_errcode(db_));
  };
  return readAll("ints", "SELECT key, value FROM ints",
                 [&](std::string key, sqlite3_stmt* st) {
                   const sqlite3_int64 v = sqlite3_column_int64(st, 1);
                   constexpr sqlite3_int64 lo = std::numeric_limits<int32_t>::min();
                   constexpr sqlite3_int64 hi = std::numeric_limits<int32_t>::max();
                   if (v < lo || v > hi) {
                     // The key is copied here because it is moved into the map below. A stored
                     // 3000000000 is kept as 2147483647 and adds one to `saturated`.
                     if (out.saturated++ == 0) out.firstSaturatedKey = key;
                   }
                   out.ints.insert_or_assign(std::move(key), static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v));
                 }) &&
         readAll("strings", "SELECT key, value FROM strings", [&](std::string key, sqlite3_stmt* st) {
           // Read as bytes so that the text comes back exactly as written.
           const auto* v = static_cast<const char*>(sqlite3_column_blob(st, 1));
           out.strings.insert_or_assign(std::move(key),
                                        std::string(v ? v : "", static_cast<size_t>(sqlite3_column_bytes(st, 1))));
         });
}

}  // namespace fc

#include "engine/sqlite_store.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "engine/memory_store.h"

namespace fc {
namespace {

namespace fs = std::filesystem;

// Integers and texts live in separate tables, like the two halves of the
// store's interface: a key may hold an integer and a text independently.
constexpr const char* kCreateTables =
    "CREATE TABLE IF NOT EXISTS ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS strings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;";
constexpr const char* kPutInt =
    "INSERT INTO ints(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kPutString =
    "INSERT INTO strings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

std::string errorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool exec(sqlite3* db, const char* sql, std::string* why) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  if (why) *why = message ? message : errorText(db);
  sqlite3_free(message);
  return false;
}

// The first column of the first row of a query, as text.
bool queryText(sqlite3* db, const char* sql, std::string& out, std::string* why) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
    if (why) *why = errorText(db);
    return false;
  }
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    out.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
  } else if (rc != SQLITE_DONE) {
    if (why) *why = errorText(db);
  }
  sqlite3_finalize(st);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// Moves a store that cannot be used out of the way, with its write-ahead log:
// a stale log must never be replayed onto the file that replaces it. Returns
// the new name, or an empty path when the file could not be moved.
fs::path moveAside(const fs::path& store) {
  const std::string base = store.string() + ".damaged-" + timestamp();
  fs::path target = base;
  std::error_code ec;
  for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(store, target, ec);
  if (ec) return {};
  const fs::path wal = store.string() + "-wal";
  if (fs::exists(wal, ec)) fs::rename(wal, target.string() + "-wal", ec);
  fs::remove(store.string() + "-shm", ec);
  return target;
}

}  // namespace

// ---- the store -------------------------------------------------------------

SqliteStore::SqliteStore(sqlite3* db, fs::path path, Log& log) : db_(db), path_(std::move(path)), log_(log) {}

SqliteStore::~SqliteStore() {
  sqlite3_finalize(putInt_);
  sqlite3_finalize(putString_);
  sqlite3_close_v2(db_);
}

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& path, Log& log, std::string* why) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  if (rc != SQLITE_OK) {
    if (why) *why = errorText(db);
    sqlite3_close_v2(db);
    return nullptr;
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(db, path, log));
  std::string mode, check;
  // A read-only file stays in the journal mode it has; its values still load.
  if (!queryText(db, "PRAGMA journal_mode=WAL", mode, why)) return nullptr;
  // NORMAL keeps every committed write through a crash or kill of the game
  // (only a power cut can lose the last ones) without an fsync per write.
  if (!exec(db, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;", why)) return nullptr;
  sqlite3_busy_timeout(db, 100);
  if (!queryText(db, "PRAGMA integrity_check", check, why)) return nullptr;
  if (check != "ok") {
    if (why) *why = "integrity check failed: " + check;
    return nullptr;
  }
  std::string tables;
  if (!queryText(db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN ('ints','strings')", tables,
                 why))
    return nullptr;
  if (tables != "2" && !exec(db, kCreateTables, why)) return nullptr;
  if (!store->prepare(why) || !store->load(why)) return nullptr;
  return store;
}

bool SqliteStore::prepare(std::string* why) {
  if (sqlite3_prepare_v3(db_, kPutInt, -1, SQLITE_PREPARE_PERSISTENT, &putInt_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db_, kPutString, -1, SQLITE_PREPARE_PERSISTENT, &putString_, nullptr) != SQLITE_OK) {
    if (why) *why = errorText(db_);
    return false;
  }
  return true;
}

bool SqliteStore::load(std::string* why) {
  auto readAll = [&](const char* sql, auto&& keep) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
      if (why) *why = errorText(db_);
      return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const auto* k = static_cast<const char*>(sqlite3_column_blob(st, 0));
      std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
      keep(std::move(key), st);
    }
    if (rc != SQLITE_DONE && why) *why = errorText(db_);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
  };
  return readAll("SELECT key, value FROM ints",
                 [&](std::string key, sqlite3_stmt* st) {
                   const sqlite3_int64 v = sqlite3_column_int64(st, 1);
                   ints_.insert_or_assign(std::move(key), static_cast<int32_t>(v));
                 }) &&
         readAll("SELECT key, value FROM strings", [&](std::string key, sqlite3_stmt* st) {
           // Read as bytes so that the text comes back exactly as written.
           const auto* v = static_cast<const char*>(sqlite3_column_blob(st, 1));
           strings_.insert_or_assign(std::move(key), std::string(v ? v : "", static_cast<size_t>(sqlite3_column_bytes(st, 1))));
         });
}

int32_t SqliteStore::getInt(std::string_view key) const {
  auto it = ints_.find(key);
  return it == ints_.end() ? 0 : it->second;
}

std::string SqliteStore::getString(std::string_view key) const {
  auto it = strings_.find(key);
  return it == strings_.end() ? std::string() : it->second;
}

ProgressStore::Entries SqliteStore::entries() const {
  Entries out;
  out.ints.insert(ints_.begin(), ints_.end());
  out.strings.insert(strings_.begin(), strings_.end());
  return out;
}

void SqliteStore::setInt(std::string_view key, int32_t value) {
  // Memory first: play goes on from it even when the file cannot be written.
  if (auto it = ints_.find(key); it != ints_.end()) it->second = value;
  else ints_.emplace(std::string(key), value);
  sqlite3_reset(putInt_);
  sqlite3_bind_text(putInt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(putInt_, 2, value);
  commit(putInt_, key);
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
  if (auto it = strings_.find(key); it != strings_.end()) it->second.assign(value);
  else strings_.emplace(std::string(key), std::string(value));
  if (value.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    reportWriteFailure(fmt::format("the text for \"{}\" is too long to be saved", key));
    return;
  }
  sqlite3_reset(putString_);
  sqlite3_bind_text(putString_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  // Non-null even when empty: an empty text is stored as an empty text.
  sqlite3_bind_text(putString_, 2, value.empty() ? "" : value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  commit(putString_, key);
}

// Runs a bound write; outside a transaction SQLite commits it on its own.
void SqliteStore::commit(sqlite3_stmt* statement, std::string_view key) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);  // the bound key and value are not ours to keep
  if (rc != SQLITE_DONE) reportWriteFailure(fmt::format("\"{}\" could not be saved: {}", key, errorText(db_)));
}

void SqliteStore::reportWriteFailure(std::string_view what) {
  if (writeFailed_) return;
  writeFailed_ = true;
  log_.error(fmt::format("Progress store {}: {}. Progress is kept in memory until the game ends.", path_.string(), what));
}

void SqliteStore::checkpoint() {
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  // Busy (another reader) or read-only: the log is simply folded in next time.
  if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_READONLY && !writeFailed_)
    log_.error(fmt::format("Progress store {}: checkpoint failed: {}", path_.string(), errorText(db_)));
}

fs::path SqliteStore::backupPathFor(const fs::path& store) { return store.string() + ".bak"; }

void SqliteStore::backup() {
  // Written beside the backup first and renamed over it, so that a kill in the
  // middle leaves the previous backup whole.
  const fs::path target = backupPath();
  const fs::path partial = target.string() + ".partial";
  std::error_code ec;
  fs::remove(partial, ec);
  sqlite3* dst = nullptr;
  std::string why;
  bool ok = sqlite3_open_v2(partial.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", db_, "main");
    ok = b && sqlite3_backup_step(b, -1) == SQLITE_DONE;
    if (!ok) why = errorText(dst);
    sqlite3_backup_finish(b);
  } else {
    why = errorText(dst);
  }
  sqlite3_close_v2(dst);
  if (ok) fs::rename(partial, target, ec);
  if (!ok || ec) {
    fs::remove(partial, ec);
    log_.error(fmt::format("Progress store backup {} failed: {}", target.string(), ok ? ec.message() : why));
  }
}

// ---- opening ---------------------------------------------------------------

fs::path defaultStorePath() {
  fs::path base;
  // Relative values of XDG_DATA_HOME are invalid and ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = fs::path(home) / ".local" / "share";
  return base / "firecrew" / "progress.sqlite3";
}

std::unique_ptr<ProgressStore> openProgressStore(const StoreOptions& options, Log& log) {
  if (options.inMemory) return std::make_unique<MemoryStore>();
  const fs::path path = options.path.empty() ? defaultStorePath() : options.path;
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);

  std::string why;
  if (auto store = SqliteStore::open(path, log, &why)) return store;

  auto tell = [&](const std::string& message) {
    std::fprintf(stderr, "firecrew: %s\n", message.c_str());
    log.error(message);
  };
  if (fs::exists(path, ec)) {
    const fs::path moved = moveAside(path);
    if (moved.empty()) {
      // It cannot even be moved: leave it untouched for the player and play from memory.
      tell(fmt::format("Saved progress {} cannot be used ({}) nor moved aside; this game's progress will not be saved.",
                       path.string(), why));
      return std::make_unique<MemoryStore>();
    }
    const fs::path backup = SqliteStore::backupPathFor(path);
    if (fs::exists(backup, ec)) {
      fs::copy_file(backup, path, fs::copy_options::overwrite_existing, ec);
      std::string backupWhy = ec ? ec.message() : std::string();
      if (!ec)
        if (auto store = SqliteStore::open(path, log, &backupWhy)) {
          tell(fmt::format("Saved progress {} was damaged ({}) and was moved to {}; continuing from the backup {}.",
                           path.string(), why, moved.string(), backup.string()));
          return store;
        }
      // The backup is no better: it stays where it is, its copy goes.
      fs::remove(path, ec);
      fs::remove(path.string() + "-wal", ec);
      fs::remove(path.string() + "-shm", ec);
      why += "; the backup is damaged too (" + backupWhy + ")";
    }
    std::string freshWhy;
    if (auto store = SqliteStore::open(path, log, &freshWhy)) {
      tell(fmt::format("Saved progress {} was damaged ({}) and was moved to {}; starting with fresh progress.",
                       path.string(), why, moved.string()));
      return store;
    }
    why = freshWhy;
  }
  tell(fmt::format("Saved progress {} cannot be opened ({}); this game's progress will not be saved.", path.string(),
                   why));
  return std::make_unique<MemoryStore>();
}

}  // namespace fc

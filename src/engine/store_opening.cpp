#include "engine/store_opening.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "engine/memory_store.h"
#include "engine/sqlite_outcome.h"
#include "engine/sqlite_store.h"
#include "engine/store_file_check.h"
#include "platform/base_directories.h"

namespace fc {
namespace {

namespace fs = std::filesystem;
using Mode = SqliteConnection::Mode;
using Kind = StoreFileCheck::Kind;

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

fs::path walOf(const fs::path& store) { return store.string() + "-wal"; }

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
  if (fs::exists(walOf(store), ec)) fs::rename(walOf(store), target.string() + "-wal", ec);
  fs::remove(store.string() + "-shm", ec);
  return target;
}

// One opening of one store file; see store_opening.h for the rules.
class Opening {
  // Why the store file gives way to the backup.
  enum class Loss { Damage, Empty };

 public:
  Opening(SqliteStore::Settings settings, Log& log) : settings_(std::move(settings)), log_(log) {}

  std::unique_ptr<SqliteStore> run() {
    std::error_code ec;
    if (path().has_parent_path()) fs::create_directories(path().parent_path(), ec);
    const StoreFileCheck check = checkStoreFile(path());
    switch (check.kind) {
      case Kind::Missing: return fresh({});
      case Kind::NotAFile: return unreadable(SQLITE_CANTOPEN, check.why, check.why);
      case Kind::Unreadable: return unreadable(SQLITE_PERM, "the file may not be read", check.why);
      case Kind::Empty:
        // 0 bytes with a log beside it: SQLite would drop that log, so both go aside.
        if (fileSizeOrZero(walOf(path())) > 0) return damaged("it is empty but its write-ahead log is not");
        if (auto kept = backupProgress()) return recover(std::move(*kept), Loss::Empty, "was empty");
        return fresh({});
      case Kind::File: return existing();
    }
    return fresh({});
  }

 private:
  const fs::path& path() const { return settings_.path; }
  fs::path backupPath() const { return SqliteStore::backupPathFor(path()); }

  std::unique_ptr<SqliteStore> make(SqliteStore::Start start) {
    return std::make_unique<SqliteStore>(settings_, log_, std::move(start));
  }

  void tell(const std::string& message) {
    std::fprintf(stderr, "firecrew: %s\n", message.c_str());
    log_.error(message);
  }

  std::unique_ptr<SqliteStore> existing() {
    SqliteConnection c;
    StoreValues values;
    int tables = -1;
    const bool ok = c.open(path(), settings_.vfs, Mode::Write, settings_.busyTimeoutMs) && c.configure() &&
                    c.integrityCheck() && (tables = c.tableCount()) >= 0 && c.load(values);
    if (!ok) {
      if (isDamage(c.code())) return damaged(c.message());
      return troubled(c.code(), c.message());
    }
    if (values.size() == 0)
      if (auto kept = backupProgress()) return recover(std::move(*kept), Loss::Empty, "held no progress");
    SqliteStore::Start start;
    start.basis = values.size() > 0 ? SqliteStore::Basis::File : SqliteStore::Basis::Nothing;
    if (c.readOnly()) {
      start.troubleCode = SQLITE_READONLY;
      start.troubleDetail = "the file is read-only";
    } else if (tables < 2 && !c.createTables()) {
      start.troubleCode = c.code();
      start.troubleDetail = c.message();
      c.close();
    } else {
      start.backupAllowed = values.size() > 0;
    }
    start.connection = std::move(c);
    start.values = std::move(values);
    return make(std::move(start));
  }

  // The file is in trouble, not damaged: it is left as it is and read when it
  // can be, with the usual locks first, then straight from the file while its
  // log is empty.
  std::unique_ptr<SqliteStore> troubled(int code, const std::string& detail) {
    for (const Mode mode : {Mode::Read, Mode::Snapshot}) {
      if (mode == Mode::Snapshot && fileSizeOrZero(walOf(path())) > 0) break;
      SqliteConnection r;
      StoreValues values;
      // The lock, if any, was waited for already.
      if (r.open(path(), settings_.vfs, mode, settings_.playBusyTimeoutMs) && r.integrityCheck() && r.tableCount() >= 0 &&
          r.load(values)) {
        SqliteStore::Start start;
        start.connection = std::move(r);
        start.values = std::move(values);
        start.basis = SqliteStore::Basis::File;
        start.troubleCode = code;
        start.troubleDetail = detail;
        return make(std::move(start));
      }
      if (isDamage(r.code())) return damaged(r.message());
    }
    return unreadable(code, troubleWords(code), detail);
  }

  std::unique_ptr<SqliteStore> unreadable(int code, const std::string& words, const std::string& detail) {
    SqliteStore::Start start;
    start.basis = SqliteStore::Basis::Unknown;
    start.troubleCode = code;
    start.troubleWords = words;
    start.troubleDetail = detail;
    return make(std::move(start));
  }

  std::unique_ptr<SqliteStore> damaged(const std::string& why) {
    const fs::path moved = moveAside(path());
    if (moved.empty())
      return unreadable(SQLITE_CORRUPT, "the file is damaged and can't be moved aside", why);
    std::string backupWhy;
    if (auto kept = backupProgress(&backupWhy))
      return recover(std::move(*kept), Loss::Damage, fmt::format("was damaged ({})", why), moved);
    tell(fmt::format("Saved progress {} was damaged ({}) and was moved to {}; {}; starting with fresh progress.",
                     path().string(), why, moved.string(), backupWhy));
    return fresh("Saved progress was damaged and there is no usable backup — starting afresh");
  }

  // A store that holds nothing is moved aside too (it may be evidence), then
  // the backup takes its place.
  std::unique_ptr<SqliteStore> recover(StoreValues kept, Loss loss, const std::string& what, fs::path moved = {}) {
    if (moved.empty()) moved = moveAside(path());
    if (moved.empty())
      return unreadable(SQLITE_CANTOPEN, "the file can't be moved aside", "a backup is there but cannot take its place");
    const std::string notice = fmt::format("Saved progress {} — continuing from the backup",
                                           loss == Loss::Empty ? "was empty" : "was damaged");
    tell(fmt::format("Saved progress {} {} and was moved to {}; continuing from the backup {}.", path().string(), what,
                     moved.string(), backupPath().string()));

    // Copied beside the store and renamed, so a kill never leaves half a copy.
    const fs::path copy = path().string() + ".restoring";
    std::error_code ec;
    fs::copy_file(backupPath(), copy, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(copy, path(), ec);
    SqliteConnection c;
    StoreValues values;
    if (!ec && c.open(path(), settings_.vfs, Mode::Write, settings_.busyTimeoutMs) && c.configure() &&
        c.integrityCheck() && c.tableCount() == 2 && c.load(values) && !c.readOnly()) {
      SqliteStore::Start start;
      start.connection = std::move(c);
      start.values = std::move(values);
      start.basis = SqliteStore::Basis::File;
      start.recoveredNotice = notice;
      return make(std::move(start));
    }
    // The copy could not be made or opened: play from the backup's values in
    // memory and write them all at the next save point that can.
    fs::remove(copy, ec);
    SqliteStore::Start start;
    start.values = std::move(kept);
    start.basis = SqliteStore::Basis::Nothing;
    start.allUnsaved = true;
    start.troubleCode = ec ? (ec.value() == ENOSPC ? SQLITE_FULL : SQLITE_CANTOPEN) : c.code();
    start.troubleDetail = ec ? ec.message() : c.message();
    start.recoveredNotice = notice;
    return make(std::move(start));
  }

  // A store made afresh; when even that fails, memory until a save point can.
  std::unique_ptr<SqliteStore> fresh(std::string recoveredNotice) {
    SqliteStore::Start start;
    start.basis = SqliteStore::Basis::Nothing;
    start.recoveredNotice = std::move(recoveredNotice);
    SqliteConnection c;
    if (c.open(path(), settings_.vfs, Mode::Create, settings_.busyTimeoutMs) && c.configure() && c.createTables() &&
        !c.readOnly()) {
      start.connection = std::move(c);
    } else {
      start.troubleCode = c.isOpen() && c.readOnly() ? SQLITE_READONLY : c.code();
      start.troubleDetail = c.message();
    }
    return make(std::move(start));
  }

  // The backup's values when it is sound and holds progress. A backup is one
  // self-contained file, read as it lies.
  std::optional<StoreValues> backupProgress(std::string* why = nullptr) {
    std::string ignored;
    if (!why) why = &ignored;
    const StoreFileCheck check = checkStoreFile(backupPath());
    if (check.kind != Kind::File) {
      *why = check.kind == Kind::Missing ? "there is no backup"
             : check.kind == Kind::Empty ? "the backup is empty"
                                         : "the backup can't be read: " + check.why;
      return std::nullopt;
    }
    SqliteConnection b;
    StoreValues values;
    if (!b.open(backupPath(), settings_.vfs, Mode::Snapshot, settings_.busyTimeoutMs) || !b.integrityCheck() ||
        b.tableCount() < 0 || !b.load(values)) {
      *why = "the backup is damaged too (" + b.message() + ")";
      return std::nullopt;
    }
    if (values.size() == 0) {
      *why = "the backup holds no progress";
      return std::nullopt;
    }
    return values;
  }

  SqliteStore::Settings settings_;
  Log& log_;
};

}  // namespace

fs::path defaultStorePath() {
  return userDirectory(BaseDirectory::Data) / "progress.sqlite3";
}

std::unique_ptr<ProgressStore> openProgressStore(const StoreOptions& options, Log& log) {
  if (options.inMemory) return std::make_unique<MemoryStore>();
  SqliteStore::Settings settings;
  settings.path = options.path.empty() ? defaultStorePath() : options.path;
  settings.vfs = options.vfs;
  settings.busyTimeoutMs = options.busyTimeoutMs;
  settings.playBusyTimeoutMs = std::min(options.busyTimeoutMs, settings.playBusyTimeoutMs);
  return Opening(std::move(settings), log).run();
}

}  // namespace fc

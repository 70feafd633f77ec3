#pragma once
// The progress store kept in an SQLite database on the device.
//
// Every write is committed on its own, so nothing written is lost when the game
// is killed; reads come from an in-memory copy loaded when the store opens.
// The write-ahead log is only folded back into the database in checkpoint()
// (scene loads and quit), never in the middle of play.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/log.h"
#include "platform/progress_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fc {

// Hash of keys that accepts std::string_view without building a std::string.
struct StoreKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

class SqliteStore final : public ProgressStore {
 public:
  // Opens (creating when missing) the database at `path` and loads every value.
  // Returns null with a reason in `why` when the file cannot be opened, is not
  // a database or fails its integrity check.
  static std::unique_ptr<SqliteStore> open(const std::filesystem::path& path, Log& log, std::string* why);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int32_t getInt(std::string_view key) const override;
  void setInt(std::string_view key, int32_t value) override;
  std::string getString(std::string_view key) const override;
  void setString(std::string_view key, std::string_view value) override;
  void checkpoint() override;
  void backup() override;
  Entries entries() const override;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path backupPath() const { return backupPathFor(path_); }
  static std::filesystem::path backupPathFor(const std::filesystem::path& store);
  // Whether a write has failed since the store opened (the game goes on from memory).
  bool writeFailed() const { return writeFailed_; }

 private:
  SqliteStore(sqlite3* db, std::filesystem::path path, Log& log);
  bool prepare(std::string* why);
  bool load(std::string* why);
  void commit(sqlite3_stmt* statement, std::string_view key);
  void reportWriteFailure(std::string_view what);

  template <class V>
  using Map = std::unordered_map<std::string, V, StoreKeyHash, std::equal_to<>>;

  sqlite3* db_;
  std::filesystem::path path_;
  Log& log_;
  sqlite3_stmt* putInt_ = nullptr;
  sqlite3_stmt* putString_ = nullptr;
  Map<int32_t> ints_;
  Map<std::string> strings_;
  bool writeFailed_ = false;
};

// Where the progress store lives and how it opens.
struct StoreOptions {
  // A store that lives in memory only (tests, `--fresh`).
  bool inMemory = false;
  // The database file; empty means defaultStorePath().
  std::filesystem::path path;
};

// $XDG_DATA_HOME/firecrew/progress.sqlite3, or ~/.local/share/firecrew/ when
// XDG_DATA_HOME is unset or empty.
std::filesystem::path defaultStorePath();

// Opens the player's progress store. A file that cannot be opened or is
// damaged is moved aside to a timestamped name (the player is told on stderr
// and in the error log) and play goes on from the backup when it is sound,
// else from a fresh store; when no file can be written at all, from memory.
std::unique_ptr<ProgressStore> openProgressStore(const StoreOptions& options, Log& log);

}  // namespace fc

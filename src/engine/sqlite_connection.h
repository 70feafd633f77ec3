#pragma once
// One open SQLite database holding progress values: how it is opened, checked,
// read and given its tables. The progress store and its start-up both look at
// files through it, so each question about a file is asked one way only.
//
// Every failing call keeps SQLite's extended result code and message, which
// callers classify with sqlite_outcome.h.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;

namespace fc {

// Hash of keys that accepts std::string_view without building a std::string.
struct StoreKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

template <class V>
using StoreMap = std::unordered_map<std::string, V, StoreKeyHash, std::equal_to<>>;

// Every value of a store, as loaded.
struct StoreValues {
  StoreMap<int32_t> ints;
  StoreMap<std::string> strings;
  // Integers beyond the 32-bit range (written by another tool), read saturated.
  size_t saturated = 0;
  std::string firstSaturatedKey;
  size_t size() const { return ints.size() + strings.size(); }
};

class SqliteConnection {
 public:
  enum class Mode {
    Create,    // read and write, creating the file when it is missing
    Write,     // read and write an existing file
    Read,      // read only, with the usual locks and the write-ahead log
    Snapshot,  // read the database file alone: no locks, no shared memory, the
               // write-ahead log ignored; only sound while that log is empty
  };

  SqliteConnection() = default;
  ~SqliteConnection();
  SqliteConnection(SqliteConnection&& other) noexcept;
  SqliteConnection& operator=(SqliteConnection&& other) noexcept;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // `vfs` empty: SQLite's default. `busyMs`: how long a lock is waited for.
  bool open(const std::filesystem::path& path, const std::string& vfs, Mode mode, int busyMs);
  void close();
  bool isOpen() const { return db_ != nullptr; }
  sqlite3* handle() const { return db_; }
  // True when writes are refused: opened to read, or the file is read-only.
  bool readOnly() const;
  void setBusyTimeout(int ms);

  // Puts a writable database into write-ahead logging with the store's
  // settings; a read-only one stays in the journal mode it has.
  bool configure();
  // PRAGMA integrity_check; a report of problems fails with SQLITE_CORRUPT.
  bool integrityCheck();
  // How many of the two value tables exist (0..2), or -1 on failure.
  int tableCount();
  bool createTables();
  // Loads both tables (a missing one holds nothing).
  bool load(StoreValues& out);
  bool exec(const char* sql);

  // The last failure: SQLite's extended result code and its message.
  int code() const { return code_; }
  const std::string& message() const { return message_; }
  // Records a failure of a statement run on this connection.
  bool fail(int rc);

 private:
  bool queryText(const char* sql, std::string& out);

  sqlite3* db_ = nullptr;
  int code_ = 0;
  std::string message_;
};

}  // namespace fc

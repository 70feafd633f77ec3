#pragma once
// Shared ground for the progress store's tests: a store file in a fresh
// folder, opened as the game opens it, and plain SQLite looks at files that
// go around the store (so a test never trusts the code it checks).
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sqlite_store.h"
#include "engine/store_opening.h"
#include "support/temp_dir.h"

namespace fc::testing {

class StoreFixture : public ::testing::Test {
 protected:
  std::filesystem::path path() const { return dir / "progress.sqlite3"; }
  std::filesystem::path bak() const { return path().string() + ".bak"; }
  std::filesystem::path wal() const { return path().string() + "-wal"; }

  // Opens the store at path() as the game does; a lock is waited for 100 ms.
  std::unique_ptr<ProgressStore> open(StoreOptions options = {});
  // The store behind the interface (an on-disk store is always one).
  static SqliteStore& sqlite(ProgressStore& store);

  // Makes a store at path() that counts as healthy with progress, holding
  // `ints`; with a backup of the same values when asked.
  void makeStore(const std::map<std::string, int32_t>& ints, bool withBackup);

  // Files moved aside as damaged (not their logs).
  std::vector<std::filesystem::path> movedAside() const;

  TempDir dir;
  Log log;
};

// What PRAGMA integrity_check says of a file ("ok" when sound), read around
// the store.
std::string integrityOf(const std::filesystem::path& file);
// Every integer of a store file, read around the store (missing file: none).
std::map<std::string, int64_t> intsOf(const std::filesystem::path& file);
// Runs SQL on a file around the store; fails the test on an error.
void execOn(const std::filesystem::path& file, const std::string& sql);
std::string bytesOf(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

// Runs `body` in a child process, as an unprivileged user when the tests run
// as root (so that file permissions apply); its exit status, or -1 when it
// did not exit normally.
int inChild(const std::function<int()>& body, bool dropRoot);

}  // namespace fc::testing

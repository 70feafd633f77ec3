#pragma once
// Opening the player's progress store at start-up, telling damage from
// trouble.
//
// Damage (SQLite reports the file corrupt or not a database, or its
// integrity check fails: the full check, as a quick check misses keys out of
// order, which make later writes damage the file further) moves the file aside under a timestamped name and play goes on
// from the backup beside it when that holds progress, else from a fresh store.
// A store file that holds nothing (0 bytes, or a database without progress)
// is not taken for a new one while the backup holds progress: it is recovered
// from the backup too. Trouble (a full disk, a lock, no permission, a folder
// or FIFO in the file's place) never touches the file: the game plays from it
// read-only when it can be read, else from memory, and says so; writing is
// tried again at every save point.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/log.h"
#include "platform/progress_store.h"

namespace fc {

// Where the progress store lives and how it opens.
struct StoreOptions {
  // A store that lives in memory only (tests, `--fresh`).
  bool inMemory = false;
  // The database file; empty means defaultStorePath().
  std::filesystem::path path = {};
  // The SQLite VFS the store goes through; empty for SQLite's default.
  std::string vfs = {};
  // How long a lock held by another program is waited for at start and at
  // save points.
  int busyTimeoutMs = 3000;
};

// $XDG_DATA_HOME/firecrew/progress.sqlite3, or ~/.local/share/firecrew/ when
// XDG_DATA_HOME is unset, empty or relative.
std::filesystem::path defaultStorePath();

// Opens the player's progress store as above. Never fails: at worst the store
// plays from memory. What happened is told on stderr and in the error log, and
// through the store's saveNotice() for the window.
std::unique_ptr<ProgressStore> openProgressStore(const StoreOptions& options, Log& log);

}  // namespace fc

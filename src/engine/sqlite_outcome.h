#pragma once
// What an SQLite result code means for the progress store: real damage, after
// which a file is moved aside and replaced, or trouble (a full disk, a lock, a
// missing permission), which never touches the file; and the few words the
// player is told for each.
#include <string>

namespace fc {

// SQLITE_CORRUPT or SQLITE_NOTADB (any extended code of them).
bool isDamage(int sqliteCode);
// A lock held by another connection: SQLITE_BUSY or SQLITE_LOCKED.
bool isLock(int sqliteCode);
// Short words for the player, e.g. "disk full" or "the file is read-only".
std::string troubleWords(int sqliteCode);

}  // namespace fc

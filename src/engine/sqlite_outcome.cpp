/*
 * Sorts SQLite result codes into damage, locks and words for the player; all three functions
 * accept extended codes.
 */
#include "engine/sqlite_outcome.h"

#include <sqlite3.h>

namespace fc {

bool isDamage(int code) {
  // The low byte of an extended code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267 &
  // 0xff is 11, SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool isLock(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string troubleWords(int code) {
  // Growing the shared-memory index fails when the disk has no room left.
  if (code == SQLITE_IOERR_SHMSIZE) return "disk full";
  // The full code had to be compared first, as masking would turn it into a plain "disk error".
  switch (code & 0xff) {
    case SQLITE_FULL: return "disk full";
    case SQLITE_IOERR: return "disk error";
    case SQLITE_CANTOPEN: return "the file can't be opened";
    case SQLITE_PERM:
    case SQLITE_AUTH: return "no permission to write the file";
    case SQLITE_READONLY: return "the file is read-only";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "the file is in use by another program";
    case SQLITE_NOMEM: return "out of memory";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return "the file is damaged";
    default: return sqlite3_errstr(code);
  }
}

}  // namespace fc

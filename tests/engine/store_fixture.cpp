/*
 * Puts a store file on disk for a test, lets the test change or damage it, and reads back what is
 * left. Opening goes through openProgressStore with the fixture's path and log, while makeStore
 * uses a log of its own, so its lines never mix with those a test counts. The SQL helpers share
 * openRaw, which reports a failed open as a test failure and returns null; each closes its
 * connection before returning, so no lock of theirs outlives the call. The byte helpers skip
 * SQLite altogether.
 */
#include "engine/store_fixture.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace fc::testing {

namespace fs = std::filesystem;

std::unique_ptr<ProgressStore> StoreFixture::open(StoreOptions options) {
  options.path = path();
  // Only a value equal to the default is replaced, so a test that asks for 300 keeps 300, but one
  // that spells out the default still gets 100.
  if (options.busyTimeoutMs == StoreOptions{}.busyTimeoutMs) options.busyTimeoutMs = 100;
  return openProgressStore(options, log);
}

SqliteStore& StoreFixture::sqlite(ProgressStore& store) {
  auto* s = dynamic_cast<SqliteStore*>(&store);
  if (!s) throw std::logic_error("not an on-disk store");
  return *s;
}

void StoreFixture::makeStore(const std::map<std::string, int32_t>& ints, bool withBackup) {
  Log quiet;
  {
    // Made in one run, reopened in the next: only then may it be backed up.
    auto made = openProgressStore(StoreOptions{.path = path()}, quiet);
    for (const auto& [key, value] : ints) made->setInt(key, value);
  }
  auto store = openProgressStore(StoreOptions{.path = path()}, quiet);
  if (withBackup) store->backup();
  store->checkpoint();
  // A failed ASSERT returns from makeStore only; the calling test runs on.
  ASSERT_EQ(quiet.errorCount(), 0u);
  if (withBackup) {
    ASSERT_TRUE(fs::exists(bak()));
  }
}

std::vector<fs::path> StoreFixture::movedAside() const {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    const std::string name = e.path().filename().string();
    if (name.starts_with("progress.sqlite3.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
      out.push_back(e.path());
  }
  return out;
}

namespace {

sqlite3* openRaw(const fs::path& file, int flags) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails; it holds the message and
    // must still be closed. It is null only when there was no memory for it.
    const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close_v2(db);
    ADD_FAILURE() << file << ": " << why;
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  return db;
}

}  // namespace

std::string integrityOf(const fs::path& file) {
  sqlite3* db = openRaw(file, SQLITE_OPEN_READONLY);
  if (!db) return "cannot open";
  sqlite3_stmt* st = nullptr;
  std::string out;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) {
    out = sqlite3_errmsg(db);
  } else {
    while (sqlite3_step(st) == SQLITE_ROW) {
      if (!out.empty()) out += "; ";
      out += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    // No row at all means the check itself could not run, so the error text is returned instead of
    // an empty string.
    if (out.empty()) out = sqlite3_errmsg(db);
  }
  sqlite3_finalize(st);
  sqlite3_close_v2(db);
  return out;
}

std::map<std::string, int64_t> intsOf(const fs::path& file) {
  std::map<std::string, int64_t> out;
  if (!fs::exists(file)) return out;
  sqlite3* db = openRaw(file, SQLITE_OPEN_READONLY);
  if (!db) return out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM ints", -1, &st, nullptr) == SQLITE_OK)
    while (sqlite3_step(st) == SQLITE_ROW)
      out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int64(st, 1);
  sqlite3_finalize(st);
  sqlite3_close_v2(db);
  return out;
}

void execOn(const fs::path& file, const std::string& sql) {
  sqlite3* db = openRaw(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (!db) return;
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
    ADD_FAILURE() << sql << ": " << (message ? message : "?");
  sqlite3_free(message);
  sqlite3_close_v2(db);
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int inChild(const std::function<int()>& body, bool dropRoot) {
  // Output still buffered at the fork would be copied into the child and could be printed twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // The group goes first, because after setuid the process may no longer change it. Status 120
    // tells a failed drop from the body's own codes.
    if (dropRoot && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(120);
    // _exit skips exit handlers and the destructors of objects copied from the parent, so the
    // child cannot tear down what the test still uses.
    _exit(body());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace fc::testing

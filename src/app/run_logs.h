#pragma once
// Where `firecrew play` writes the game's log: one file per run under
// $XDG_STATE_HOME/firecrew/ (default ~/.local/state/firecrew/), named by the
// start time so that names sort by age; only the newest three are kept.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

namespace fc::app {

inline constexpr int kKeptRunLogs = 3;

std::filesystem::path logDirectory(const char* xdgStateHome, const char* home);
// "firecrew-YYYYMMDD-HHMMSS-PID.log" in UTC.
std::string runLogName(std::time_t startedAt, long pid);
// Removes the oldest run logs in `dir` until at most `keep` remain.
void pruneRunLogs(const std::filesystem::path& dir, int keep);

// Opens a new run log (making room for it first); null when it cannot be written.
struct RunLog {
  std::filesystem::path path;
  std::FILE* file = nullptr;
  RunLog() = default;
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;
  ~RunLog() {
    if (file) std::fclose(file);
  }
};
void openRunLog(RunLog& log, const std::filesystem::path& dir, std::time_t startedAt, long pid);

}  // namespace fc::app

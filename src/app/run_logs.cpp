/*
 * Names, prunes and opens the log file of one run. openRunLog drives the rest: it creates the
 * directory, deletes old logs to make room, then opens the new file and leaves path and handle in
 * the caller's RunLog, which closes it.
 */
#include "app/run_logs.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "platform/base_directories.h"

namespace fc::app {

namespace {
// Both prefix and extension must match, so pruning leaves other files in the directory alone.
bool isRunLog(const std::filesystem::path& p) {
  const std::string name = p.filename().string();
  return name.rfind("firecrew-", 0) == 0 && p.extension() == ".log";
}
}  // namespace

std::filesystem::path logDirectory(const char* xdgStateHome, const char* home) {
  return userDirectory(BaseDirectory::State, xdgStateHome, home);
}

std::string runLogName(std::time_t startedAt, long pid) {
  std::tm utc{};
  gmtime_r(&startedAt, &utc);
  return fmt::format("firecrew-{:04}{:02}{:02}-{:02}{:02}{:02}-{}.log", utc.tm_year + 1900, utc.tm_mon + 1,
                     utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, pid);
}

void pruneRunLogs(const std::filesystem::path& dir, int keep) {
  std::error_code ec;
  std::vector<std::filesystem::path> logs;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file(ec) && isRunLog(entry.path())) logs.push_back(entry.path());
  if (static_cast<int>(logs.size()) <= keep) return;
  // Names start with the UTC start time, so name order is age order.
  std::sort(logs.begin(), logs.end());
  // Five logs with keep 2 give a drop of 3, the first three names; a negative keep counts as 0.
  const size_t drop = logs.size() - static_cast<size_t>(std::max(0, keep));
  for (size_t i = 0; i < drop; ++i) std::filesystem::remove(logs[i], ec);
}

void openRunLog(RunLog& log, const std::filesystem::path& dir, std::time_t startedAt, long pid) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // One fewer than the limit, since the file opened next is the third.
  pruneRunLogs(dir, kKeptRunLogs - 1);
  log.path = dir / runLogName(startedAt, pid);
  log.file = std::fopen(log.path.c_str(), "w");
  if (log.file) std::setvbuf(log.file, nullptr, _IOLBF, 0);  // a crash keeps every line written so far
}

}  // namespace fc::app

/*
 * Keeps recent log lines in memory for searching and echoes each one to an output stream if one is
 * set. Both debug and error go through add, which also counts errors. Searches see only the lines
 * still held, while the error count also includes dropped lines, back to the last clear.
 */
#include "platform/log.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace fc {

void Log::debug(std::string_view text) { add(Level::Debug, text); }
void Log::error(std::string_view text) { add(Level::Error, text); }

void Log::add(Level level, std::string_view text) {
  if (level == Level::Error) ++errors_;
  // Dropping the oldest half at once avoids shifting the whole list for every new line: with a
  // capacity of 1000, the 1001st line removes 500 and leaves 501.
  if (lines_.size() >= capacity_) lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(capacity_ / 2));
  lines_.push_back(Line{level, std::string(text)});
  std::FILE* out = level == Level::Error ? errorOut_ : debugOut_;
  if (out) {
    if (echoTimes_) {
      const auto now = std::chrono::system_clock::now();
      const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
      std::tm utc{};
      gmtime_r(&seconds, &utc);
      std::fprintf(out, "%04d-%02d-%02d %02d:%02d:%02d.%03dZ ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                   utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
    }
    // A string_view need not end in a null, so the precision limits how much is read.
    std::fprintf(out, "%s%.*s\n", level == Level::Error ? "error: " : "", static_cast<int>(text.size()), text.data());
  }
}

size_t Log::count(std::string_view exactText, Level level) const {
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.level == level && l.text == exactText;
  }));
}

bool Log::contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

void Log::clear() {
  lines_.clear();
  errors_ = 0;
}

}  // namespace fc

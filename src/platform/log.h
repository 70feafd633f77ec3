#pragma once
// Debug and error logs. Every line is kept for tests and scripts; the game
// also prints them when asked to.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace fc {

class Log {
 public:
  enum class Level { Debug, Error };
  struct Line {
    Level level;
    std::string text;
  };

  void debug(std::string_view text);
  void error(std::string_view text);

  const std::vector<Line>& lines() const { return lines_; }
  size_t errorCount() const { return errors_; }
  size_t count(std::string_view exactText, Level level = Level::Debug) const;
  bool contains(std::string_view fragment) const;
  void clear();

  // Where lines are echoed; nullptr keeps them silent.
  void setEcho(std::FILE* debugOut, std::FILE* errorOut) {
    debugOut_ = debugOut;
    errorOut_ = errorOut;
  }
  // Echoed lines start with the time they were written (UTC, to the
  // millisecond), as a log file read after the fact needs; the lines kept in
  // memory never carry it, so scripts read the same text on every run.
  void setEchoTimes(bool on) { echoTimes_ = on; }
  // Lines beyond this many are dropped from memory (oldest first).
  void setCapacity(size_t lines) { capacity_ = lines; }

 private:
  void add(Level level, std::string_view text);
  std::vector<Line> lines_;
  size_t errors_ = 0;
  size_t capacity_ = 200000;
  std::FILE* debugOut_ = nullptr;
  std::FILE* errorOut_ = nullptr;
  bool echoTimes_ = false;
};

}  // namespace fc

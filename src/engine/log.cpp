#include "platform/log.h"

#include <algorithm>

namespace fc {

void Log::debug(std::string_view text) { add(Level::Debug, text); }
void Log::error(std::string_view text) { add(Level::Error, text); }

void Log::add(Level level, std::string_view text) {
  if (level == Level::Error) ++errors_;
  if (lines_.size() >= capacity_) lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(capacity_ / 2));
  lines_.push_back(Line{level, std::string(text)});
  std::FILE* out = level == Level::Error ? errorOut_ : debugOut_;
  if (out) {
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

/*
 * Pure helpers for the window's options: one tests a window position against the displays, the
 * others turn screenshot arguments into requests and find the last frame needed.
 */
#include "frontend/window_settings.h"

#include <algorithm>
#include <charconv>

namespace fc::frontend {

bool windowReachable(const ScreenRect& window, const std::vector<ScreenRect>& displays) {
  // A strip of the window's top this tall and wide must be on one display.
  constexpr int kGrip = 32;
  for (const ScreenRect& d : displays) {
    const int left = std::max(window.x, d.x), right = std::min(window.x + window.w, d.x + d.w);
    const int top = std::max(window.y, d.y), bottom = std::min(window.y + kGrip, d.y + d.h);
    // Overlaps on different displays are not added up. With a display starting at x = 0, a window
    // at x = -100 and 150 wide shows 50 pixels, under the 64 needed.
    if (right - left >= kGrip * 2 && bottom - top >= kGrip / 2) return true;
  }
  return false;
}

std::optional<ScreenshotRequest> parseScreenshotAt(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return std::nullopt;
  uint64_t frame = 0;
  const char* first = text.data();
  const char* last = text.data() + colon;
  auto [ptr, ec] = std::from_chars(first, last, frame);
  // Stopping before the colon rejects "12x:a.png"; a number too large for 64 bits fails through
  // ec.
  if (ec != std::errc{} || ptr != last || frame == 0) return std::nullopt;
  return ScreenshotRequest{frame, text.substr(colon + 1)};
}

}  // namespace fc::frontend

namespace fc::frontend {

uint64_t lastScreenshotFrame(const std::vector<ScreenshotRequest>& requests) {
  uint64_t last = 0;
  for (const auto& r : requests) last = std::max(last, r.frame);
  return last;
}

}  // namespace fc::frontend

/*
 * Each check answers with an empty string when nothing speaks against showing the window, and
 * otherwise with the reason in words.
 */
#include "frontend/display_check.h"

#include <string_view>

namespace fc::frontend {

std::string missingDisplayReason(const std::function<const char*(const char*)>& lookup) {
#ifdef __EMSCRIPTEN__
  // In the browser the page's canvas is the display.
  (void)lookup;
  return {};
#endif
  // One variable is enough, and one set to empty text counts as not set.
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = lookup(variable); v && *v) return {};
  return "no display to show the game on: neither DISPLAY nor WAYLAND_DISPLAY is set";
}

std::string invisibleDriverReason(const char* videoDriver) {
  // A string_view must not be built from null.
  const std::string_view d = videoDriver ? videoDriver : "";
  if (d == "offscreen" || d == "dummy")
    return "no display to show the game on: SDL's video driver is \"" + std::string(d) + "\", which shows nothing";
  return {};
}

}  // namespace fc::frontend

#pragma once
// Whether the window can be shown to anyone. Without a display server SDL may
// still "open" a window on its offscreen or dummy video driver, and the game
// would run unseen at full speed; the front end refuses that in one line.
#include <functional>
#include <string>

namespace fc::frontend {

// Before SDL starts: why there is no display (neither DISPLAY nor
// WAYLAND_DISPLAY set), or empty. `lookup` reads an environment variable.
std::string missingDisplayReason(const std::function<const char*(const char*)>& lookup);
// After SDL started on `videoDriver`: why that shows nothing, or empty.
std::string invisibleDriverReason(const char* videoDriver);

}  // namespace fc::frontend

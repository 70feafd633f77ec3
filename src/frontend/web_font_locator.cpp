// The browser has no font configuration to ask: the web build draws its
// interface with the font built into the game (fallback_font.h), the same
// DejaVu Sans Bold the desktop prefers. This stands in for font_locator.cpp
// there.
#include "frontend/font_locator.h"

namespace fc::frontend {

std::string locateFont(const char*, const std::filesystem::path&) { return {}; }

}  // namespace fc::frontend

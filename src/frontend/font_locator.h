#pragma once
// Finds a TrueType font with Turkish and the common European letters among
// the fonts Debian installs (DejaVu first), checked at run time; the overlay
// falls back to the drawing library's built-in font (ASCII only) when none is
// found. FIRECREW_FONT overrides the search.
#include <string>
#include <vector>

namespace fc::frontend {

std::vector<std::string> fontCandidates();
// The first candidate that exists, or "" (the override first when set).
std::string locateFont(const char* overrideFromEnvironment);

}  // namespace fc::frontend

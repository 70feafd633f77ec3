#pragma once
// Finds the font file the interface is drawn with through fontconfig, the
// system's own font configuration: DejaVu Sans Bold when it is installed,
// otherwise the closest scalable TrueType font that has the letters the
// game's texts use (Turkish and the common European ones, the euro sign, the
// ellipsis). FIRECREW_FONT (passed in) names a file that is taken first
// when it is such a font.
// When nothing fits, the interface falls back to the font built into the
// game (see fallback_font.h), so text is always readable.
#include <filesystem>
#include <string>

namespace fc::frontend {

// The font's file, or "" when none fits. `fontconfigFile` empty: the
// system's configuration (as $FONTCONFIG_FILE says); otherwise that file,
// for a search among known fonts only.
std::string locateFont(const char* overrideFromEnvironment, const std::filesystem::path& fontconfigFile = {});

}  // namespace fc::frontend

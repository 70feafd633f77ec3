#pragma once
// The font every widget text is drawn with: the TrueType font the font
// locator finds (with Turkish and the common European letters), rasterised
// at 48 pixels, or the font built into the game when there is none.
// The overlay and the layout checks load it the same way, so a text measured
// headless has the width it is drawn with.
#include <string>

struct ImFont;
struct ImFontAtlas;

namespace fc::frontend {

// Adds the font to `atlas` (the atlas is built later, by whoever uploads or
// reads it). `fontPath` empty or unreadable: the font built into the game.
// A path that is given must be a font the locator accepted.
ImFont* addInterfaceFont(ImFontAtlas& atlas, const std::string& fontPath, bool* loadedTtf = nullptr);

}  // namespace fc::frontend

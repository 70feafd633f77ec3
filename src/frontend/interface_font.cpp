#include "frontend/interface_font.h"

#include <imgui.h>

#include <fstream>

#include "frontend/fallback_font.h"

namespace fc::frontend {

ImFont* addInterfaceFont(ImFontAtlas& atlas, const std::string& fontPath, bool* loadedTtf) {
  // Latin-1, Latin Extended-A (ğ ş ı İ ő ł …), punctuation, the euro sign and
  // the replacement character.
  static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2000, 0x206F, 0x20AC, 0x20AC, 0xFFFD, 0xFFFD, 0};
  ImFontConfig cfg;
  cfg.OversampleH = 2;
  ImFont* font = nullptr;
  // The drawing library stops the program on a file it cannot open.
  if (!fontPath.empty() && std::ifstream(fontPath, std::ios::binary))
    font = atlas.AddFontFromFileTTF(fontPath.c_str(), 48.0f, &cfg, ranges);
  if (!font) {
    // The built-in font: the atlas reads it in place and must not free it.
    const auto data = fallbackFontData();
    cfg.FontDataOwnedByAtlas = false;
    font = atlas.AddFontFromMemoryTTF(const_cast<unsigned char*>(data.data()), static_cast<int>(data.size()), 48.0f,
                                      &cfg, ranges);
  }
  if (loadedTtf) *loadedTtf = font != nullptr;
  return font ? font : atlas.AddFontDefault();
}

}  // namespace fc::frontend

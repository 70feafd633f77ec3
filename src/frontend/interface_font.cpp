#include "frontend/interface_font.h"

#include <imgui.h>

namespace fc::frontend {

ImFont* addInterfaceFont(ImFontAtlas& atlas, const std::string& fontPath, bool* loadedTtf) {
  // Latin-1, Latin Extended-A (ğ ş ı İ ő ł …), punctuation, the euro sign and
  // the replacement character.
  static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2000, 0x206F, 0x20AC, 0x20AC, 0xFFFD, 0xFFFD, 0};
  ImFont* font = nullptr;
  if (!fontPath.empty()) {
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    font = atlas.AddFontFromFileTTF(fontPath.c_str(), 48.0f, &cfg, ranges);
  }
  if (loadedTtf) *loadedTtf = font != nullptr;
  return font ? font : atlas.AddFontDefault();
}

}  // namespace fc::frontend

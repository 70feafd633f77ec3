#include "frontend/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <memory>
#include <system_error>

namespace fc::frontend {

namespace {

// Letters the interface's texts are written with beyond ASCII: a font
// without one of them would show boxes in Turkish plates and names.
constexpr FcChar32 kNeededLetters[] = {0x011F, 0x011E, 0x0131, 0x0130, 0x015F, 0x015E, 0x00E7,
                                       0x00C7, 0x00F6, 0x00D6, 0x00FC, 0x00DC, 0x20AC, 0x2026};

struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

std::unique_ptr<FcConfig, ConfigDeleter> loadConfig(const std::filesystem::path& file) {
  std::unique_ptr<FcConfig, ConfigDeleter> config(FcConfigCreate());
  if (!config) return nullptr;
  // A null name loads the system's configuration, honouring $FONTCONFIG_FILE.
  const FcChar8* name = file.empty() ? nullptr : reinterpret_cast<const FcChar8*>(file.c_str());
  if (!FcConfigParseAndLoad(config.get(), name, FcTrue) || !FcConfigBuildFonts(config.get())) return nullptr;
  return config;
}

// A font the interface can draw with: a TrueType file of its own (not one
// face of a collection), still on disk, with every needed letter.
bool usable(FcPattern* font) {
  FcChar8* file = nullptr;
  FcChar8* format = nullptr;
  FcCharSet* letters = nullptr;
  int index = 0;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return false;
  if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
      std::strcmp(reinterpret_cast<const char*>(format), "TrueType") != 0)
    return false;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch && index != 0) return false;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &letters) != FcResultMatch) return false;
  for (FcChar32 c : kNeededLetters)
    if (!FcCharSetHasChar(letters, c)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(reinterpret_cast<const char*>(file), ec);
}

}  // namespace

std::string locateFont(const char* overrideFromEnvironment, const std::filesystem::path& fontconfigFile) {
  // The override is held to the same test as the search's fonts: a file the
  // drawing library could not read would stop the game at start.
  if (overrideFromEnvironment && *overrideFromEnvironment) {
    int faces = 0;
    std::unique_ptr<FcPattern, PatternDeleter> font(
        FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(overrideFromEnvironment), 0, nullptr, &faces));
    if (font && usable(font.get())) return overrideFromEnvironment;
  }

  const auto config = loadConfig(fontconfigFile);
  if (!config) return {};
  std::unique_ptr<FcPattern, PatternDeleter> wanted(
      FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:bold:scalable=true")));
  if (!wanted) return {};
  FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  // Every installed font, closest to the wish first; the first usable one wins.
  FcResult result = FcResultNoMatch;
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontSort(config.get(), wanted.get(), FcFalse, nullptr, &result));
  if (!fonts) return {};
  for (int i = 0; i < fonts->nfont; ++i) {
    if (!usable(fonts->fonts[i])) continue;
    FcChar8* file = nullptr;
    FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file);
    return reinterpret_cast<const char*>(file);
  }
  return {};
}

}  // namespace fc::frontend

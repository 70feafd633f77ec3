// Finding the interface's font through fontconfig, in a font configuration
// of the test's own (a folder with chosen files in it), and the font built
// into the game that takes over when nothing usable is found.
#include "frontend/font_locator.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <fstream>
#include <string>
#include <vector>

#include "frontend/fallback_font.h"
#include "frontend/interface_font.h"
#include "support/temp_dir.h"

namespace fc::frontend {
namespace {

namespace fs = std::filesystem;

// A font configuration that knows only the files in one folder.
class FontFolder {
 public:
  FontFolder() {
    fs::create_directories(dir_ / "fonts");
    std::ofstream(conf()) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << (dir_ / "fonts").string()
                          << "</dir>\n  <cachedir>" << (dir_ / "cache").string() << "</cachedir>\n</fontconfig>\n";
  }
  fs::path conf() const { return dir_ / "fonts.conf"; }
  fs::path add(const std::string& name, const std::vector<unsigned char>& bytes) const {
    const fs::path file = dir_ / "fonts" / name;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return file;
  }

 private:
  testing::TempDir dir_;
};

std::vector<unsigned char> dejaVuBold() {
  const auto data = fallbackFontData();
  return {data.begin(), data.end()};
}

TEST(FontLocator, TakesAUsableFontAndPassesOverFilesThatAreNone) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::vector<unsigned char>>> files;
    const char* expected;  // file name, or "" for none
  };
  const std::vector<unsigned char> notAFont = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'};
  const Case cases[] = {
      {"no fonts at all", {}, ""},
      {"only a file that is no font", {{"Broken.ttf", notAFont}}, ""},
      {"one good font", {{"Face.ttf", dejaVuBold()}}, "Face.ttf"},
      {"a good font beside a broken one", {{"A.ttf", notAFont}, {"B.ttf", dejaVuBold()}}, "B.ttf"},
  };
  for (const Case& c : cases) {
    FontFolder folder;
    for (const auto& [name, bytes] : c.files) folder.add(name, bytes);
    const std::string found = locateFont(nullptr, folder.conf());
    if (*c.expected) EXPECT_EQ(fs::path(found).filename(), c.expected) << c.what;
    else EXPECT_EQ(found, "") << c.what;
  }
}

TEST(FontLocator, AnOverrideIsTakenFirstWhenItIsAUsableFont) {
  FontFolder folder, elsewhere;
  const fs::path found = folder.add("Found.ttf", dejaVuBold());
  const fs::path chosen = elsewhere.add("Chosen.ttf", dejaVuBold());
  const fs::path broken = elsewhere.add("Broken.ttf", {'x', 'y', 'z'});
  const fs::path aFolder = elsewhere.conf().parent_path();
  struct Case {
    const char* override;
    fs::path expected;
  };
  const Case cases[] = {
      {chosen.c_str(), chosen},
      {"/nonexistent/font.ttf", found},
      {broken.c_str(), found},                            // no font: would stop the drawing library
      {aFolder.c_str(), found},                          // a folder
      {"", found},
  };
  for (const Case& c : cases) EXPECT_EQ(locateFont(c.override, folder.conf()), c.expected.string()) << c.override;
}

// Where Debian's DejaVu is installed, the system's configuration picks it.
TEST(FontLocator, SystemSearchPrefersDejaVuSansBold) {
  if (!fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"))
    GTEST_SKIP() << "fonts-dejavu-core is not installed";
  EXPECT_EQ(fs::path(locateFont(nullptr)).filename(), "DejaVuSans-Bold.ttf");
}

// With no font file, or one that cannot be read, the built-in font still
// draws every letter the interface needs rather than boxes.
TEST(InterfaceFont, WithoutAUsableFileTheBuiltInFontHasEveryLetter) {
  for (const std::string& path : {std::string(), std::string("/nonexistent/font.ttf")}) {
    ImFontAtlas atlas;
    bool ttf = false;
    ImFont* font = addInterfaceFont(atlas, path, &ttf);
    ASSERT_TRUE(atlas.Build()) << path;
    EXPECT_TRUE(ttf) << path;
    ASSERT_NE(font, nullptr);
    for (ImWchar c : {ImWchar('A'), ImWchar(0x011F), ImWchar(0x0130), ImWchar(0x015F), ImWchar(0x20AC), ImWchar(0x2026)})
      EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << path << " U+" << std::hex << c;
  }
}

}  // namespace
}  // namespace fc::frontend

#include "frontend/font_locator.h"

#include <filesystem>

namespace fc::frontend {

std::vector<std::string> fontCandidates() {
  return {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
      "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
      "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
  };
}

std::string locateFont(const char* overrideFromEnvironment) {
  std::error_code ec;
  if (overrideFromEnvironment && *overrideFromEnvironment && std::filesystem::exists(overrideFromEnvironment, ec))
    return overrideFromEnvironment;
  for (const std::string& c : fontCandidates())
    if (std::filesystem::exists(c, ec)) return c;
  return {};
}

}  // namespace fc::frontend

#pragma once
// Saving screenshots: where they go and writing the PNG.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fc::frontend {

// $XDG_DATA_HOME/firecrew/screenshots, or ~/.local/share/firecrew/screenshots
// when XDG_DATA_HOME is unset, empty or relative (arguments are the variables'
// values, null when unset).
std::filesystem::path screenshotDirectory(const char* xdgDataHome, const char* home);
// A fresh name such as firecrew-20240131-142501-003.png.
std::string screenshotFileName(int64_t unixSeconds, int counter);

// Writes RGBA rows given bottom row first (as OpenGL reads them) to a PNG with
// the top row first. Creates the parent directory. False on failure.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgbaBottomUp);

}  // namespace fc::frontend

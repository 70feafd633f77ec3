/*
 * Names screenshot files by UTC time and writes bottom-up RGBA pixels as PNG, with every failure
 * to write reported by a false result.
 */
#include "frontend/screenshot.h"

#include <ctime>
#include <system_error>

#include <fmt/format.h>
#include <stb_image_write.h>

#include "platform/base_directories.h"

namespace fc::frontend {

std::filesystem::path screenshotDirectory(const char* xdgDataHome, const char* home) {
  return userDirectory(BaseDirectory::Data, xdgDataHome, home) / "screenshots";
}

std::string screenshotFileName(int64_t unixSeconds, int counter) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return fmt::format("firecrew-{:04}{:02}{:02}-{:02}{:02}{:02}-{:03}.png", tm.tm_year + 1900, tm.tm_mon + 1,
                     tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, counter);
}

bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba) {
  // The product is taken in size_t so that a large picture does not overflow int. A 2 by 2 picture
  // needs 16 bytes; a longer buffer passes and its surplus is not read.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return false;
  std::error_code ec;
  // With ec passed, a folder that cannot be made does not throw; the write below then fails and
  // gives false.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  const int stride = width * 4;
  // Starting at the last row with a negative stride flips the picture upright.
  const uint8_t* last = rgba.data() + static_cast<size_t>(height - 1) * static_cast<size_t>(stride);
  return stbi_write_png(file.string().c_str(), width, height, 4, last, -stride) != 0;
}

}  // namespace fc::frontend

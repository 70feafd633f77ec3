/*
 * Reads a whole file as raw bytes and gives a reason for each failure it detects instead of an
 * empty text.
 */
#include "app/script/script_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fc::script {

std::optional<std::string> readScriptFile(const std::string& path, std::string& why) {
  std::error_code ec;
  // Tested before opening, because on some platforms a folder opens as a stream and fails only
  // when read.
  if (std::filesystem::is_directory(path, ec)) {
    why = "it is a folder";
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) {
    why = "reading it failed";
    return std::nullopt;
  }
  return text;
}

}  // namespace fc::script

#pragma once
// What lies at a progress store's path before SQLite is let near it: nothing,
// an empty file, a file, or something the store must leave alone (a folder, a
// FIFO, a device, a file it may not read). A FIFO is never opened for SQLite,
// which would wait on it for ever.
#include <cstdint>
#include <filesystem>
#include <string>

namespace fc {

struct StoreFileCheck {
  enum class Kind {
    Missing,     // no file (or no folder) there yet
    Empty,       // a regular file of 0 bytes
    File,        // a regular file with contents
    NotAFile,    // a folder, FIFO, socket or device
    Unreadable,  // there, but it may not be read
  };
  Kind kind = Kind::Missing;
  uintmax_t size = 0;
  // What is wrong, for NotAFile and Unreadable ("a folder is in its place",
  // "Permission denied").
  std::string why;
};

StoreFileCheck checkStoreFile(const std::filesystem::path& path);

// The size of a file, 0 when it is missing or cannot be read.
uintmax_t fileSizeOrZero(const std::filesystem::path& path);

}  // namespace fc

/*
 * Sorts what lies at a path into a kind by stat, then opens it and asks again through the
 * descriptor, so the size returned belongs to the file that was really opened. Failures come back
 * as a kind with words in `why`, and size stays 0 on those returns.
 */
#include "engine/store_file_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fc {

StoreFileCheck checkStoreFile(const std::filesystem::path& path) {
  StoreFileCheck out;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // ENOTDIR means that something along the path is not a folder, so no file can be there either.
    if (errno == ENOENT || errno == ENOTDIR) return out;  // Missing
    out.kind = StoreFileCheck::Kind::Unreadable;
    out.why = std::strerror(errno);
    return out;
  }
  if (!S_ISREG(st.st_mode)) {
    out.kind = StoreFileCheck::Kind::NotAFile;
    out.why = S_ISDIR(st.st_mode)    ? "a folder is in its place"
              : S_ISFIFO(st.st_mode) ? "a pipe (FIFO) is in its place"
                                     : "something other than a file is in its place";
    return out;
  }
  // Opening says whether it may be read; non-blocking in case it was swapped
  // for a FIFO since the stat.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    out.kind = StoreFileCheck::Kind::Unreadable;
    out.why = std::strerror(errno);
    return out;
  }
  struct stat opened {};
  // A failed fstat counts as not regular, so its unfilled result is never used for the size.
  const bool regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
  ::close(fd);
  if (!regular) {
    out.kind = StoreFileCheck::Kind::NotAFile;
    out.why = "something other than a file is in its place";
    return out;
  }
  out.size = static_cast<uintmax_t>(opened.st_size);
  out.kind = out.size == 0 ? StoreFileCheck::Kind::Empty : StoreFileCheck::Kind::File;
  return out;
}

uintmax_t fileSizeOrZero(const std::filesystem::path& path) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  // On failure file_size gives the largest uintmax_t, which would pass for a huge file.
  return ec ? 0 : size;
}

}  // namespace fc

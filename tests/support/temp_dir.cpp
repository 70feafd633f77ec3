/*
 * Creates a uniquely named directory on construction and deletes it on destruction.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace fc::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "firecrew-test-XXXXXX").string();
  // mkdtemp rewrites the trailing X's in place, hence the mutable string.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code, failed removal doesn't throw from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace fc::testing

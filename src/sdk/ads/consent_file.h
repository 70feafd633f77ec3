#pragma once
// The consent SDK's own small file: one status digit (0..3). It lives beside
// the progress store but is never part of it, so wiping progress does not
// forget the player's answer, and `--reset-consent` forgets only that.
#include <string>
#include <utility>

#include "platform/consent_sdk.h"

namespace fc::sdk {

class ConsentFile {
 public:
  // An empty path keeps nothing on disk.
  explicit ConsentFile(std::string path) : path_(std::move(path)) {}

  // Unknown when there is no file or it does not hold a status digit.
  ConsentStatus read() const;
  // False when the file could not be written.
  bool write(ConsentStatus status) const;
  // Removes the file; true when it is gone afterwards.
  bool clear() const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace fc::sdk

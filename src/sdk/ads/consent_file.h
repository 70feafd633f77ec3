#pragma once
// The consent SDK's own small file: the status digit (0..3) and, once the
// player has answered, the answer ("3 consented", "3 refused"). It lives
// beside the progress store but is never part of it, so wiping progress does
// not forget the player's answer, and `--reset-consent` forgets only that.
#include <string>
#include <utility>

#include "platform/consent_sdk.h"

namespace fc::sdk {

// What the file holds.
struct ConsentRecord {
  ConsentStatus status = ConsentStatus::Unknown;
  ConsentChoice choice = ConsentChoice::None;
  friend bool operator==(const ConsentRecord&, const ConsentRecord&) = default;
};

class ConsentFile {
 public:
  // An empty path keeps nothing on disk.
  explicit ConsentFile(std::string path) : path_(std::move(path)) {}

  // Unknown and no choice when there is no file or it does not start with a
  // status digit. An obtained status without an answer word was written when
  // "Consent" was the form's only answer, and reads as consented.
  ConsentRecord readRecord() const;
  ConsentStatus read() const { return readRecord().status; }
  // False when the file could not be written.
  bool write(const ConsentRecord& record) const;
  bool write(ConsentStatus status) const { return write(ConsentRecord{status, ConsentChoice::None}); }
  // Removes the file; true when it is gone afterwards.
  bool clear() const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace fc::sdk

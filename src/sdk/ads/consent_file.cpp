#include "sdk/ads/consent_file.h"

#include "platform/file_sync.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fc::sdk {

namespace {

constexpr const char* kConsentedWord = "consented";
constexpr const char* kRefusedWord = "refused";

}  // namespace

ConsentRecord ConsentFile::readRecord() const {
  if (path_.empty()) return {};
  std::ifstream in(path_);
  int value = -1;
  if (!(in >> value) || value < 0 || value > 3) return {};
  ConsentRecord record{static_cast<ConsentStatus>(value), ConsentChoice::None};
  std::string word;
  in >> word;
  if (word == kRefusedWord)
    record.choice = ConsentChoice::Refused;
  else if (word == kConsentedWord || (word.empty() && record.status == ConsentStatus::Obtained))
    record.choice = ConsentChoice::Consented;
  // An answer only goes with an obtained status.
  if (record.status != ConsentStatus::Obtained) record.choice = ConsentChoice::None;
  return record;
}

bool ConsentFile::write(const ConsentRecord& record) const {
  if (path_.empty()) return true;
  // Write beside the file and rename, so a crash never leaves half a file.
  const std::string temp = path_ + ".tmp";
  bool written = false;
  {
    std::ofstream out(temp, std::ios::trunc);
    out << static_cast<int>(record.status);
    if (record.status == ConsentStatus::Obtained && record.choice != ConsentChoice::None)
      out << ' ' << (record.choice == ConsentChoice::Refused ? kRefusedWord : kConsentedWord);
    out << '\n';
    out.close();  // a full disk shows when the bytes leave the buffer
    written = !out.fail();
  }
  std::error_code ec;
  if (written) std::filesystem::rename(temp, path_, ec);
  if (written && !ec) {
    filesWritten();
    return true;
  }
  // A failed write leaves nothing behind: no empty or half temporary file.
  std::filesystem::remove(temp, ec);
  return false;
}

bool ConsentFile::clear() const {
  if (path_.empty()) return true;
  std::error_code ec;
  std::filesystem::remove(path_, ec);
  return !ec;
}

}  // namespace fc::sdk

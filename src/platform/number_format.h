#pragma once
// Number formats used by the game's texts.
#include <cstdint>
#include <locale>
#include <string>

namespace fc {

// The "N0" format: an integer with the group separators of a locale and no
// decimals. The C/POSIX locale (or one that is missing) groups like en-US.
class NumberFormat {
 public:
  NumberFormat();  // en-US style
  // A locale name such as "de_DE.UTF-8"; falls back to en-US style when the
  // name is empty, "C", "POSIX" or not installed. `ok` tells whether it was found.
  explicit NumberFormat(const std::string& localeName, bool* ok = nullptr);

  std::string n0(int64_t value) const;
  const std::string& localeName() const { return name_; }

 private:
  std::locale locale_;
  std::string name_;
};

}  // namespace fc

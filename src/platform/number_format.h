#pragma once
// Number formats used by the game's texts.
#include <cstdint>
#include <locale>
#include <string>
#include <string_view>
#include <vector>

namespace fc {

// The "N0" format: an integer with the group separators of a locale and no
// decimals. The C/POSIX locale groups like en-US.
class NumberFormat {
 public:
  NumberFormat();  // en-US style
  // A locale name in BCP 47 ("de-DE") or POSIX ("de_DE.UTF-8") form; empty,
  // "C" and "POSIX" are en-US style. A name the system cannot provide also
  // falls back to en-US style, with `ok` set to false.
  explicit NumberFormat(const std::string& localeName, bool* ok = nullptr);

  std::string n0(int64_t value) const;
  const std::string& localeName() const { return name_; }

 private:
  std::locale locale_;
  std::string name_;
};

// The POSIX locale names to try, in order, for a BCP 47 or POSIX name:
// "de-DE" gives "de_DE.UTF-8", "de_DE.utf8", "de_DE"; "tr_TR.UTF-8" gives
// itself and the same two after it. Empty for a name that is neither form.
std::vector<std::string> posixLocaleCandidates(std::string_view name);

}  // namespace fc

#include "platform/number_format.h"

#include <fmt/format.h>

namespace fc {
namespace {

// en-US grouping for the C locale, which has none of its own.
class EnUsGrouping final : public std::numpunct<char> {
 protected:
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};

std::locale enUsStyle() { return std::locale(std::locale::classic(), new EnUsGrouping); }

// A language tag as people write it ("de-DE") names the system's UTF-8 locale
// of that language and region ("de_DE.UTF-8").
std::locale systemLocale(const std::string& name) {
  try {
    return std::locale(name);
  } catch (const std::runtime_error&) {
    if (name.find('-') == std::string::npos || name.find('.') != std::string::npos) throw;
    std::string posix = name;
    for (char& c : posix)
      if (c == '-') c = '_';
    return std::locale(posix + ".UTF-8");
  }
}

}  // namespace

NumberFormat::NumberFormat() : locale_(enUsStyle()), name_("en_US") {}

NumberFormat::NumberFormat(const std::string& localeName, bool* ok) : NumberFormat() {
  if (ok) *ok = true;
  if (localeName.empty() || localeName == "C" || localeName == "POSIX") return;
  try {
    const std::locale loc = systemLocale(localeName);
    // A locale without grouping of its own (C-like) keeps the en-US style.
    if (!std::use_facet<std::numpunct<char>>(loc).grouping().empty()) locale_ = loc;
    name_ = localeName;
  } catch (const std::runtime_error&) {
    if (ok) *ok = false;
  }
}

std::string NumberFormat::n0(int64_t value) const { return fmt::format(locale_, "{:L}", value); }

}  // namespace fc

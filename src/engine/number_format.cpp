/*
 * Formats whole numbers with the digit grouping of a chosen locale, or with en-US commas when that
 * locale can't be used or has no grouping. The constructor turns the requested name into POSIX
 * spellings through posixLocaleCandidates and takes the first one the system accepts. n0 then
 * formats with the locale kept from that search.
 */
#include "platform/number_format.h"

#include <fmt/format.h>

#include <cctype>

namespace fc {
namespace {

// en-US grouping for the C locale, which has none of its own.
class EnUsGrouping final : public std::numpunct<char> {
 protected:
  char do_thousands_sep() const override { return ','; }
  // One byte of value 3, not the digit '3': groups of three, repeated leftwards, so 1234567
  // becomes 1,234,567.
  std::string do_grouping() const override { return "\3"; }
};

// The locale owns the facet and deletes it with its last copy.
std::locale enUsStyle() { return std::locale(std::locale::classic(), new EnUsGrouping); }

// An empty text fails. Bytes go through unsigned char because the ctype functions are undefined
// for negative values.
template <class Test>
bool allOf(std::string_view s, Test test) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (!test(c)) return false;
  return true;
}

template <class To>
std::string cased(std::string_view s, To to) {
  std::string out;
  for (unsigned char c : s) out.push_back(static_cast<char>(to(c)));
  return out;
}

}  // namespace

NumberFormat::NumberFormat() : locale_(enUsStyle()), name_("en_US") {}

// Delegating first sets the en-US style, so a name that can't be used still leaves a working
// formatter.
NumberFormat::NumberFormat(const std::string& localeName, bool* ok) : NumberFormat() {
  if (ok) *ok = true;
  if (localeName.empty() || localeName == "C" || localeName == "POSIX") return;
  for (const std::string& candidate : posixLocaleCandidates(localeName)) {
    try {
      // Throws runtime_error when the system lacks this locale; the loop then tries the next
      // spelling.
      std::locale loc(candidate);
      // A locale without grouping of its own (C-like) keeps the en-US style.
      if (!std::use_facet<std::numpunct<char>>(loc).grouping().empty()) locale_ = loc;
      name_ = candidate;
      return;
    } catch (const std::runtime_error&) {
    }
  }
  // Also reached when the name could not be parsed and gave no candidates.
  if (ok) *ok = false;
}

std::string NumberFormat::n0(int64_t value) const { return fmt::format(locale_, "{:L}", value); }

std::vector<std::string> posixLocaleCandidates(std::string_view name) {
  // language[_-]REGION[.codeset][@modifier]
  std::string_view rest = name;
  std::string_view modifier, codeset;
  // The modifier keeps its '@' while the codeset loses its dot, which is put back below.
  if (const size_t at = rest.find('@'); at != std::string_view::npos) {
    modifier = rest.substr(at);
    rest = rest.substr(0, at);
  }
  if (const size_t dot = rest.find('.'); dot != std::string_view::npos) {
    codeset = rest.substr(dot + 1);
    rest = rest.substr(0, dot);
  }
  const size_t sep = rest.find_first_of("_-");
  const std::string_view language = rest.substr(0, sep);
  const std::string_view region = sep == std::string_view::npos ? std::string_view{} : rest.substr(sep + 1);
  if (language.size() < 2 || language.size() > 3 || !allOf(language, [](int c) { return std::isalpha(c); }))
    return {};
  // A region is two letters or three digits ("419"); BCP 47 scripts and variants have no POSIX spelling.
  if (!region.empty() && !(region.size() == 2 && allOf(region, [](int c) { return std::isalpha(c); })) &&
      !(region.size() == 3 && allOf(region, [](int c) { return std::isdigit(c); })))
    return {};
  if (!codeset.empty() && !allOf(codeset, [](int c) { return std::isalnum(c) || c == '-' || c == '_'; })) return {};
  std::string base = cased(language, [](int c) { return std::tolower(c); });
  if (!region.empty()) base += "_" + cased(region, [](int c) { return std::toupper(c); });
  const std::string mod(modifier);
  // "de-de.UTF-8@euro" gives de_DE.UTF-8@euro, de_DE.utf8@euro and de_DE@euro; the fixed UTF-8
  // spelling repeats the first and is dropped.
  std::vector<std::string> out;
  auto add = [&](std::string s) {
    for (const std::string& o : out)
      if (o == s) return;
    out.push_back(std::move(s));
  };
  if (!codeset.empty()) add(base + "." + std::string(codeset) + mod);
  add(base + ".UTF-8" + mod);
  add(base + ".utf8" + mod);
  add(base + mod);
  return out;
}

}  // namespace fc

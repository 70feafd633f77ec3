// The "N0" format: group separators of the chosen locale, en-US style for the
// C and POSIX locales and for locales that are not installed.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/number_format.h"

namespace fc {
namespace {

// Table-driven and plain tests check how a locale name decides the grouping of digits. The format
// tests build a NumberFormat from a name, learn through `found` whether that locale could be had,
// and compare the text `n0` gives. The candidate tests look only at the list of spellings derived
// from a name, so they have no skip for a locale that is not installed.
struct N0Case {
  const char* locale;
  int64_t value;
  const char* expected;
};

class N0Format : public ::testing::TestWithParam<N0Case> {};

TEST_P(N0Format, GroupsThousands) {
  const N0Case& c = GetParam();
  bool found = false;
  const NumberFormat format(c.locale, &found);
  // Skipping returns from the test body, so a missing locale's en-US style fallback is never
  // compared with, say, "5.000".
  if (!found) GTEST_SKIP() << c.locale << " is not installed (scripts/install-deps.sh generates it)";
  EXPECT_EQ(format.n0(c.value), c.expected);
}

// 999 is the last value without a separator; the int32 minimum has a magnitude one above what
// int32 holds.
INSTANTIATE_TEST_SUITE_P(
    Locales, N0Format,
    ::testing::Values(N0Case{"", 5000, "5,000"}, N0Case{"C", 5000, "5,000"}, N0Case{"C", -1500, "-1,500"},
                      N0Case{"POSIX", 1234567, "1,234,567"}, N0Case{"C", 0, "0"}, N0Case{"C", 999, "999"},
                      N0Case{"C", std::numeric_limits<int32_t>::min(), "-2,147,483,648"},
                      N0Case{"en_US.UTF-8", 5000, "5,000"}, N0Case{"en_US.UTF-8", -1500, "-1,500"},
                      N0Case{"de_DE.UTF-8", 5000, "5.000"}, N0Case{"de_DE.UTF-8", -1500, "-1.500"},
                      N0Case{"de_DE.UTF-8", 30000000, "30.000.000"}, N0Case{"de-DE", 1234567, "1.234.567"},
                      N0Case{"en-US", 1234567, "1,234,567"}));

// A player types the name the way their system or their browser spells it.
TEST(N0Format, Bcp47AndPosixNamesOfOneLocaleFormatAlike) {
  for (const char* name : {"de-DE", "de_DE", "de_DE.UTF-8", "de_DE.utf8", "DE-de"}) {
    bool found = false;
    const NumberFormat format(name, &found);
    // Only the first name may skip: once de-DE is found, every other spelling must be found too.
    if (!found && std::string(name) == "de-DE") GTEST_SKIP() << "de_DE is not installed";
    EXPECT_TRUE(found) << name;
    EXPECT_EQ(format.n0(5000), "5.000") << name;
  }
}

struct CandidatesCase {
  const char* name;
  std::vector<std::string> expected;
};

class LocaleCandidates : public ::testing::TestWithParam<CandidatesCase> {};

TEST_P(LocaleCandidates, SpellTheNameAsPosixDoes) {
  EXPECT_EQ(posixLocaleCandidates(GetParam().name), GetParam().expected) << GetParam().name;
}

// The order counts, as whole vectors are compared: a charset given in the name comes first, then
// the UTF-8 spellings, then none. A modifier stays last, as in "ca_ES.UTF-8@valencia".
INSTANTIATE_TEST_SUITE_P(
    Names, LocaleCandidates,
    ::testing::Values(CandidatesCase{"de-DE", {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}},
                      CandidatesCase{"tr-tr", {"tr_TR.UTF-8", "tr_TR.utf8", "tr_TR"}},
                      CandidatesCase{"de_DE.UTF-8", {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}},
                      CandidatesCase{"de_DE.ISO-8859-1", {"de_DE.ISO-8859-1", "de_DE.UTF-8", "de_DE.utf8", "de_DE"}},
                      CandidatesCase{"ca_ES@valencia", {"ca_ES.UTF-8@valencia", "ca_ES.utf8@valencia", "ca_ES@valencia"}},
                      CandidatesCase{"es-419", {"es_419.UTF-8", "es_419.utf8", "es_419"}},
                      CandidatesCase{"fr", {"fr.UTF-8", "fr.utf8", "fr"}},
                      // Not a locale name at all: nothing to try.
                      CandidatesCase{"", {}}, CandidatesCase{"x", {}}, CandidatesCase{"de-Deutschland", {}},
                      CandidatesCase{"../../etc/passwd", {}}, CandidatesCase{"de_DE.UTF 8", {}}));

TEST(N0Format, MissingLocaleFallsBackToEnUsStyle) {
  // Starts true, so the check below passes only if the constructor clears it.
  bool found = true;
  const NumberFormat format("xx_NOWHERE.UTF-8", &found);
  EXPECT_FALSE(found);
  EXPECT_EQ(format.n0(5000), "5,000");
}

}  // namespace
}  // namespace fc

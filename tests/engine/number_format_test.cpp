// The "N0" format: group separators of the chosen locale, en-US style for the
// C and POSIX locales and for locales that are not installed.
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/number_format.h"

namespace fc {
namespace {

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
  if (!found) GTEST_SKIP() << c.locale << " is not installed (scripts/install-deps.sh generates it)";
  EXPECT_EQ(format.n0(c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, N0Format,
    ::testing::Values(N0Case{"", 5000, "5,000"}, N0Case{"C", 5000, "5,000"}, N0Case{"C", -1500, "-1,500"},
                      N0Case{"POSIX", 1234567, "1,234,567"}, N0Case{"C", 0, "0"}, N0Case{"C", 999, "999"},
                      N0Case{"C", std::numeric_limits<int32_t>::min(), "-2,147,483,648"},
                      N0Case{"en_US.UTF-8", 5000, "5,000"}, N0Case{"en_US.UTF-8", -1500, "-1,500"},
                      N0Case{"de_DE.UTF-8", 5000, "5.000"}, N0Case{"de_DE.UTF-8", -1500, "-1.500"},
                      N0Case{"de_DE.UTF-8", 30000000, "30.000.000"}, N0Case{"de-DE", 1234567, "1.234.567"},
                      N0Case{"en-US", 1234567, "1,234,567"}));

TEST(N0Format, MissingLocaleFallsBackToEnUsStyle) {
  bool found = true;
  const NumberFormat format("xx_NOWHERE.UTF-8", &found);
  EXPECT_FALSE(found);
  EXPECT_EQ(format.n0(5000), "5,000");
}

}  // namespace
}  // namespace fc

// Which number locale each command formats money with: a named one must
// exist, the window follows the environment, scripts stay en-US style.
#include "app/number_locale.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/number_format.h"

namespace fc::app {
namespace {

struct Environment {
  std::map<std::string, std::string> vars;
  std::function<const char*(const char*)> lookup() const {
    return [this](const char* name) -> const char* {
      auto it = vars.find(name);
      return it == vars.end() ? nullptr : it->second.c_str();
    };
  }
};

bool installed(const char* name) {
  bool found = false;
  NumberFormat probe(name, &found);
  return found;
}

TEST(NumberLocale, ANamedLocaleTheSystemLacksIsAnErrorNotAFallback) {
  const Environment env{{{"LANG", "de_DE.UTF-8"}}};
  for (bool window : {true, false}) {
    const NumberLocaleChoice c = chooseNumberLocale("xx-QQ", window, env.lookup());
    EXPECT_NE(c.error.find("xx-QQ"), std::string::npos) << c.error;
    EXPECT_TRUE(c.name.empty());
  }
}

struct EnvCase {
  std::map<std::string, std::string> vars;
  bool window;
  const char* expectedName;  // what the engine is given
};

class EnvironmentLocale : public ::testing::TestWithParam<EnvCase> {};

TEST_P(EnvironmentLocale, FollowsThePrecedenceOfTheVariables) {
  if (!installed("de_DE.UTF-8")) GTEST_SKIP() << "de_DE is not installed";
  const EnvCase& c = GetParam();
  const Environment env{c.vars};
  const NumberLocaleChoice choice = chooseNumberLocale("", c.window, env.lookup());
  EXPECT_EQ(choice.name, c.expectedName);
  EXPECT_TRUE(choice.error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Variables, EnvironmentLocale,
    ::testing::Values(EnvCase{{{"LANG", "de_DE.UTF-8"}}, true, "de_DE.UTF-8"},
                      EnvCase{{{"LANG", "C"}, {"LC_NUMERIC", "de_DE.UTF-8"}}, true, "de_DE.UTF-8"},
                      EnvCase{{{"LC_NUMERIC", "de_DE.UTF-8"}, {"LC_ALL", "C"}}, true, "C"},
                      EnvCase{{{"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}}, true, "de_DE.UTF-8"},
                      // Headless runs keep en-US style on any machine.
                      EnvCase{{{"LC_ALL", "de_DE.UTF-8"}}, false, ""},
                      // A locale the environment names but the system lacks: en-US style.
                      EnvCase{{{"LANG", "xx_QQ.UTF-8"}}, true, ""}, EnvCase{{}, true, ""}));

TEST(NumberLocale, AMissingEnvironmentLocaleIsNotedForTheLog) {
  const Environment env{{{"LANG", "xx_QQ.UTF-8"}}};
  const NumberLocaleChoice c = chooseNumberLocale("", true, env.lookup());
  EXPECT_TRUE(c.error.empty());
  EXPECT_NE(c.note.find("xx_QQ.UTF-8"), std::string::npos);
}

}  // namespace
}  // namespace fc::app

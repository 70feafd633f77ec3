#pragma once
// Which number locale a run formats money with. A locale named on the command
// line must exist (a silent fallback would show "5,000" to a player who asked
// for "5.000"); the window follows the environment's number locale when none
// is named, and the headless commands keep en-US style so that scripts give
// the same texts on every machine.
#include <functional>
#include <string>

namespace fc::app {

struct NumberLocaleChoice {
  std::string name;   // for EngineSettings::locale; empty: en-US style
  std::string error;  // set when the named locale cannot be provided
  std::string note;   // a line for the log (an environment locale that is missing)
};

// `option` is --locale (empty when not given); `followEnvironment` is true for
// `play`; `lookup` reads an environment variable.
NumberLocaleChoice chooseNumberLocale(const std::string& option, bool followEnvironment,
                                      const std::function<const char*(const char*)>& lookup);

}  // namespace fc::app

/*
 * Picks the number locale by trying candidates on the system through a probe NumberFormat. A
 * missing --locale is an error, while a missing environment locale only leaves a note and the
 * empty name.
 */
#include "app/number_locale.h"

#include <fmt/format.h>

#include "platform/number_format.h"

namespace fc::app {

NumberLocaleChoice chooseNumberLocale(const std::string& option, bool followEnvironment,
                                      const std::function<const char*(const char*)>& lookup) {
  NumberLocaleChoice c;
  bool found = true;
  if (!option.empty()) {
    NumberFormat probe(option, &found);
    if (found) c.name = option;
    else
      c.error = fmt::format("--locale {}: the system has no such locale (`locale -a` lists those it has; "
                            "names look like de-DE or de_DE.UTF-8)",
                            option);
    return c;
  }
  if (!followEnvironment) return c;
  std::string env;
  // The first variable that is set and not empty decides, even if its locale then proves missing;
  // later ones are not tried.
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"})
    if (const char* v = lookup(variable); v && *v) {
      env = v;
      break;
    }
  if (env.empty()) return c;
  NumberFormat probe(env, &found);
  if (found) c.name = env;
  else c.note = fmt::format("number locale {} from the environment is not installed; money shows en-US style", env);
  return c;
}

}  // namespace fc::app

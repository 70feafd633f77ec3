/*
 * Picks the per-user directory for data, config or state: an absolute XDG value wins, otherwise
 * the default under the home directory is used. The one-argument overload reads both values from
 * the environment.
 */
#include "platform/base_directories.h"

#include <cstdlib>

namespace fc {

namespace {

struct BaseDirectoryRule {
  const char* variable;
  const char* defaultUnderHome;
};

BaseDirectoryRule rule(BaseDirectory which) {
  switch (which) {
    case BaseDirectory::Data: return {"XDG_DATA_HOME", ".local/share"};
    case BaseDirectory::Config: return {"XDG_CONFIG_HOME", ".config"};
    case BaseDirectory::State: return {"XDG_STATE_HOME", ".local/state"};
  }
  return {"XDG_DATA_HOME", ".local/share"};
}

}  // namespace

std::filesystem::path userDirectory(BaseDirectory which, const char* xdgValue, const char* home) {
  // An unset, empty or relative value is passed over.
  if (xdgValue && *xdgValue && std::filesystem::path(xdgValue).is_absolute())
    return std::filesystem::path(xdgValue) / "firecrew";
  // Without a home the result is relative to the working directory, such as ./.config/firecrew.
  const std::filesystem::path homeDir = home && *home ? home : ".";
  return homeDir / rule(which).defaultUnderHome / "firecrew";
}

std::filesystem::path userDirectory(BaseDirectory which) {
  return userDirectory(which, std::getenv(rule(which).variable), std::getenv("HOME"));
}

}  // namespace fc

// The user's folders: each base directory reads its own variable, takes only
// an absolute value from it, and otherwise falls back to its place under $HOME.
#include "platform/base_directories.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace fc {
namespace {

struct DirectoryCase {
  BaseDirectory which;
  const char* xdg;
  const char* home;
  const char* expected;
};

TEST(BaseDirectories, AbsoluteValuesOnlyOtherwiseTheDefaultUnderHome) {
  const DirectoryCase cases[] = {
      {BaseDirectory::Data, "/srv/data", "/home/u", "/srv/data/firecrew"},
      {BaseDirectory::Data, nullptr, "/home/u", "/home/u/.local/share/firecrew"},
      {BaseDirectory::Data, "", "/home/u", "/home/u/.local/share/firecrew"},
      {BaseDirectory::Data, "data", "/home/u", "/home/u/.local/share/firecrew"},
      {BaseDirectory::Config, "/etc/u", "/home/u", "/etc/u/firecrew"},
      {BaseDirectory::Config, "./cfg", "/home/u", "/home/u/.config/firecrew"},
      // "~" is not expanded by anyone: a value starting with it is relative.
      {BaseDirectory::Config, "~/.config", "/home/u", "/home/u/.config/firecrew"},
      {BaseDirectory::State, "/var/s", "/home/u", "/var/s/firecrew"},
      {BaseDirectory::State, "../state", "/home/u", "/home/u/.local/state/firecrew"},
      {BaseDirectory::State, nullptr, "/home/u", "/home/u/.local/state/firecrew"},
      // No home either: beside the working folder rather than at the root.
      {BaseDirectory::State, "state", nullptr, "./.local/state/firecrew"},
      {BaseDirectory::Data, nullptr, "", "./.local/share/firecrew"},
  };
  for (const DirectoryCase& c : cases)
    EXPECT_EQ(userDirectory(c.which, c.xdg, c.home).string(), c.expected)
        << static_cast<int>(c.which) << " " << (c.xdg ? c.xdg : "(unset)");
}

// Sets an environment variable for the test's length.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(BaseDirectories, EachFolderReadsItsOwnVariable) {
  ScopedVariable home("HOME", "/home/p");
  ScopedVariable data("XDG_DATA_HOME", "/d");
  ScopedVariable config("XDG_CONFIG_HOME", "relative");
  ScopedVariable state("XDG_STATE_HOME", "/s");
  EXPECT_EQ(userDirectory(BaseDirectory::Data).string(), "/d/firecrew");
  EXPECT_EQ(userDirectory(BaseDirectory::Config).string(), "/home/p/.config/firecrew");
  EXPECT_EQ(userDirectory(BaseDirectory::State).string(), "/s/firecrew");
}

}  // namespace
}  // namespace fc

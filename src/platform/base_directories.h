#pragma once
// Where the game keeps a user's files, after the XDG base-directory rules:
// progress and screenshots under $XDG_DATA_HOME, the settings under
// $XDG_CONFIG_HOME, the run logs under $XDG_STATE_HOME, each in a "firecrew"
// folder. A variable that is unset, empty or relative is ignored (the rules
// require an absolute path), and the default under $HOME is used instead.
#include <filesystem>

namespace fc {

enum class BaseDirectory { Data, Config, State };

// The game's folder in `which`, from the variable's value and $HOME's (null
// when unset): e.g. Data → "<xdg>/firecrew" or "<home>/.local/share/firecrew".
// Without a usable $HOME the default is taken relative to the working folder.
std::filesystem::path userDirectory(BaseDirectory which, const char* xdgValue, const char* home);
// The same from this process's environment.
std::filesystem::path userDirectory(BaseDirectory which);

}  // namespace fc

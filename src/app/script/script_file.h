#pragma once
// Reading a script file whole: a folder, a file that cannot be read and a
// read that fails half-way are errors, never an empty script that "passes".
// Pipes and devices are read like files (`firecrew run /dev/stdin`).
#include <optional>
#include <string>

namespace fc::script {

// The text of the file at `path`; nothing, with the reason in `why`, when it
// cannot be read.
std::optional<std::string> readScriptFile(const std::string& path, std::string& why);

}  // namespace fc::script

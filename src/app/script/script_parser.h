#pragma once
// Reads script text into commands. The whole script is checked first, so a
// malformed line stops the run before anything has happened.
#include <string>
#include <string_view>

#include "app/script/script.h"
#include "app/script/script_error.h"

namespace fc::script {

// Throws ScriptError for the first malformed line.
Script parseScript(std::string_view text, std::string name);

}  // namespace fc::script

#pragma once
// The state of a run as JSON, for a script's `dump` line: scene and clock, the
// progress store, the objects active in the scene with their texts and fills,
// and the log.
#include <string>
#include <string_view>

#include "platform/engine.h"

namespace fc::script {

std::string dumpState(Engine& engine);

// `text` as a JSON string literal, quotes included.
std::string jsonString(std::string_view text);

}  // namespace fc::script

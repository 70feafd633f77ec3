#pragma once
// Arguments of named operations and values of reflected fields.
#include <string>
#include <variant>

#include "platform/handle.h"

namespace fc {

class Text;

// The argument a widget binding, a timed call or a script passes to a named
// operation: none, a bool, an int, a float, a string or a text widget.
using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<Text>>;

enum class ArgKind { None, Bool, Int, Float, String, Text };

const char* argKindName(ArgKind kind);
std::string describeValue(const Value& value);

}  // namespace fc

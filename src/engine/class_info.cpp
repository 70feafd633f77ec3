/*
 * Finds a class's operations and fields by name, and turns argument kinds and values into readable
 * text. Both lookups scan in order, so the first match wins, and give null when nothing matches.
 */
#include "platform/class_info.h"

#include <fmt/format.h>

#include "platform/widgets.h"

namespace fc {

const OperationInfo* ClassInfo::findOperation(std::string_view n) const {
  for (const auto& op : operations)
    if (op.name == n) return &op;
  return nullptr;
}

const FieldInfo* ClassInfo::findField(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const char* argKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "none";
    case ArgKind::Bool: return "bool";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::String: return "string";
    case ArgKind::Text: return "text";
  }
  return "?";
}

std::string describeValue(const Value& value) {
  struct V {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return fmt::format("{}", f); }
    // The quotes tell the string "none" from an empty value, which prints as a bare none.
    std::string operator()(const std::string& s) const { return fmt::format("\"{}\"", s); }
    // The reference is tested first, so one without a live text is described instead of being
    // dereferenced.
    std::string operator()(const Ref<Text>& t) const { return t ? fmt::format("text \"{}\"", t->text) : "text (none)"; }
  };
  return std::visit(V{}, value);
}

}  // namespace fc

#pragma once
// Finds what a script names — behaviours, fields, scene objects — in the
// engine's current scene, at the moment a command runs.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/reference.h"
#include "platform/class_info.h"
#include "platform/engine.h"

namespace fc::script {

// The end of a path: the behaviour it names, and the field view when the path
// goes on into fields. The behaviour pointer is only used within one command.
struct Resolved {
  Behaviour* behaviour = nullptr;
  std::optional<FieldView> field;
};

class TargetResolver {
 public:
  explicit TargetResolver(Engine& engine) : engine_(engine) {}

  // Remembers the classes in the scene, so that a class seen once stays a
  // known name after its last object is gone (`expect count Fire == 0`).
  void noteClasses();
  bool knowsClass(std::string_view className) const;

  // Active behaviours of a class, in scene order.
  std::vector<Behaviour*> active(std::string_view className) const;

  // Errors (ScriptError with `line`) for an unknown class, no active instance,
  // several active ones without #k, and fields that do not exist or hold no object.
  Resolved resolve(const TargetPath& path, int line);
  GameObject& object(const ObjectName& named, int line);
  // Whether the named object is in the scene and not being destroyed: a name
  // or a reference to an object that is gone is false, not an error. An
  // unknown class or field still is.
  bool exists(const ObjectName& named, int line);

 private:
  Behaviour& behaviour(const TargetPath& path, int line);

  Engine& engine_;
  std::set<std::string, std::less<>> known_;
  // The engine's count of attached behaviours when the classes were last
  // noted: unless it grew, no behaviour of a new class can have come.
  uint64_t notedAt_ = 0;
};

}  // namespace fc::script

#pragma once
// How a script names behaviours and scene objects.
//
//   Class             the one active behaviour of that class
//   Class#k           the k-th active one in scene order, from 0
//   Class.field[i]    a field of it (an element of an array field); further
//                     steps read a field of a behaviour on the object the
//                     previous step refers to
//   "Name"            a scene object by name (objects only)
#include <optional>
#include <string>
#include <vector>

namespace fc::script {

struct FieldStep {
  std::string name;
  std::optional<int> element;  // [i]
};

struct TargetPath {
  std::string className;
  std::optional<int> instance;  // #k
  std::vector<FieldStep> fields;

  std::string text() const;
};

// An object named by a path (the object a behaviour sits on, or the object a
// field refers to) or by its name in quotes.
struct ObjectName {
  std::optional<TargetPath> path;
  std::string name;  // when no path

  std::string text() const;
};

}  // namespace fc::script

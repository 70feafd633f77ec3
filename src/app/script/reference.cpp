/*
 * Writes parsed references back in script notation for messages: class Car, instance 2, field
 * wheels, element 0 gives `Car#2.wheels[0]`.
 */
#include "app/script/reference.h"

#include <fmt/format.h>

namespace fc::script {

std::string TargetPath::text() const {
  std::string s = className;
  if (instance) s += fmt::format("#{}", *instance);
  for (const FieldStep& f : fields) {
    s += '.';
    s += f.name;
    if (f.element) s += fmt::format("[{}]", *f.element);
  }
  return s;
}

std::string ObjectName::text() const { return path ? path->text() : fmt::format("\"{}\"", name); }

}  // namespace fc::script

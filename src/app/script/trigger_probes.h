#pragma once
// Stand-in colliders for trigger reports: when a script makes "a collider
// tagged Player" enter a trigger without naming an object, the report comes
// from a probe object of the runner's own, one per tag, kept far below the
// scene so that physics never finds it overlapping anything.
#include <map>
#include <string>

#include "platform/engine.h"
#include "platform/physics.h"

namespace fc::script {

class TriggerProbes {
 public:
  explicit TriggerProbes(Engine& engine) : engine_(engine) {}

  // The probe's collider for `tag`, made again after a scene change.
  Collider& probe(const std::string& tag);

 private:
  Engine& engine_;
  std::map<std::string, ObjectRef> probes_;
};

}  // namespace fc::script

/*
 * Copies the target's position and rotation in the late update; without a target the object keeps
 * its own.
 */
#include "input/follow.h"

namespace fc {

const ClassInfo& Follow::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Follow>("Follow").field("target", &Follow::target).build();
  return info;
}

void Follow::lateUpdate() {
  const Transform* t = target.get();
  if (!t) return;
  transform().setPosition(t->position());
  transform().setRotation(t->rotation());
}

}  // namespace fc

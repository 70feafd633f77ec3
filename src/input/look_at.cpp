/*
 * Turns the object to the target's current position every frame; without a target, nothing
 * changes.
 */
#include "input/look_at.h"

namespace fc {

const ClassInfo& lookAt::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<lookAt>("lookAt").field("player", &lookAt::player).build();
  return info;
}

void lookAt::update() {
  if (player) transform().lookAt(player->position(), kUp);
}

}  // namespace fc

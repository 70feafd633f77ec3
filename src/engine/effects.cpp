/*
 * Stops emission on this system, then on direct children that carry one, which pass it on.
 */
#include "platform/effects.h"

#include "platform/game_object.h"

namespace fc {

void ParticleSystem::stop() {
  emitting_ = false;
  for (GameObject* c : gameObject().children())
    if (auto* ps = c->getComponent<ParticleSystem>()) ps->stop();
}

}  // namespace fc

/*
 * Hands out one box collider per tag, reusing the tag's object while its reference still leads to
 * one and building a new one otherwise.
 */
#include "app/script/trigger_probes.h"

#include <fmt/format.h>

namespace fc::script {

Collider& TriggerProbes::probe(const std::string& tag) {
  if (GameObject* g = probes_[tag].get())
    if (auto* c = g->getComponent<BoxCollider>()) return *c;
  GameObject& g = engine_.createObject(fmt::format("script probe ({})", tag));
  g.setTag(tag);
  g.transform().setPosition(Vec3{0.0f, -100000.0f, 0.0f});
  auto& collider = g.addComponent<BoxCollider>();
  probes_[tag] = g.ref();
  return collider;
}

}  // namespace fc::script

#pragma once
// Physics that moves nothing and reports no overlaps: for tests that raise
// trigger events themselves.
#include "engine/physics_backend.h"

namespace fc {

class NullPhysics final : public PhysicsBackend {
 public:
  void step(Engine&, float) override {}
  void overlaps(Engine&, std::vector<std::pair<Collider*, Collider*>>& out) override { out.clear(); }
  void forget(GameObject&) override {}
  void clear() override {}
};

}  // namespace fc

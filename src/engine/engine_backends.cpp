/*
 * Gives the engine its store first, opened with the engine's own log, and then a new Bullet
 * backend.
 */
#include "engine/engine_backends.h"

#include "engine/bullet_physics.h"

namespace fc {

std::unique_ptr<PhysicsBackend> makeBulletPhysics() { return std::make_unique<BulletPhysics>(); }

void installEngineBackends(Engine& engine, const StoreOptions& store) {
  engine.setStore(openProgressStore(store, engine.log()));
  engine.setPhysics(makeBulletPhysics());
}

}  // namespace fc

#pragma once
// Start-up wiring of the engine's real back ends: the progress store on disk
// and Bullet physics. The application calls this once, before the first scene.
#include <memory>

#include "engine/physics_backend.h"
#include "engine/store_opening.h"
#include "platform/engine.h"

namespace fc {

// Bullet physics behind the engine's physics seam.
std::unique_ptr<PhysicsBackend> makeBulletPhysics();

// Opens the progress store as `store` says (see openProgressStore) and gives
// the engine Bullet physics.
void installEngineBackends(Engine& engine, const StoreOptions& store);

}  // namespace fc

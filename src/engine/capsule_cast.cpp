/*
 * Runs the physics back end's capsule sweep and reduces its hit to fraction, normal and point; no
 * hit stays empty.
 */
#include "platform/capsule_cast.h"

#include "engine/physics_backend.h"
#include "platform/engine.h"

namespace fc {

std::optional<CapsuleHit> castCapsule(Engine& engine, Vec3 from, Vec3 to, float radius, float height) {
  const std::optional<RayHit> hit = engine.physics().sweepCapsule(from, to, radius, height);
  if (!hit) return std::nullopt;
  return CapsuleHit{hit->fraction, hit->normal, hit->point};
}

}  // namespace fc

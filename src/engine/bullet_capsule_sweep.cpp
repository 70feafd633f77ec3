// The capsule sweep of BulletPhysics: a convex sweep of a Bullet capsule
// against every solid collision object in the world.
#include <btBulletDynamicsCommon.h>

#include "engine/bullet_physics.h"

namespace fc {
namespace {

// The closest solid surface the capsule moves into. Triggers are passed, and
// so is a surface whose normal points along the movement: the capsule is
// leaving it (it starts touching it, as a character pressed against a wall).
struct SolidSweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
  SolidSweepCallback(const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), direction((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    return ClosestConvexResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const btVector3 normal =
        normalInWorldSpace ? result.m_hitNormalLocal
                           : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    if (normal.dot(direction) > btScalar(0)) return btScalar(1);
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  btVector3 direction;
};

}  // namespace

std::optional<RayHit> BulletPhysics::sweepCapsule(Vec3 from, Vec3 to, float radius, float height) const {
  const btVector3 a(from.x, from.y, from.z), b(to.x, to.y, to.z);
  if ((b - a).length2() < btScalar(1e-12)) return std::nullopt;
  const float cylinder = height > 2.0f * radius ? height - 2.0f * radius : 0.0f;
  btCapsuleShape capsule(radius, cylinder);
  btTransform start, end;
  start.setIdentity();
  end.setIdentity();
  start.setOrigin(a);
  end.setOrigin(b);
  SolidSweepCallback hit(a, b);
  world_->convexSweepTest(&capsule, start, end, hit);
  if (!hit.hasHit()) return std::nullopt;
  RayHit out;
  out.point = {hit.m_hitPointWorld.x(), hit.m_hitPointWorld.y(), hit.m_hitPointWorld.z()};
  out.normal = {hit.m_hitNormalWorld.x(), hit.m_hitNormalWorld.y(), hit.m_hitNormalWorld.z()};
  out.fraction = static_cast<float>(hit.m_closestHitFraction);
  return out;
}

}  // namespace fc

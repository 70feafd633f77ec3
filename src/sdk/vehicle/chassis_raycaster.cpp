#include "chassis_raycaster.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace fc {
namespace {

// The first hit along a ray, as a fraction of its length.
struct RayHit {
  btScalar fraction = 1.0f;
  btVector3 normal{0.0f, 1.0f, 0.0f};
  bool hit = false;
};

// Every collision object whose bounds the ray passes through, into `objects`.
struct BoundsAlongRay final : btBroadphaseRayCallback {
  BoundsAlongRay(const btVector3& from, const btVector3& to, std::vector<const btCollisionObject*>& found)
      : objects(found) {
    objects.clear();
    const btVector3 direction = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = direction.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  std::vector<const btCollisionObject*>& objects;
};

// Exact ray against a box: Bullet's general convex ray test loses centimetres
// on boxes as large as a road, which reads as a bumpy road to the springs.
void rayBox(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& to, RayHit& best) {
  const btTransform inverse = pose.inverse();
  const btVector3 a = inverse * from, d = inverse * to - a;
  const btVector3 half = box.getHalfExtentsWithMargin();
  btScalar enter = 0.0f, leave = best.fraction;
  int axis = -1;
  btScalar sign = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < btScalar(1e-9)) {
      if (a[i] < -half[i] || a[i] > half[i]) return;
      continue;
    }
    btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
    btScalar faceSign = -1.0f;  // entering through the low face
    if (t0 > t1) {
      std::swap(t0, t1);
      faceSign = 1.0f;
    }
    if (t0 > enter) {
      enter = t0;
      axis = i;
      sign = faceSign;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return;
  }
  if (axis < 0 || enter >= best.fraction) return;  // starts inside: not a road under the wheel
  btVector3 local(0.0f, 0.0f, 0.0f);
  local[axis] = sign;
  best = RayHit{enter, pose.getBasis() * local, true};
}

void rayShape(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
              const btVector3& from, const btVector3& to, RayHit& best) {
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    rayBox(static_cast<const btBoxShape&>(shape), pose, from, to, best);
  } else if (shape.isCompound()) {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
      rayShape(object, *compound.getChildShape(i), pose * compound.getChildTransform(i), from, to, best);
  } else {
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    ray.m_closestHitFraction = best.fraction;
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                                    const_cast<btCollisionObject*>(&object), &shape, pose, ray);
    if (ray.hasHit() && ray.m_closestHitFraction < best.fraction)
      best = RayHit{ray.m_closestHitFraction, ray.m_hitNormalWorld.normalized(), true};
  }
}

}  // namespace

void* ChassisRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  if (!world_) return nullptr;
  BoundsAlongRay candidates(from, to, candidates_);
  world_->getBroadphase()->rayTest(from, to, candidates);
  // Nearest first whatever order the broadphase reports in, so that the same
  // scene always gives the same hit.
  RayHit best;
  const btCollisionObject* road = nullptr;
  for (const btCollisionObject* object : candidates.objects) {
    if (!object || object == chassis_ || !object->hasContactResponse()) continue;
    const RayHit before = best;
    rayShape(*object, *object->getCollisionShape(), object->getWorldTransform(), from, to, best);
    if (best.hit && best.fraction < before.fraction) road = object;
  }
  if (!road) return nullptr;
  result.m_hitPointInWorld = from.lerp(to, best.fraction);
  result.m_hitNormalInWorld = best.normal;
  result.m_distFraction = best.fraction;
  // The vehicle only tests the result for null: it treats every road as fixed.
  return const_cast<btCollisionObject*>(road);
}

}  // namespace fc

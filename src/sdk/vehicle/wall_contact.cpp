#include "wall_contact.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

namespace fc {
namespace {

// A point this close counts as touching (Bullet keeps points a little apart
// as well as those pressed together).
constexpr float kTouchDistance = 0.03f;
// A normal must lie this much along the ground to be a wall's.
constexpr float kLevelShare = 0.6f;

}  // namespace

WallContact wallContact(btDispatcher& dispatcher, const btCollisionObject& chassis) {
  btVector3 sum(0.0f, 0.0f, 0.0f);
  bool touching = false;
  // The manifolds are the pairs of bodies that came close in the last pass,
  // only a handful around one vehicle: there is no scene-wide search here.
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const bool first = m->getBody0() == &chassis;
    if (!first && m->getBody1() != &chassis) continue;
    const btCollisionObject* other = first ? m->getBody1() : m->getBody0();
    if (!other->hasContactResponse()) continue;  // trigger volumes
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      if (point.getDistance() > kTouchDistance) continue;
      // Bullet's normal points from the second body towards the first.
      btVector3 away = first ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
      away.setY(0.0f);
      const btScalar level = away.length();
      if (level < kLevelShare) continue;
      sum += away / level;
      touching = true;
    }
  }
  WallContact out;
  const btScalar length = sum.length();
  if (!touching || length < 1e-4f) return out;
  out.touching = true;
  out.awayFromWall = Vec3{sum.x(), 0.0f, sum.z()} / static_cast<float>(length);
  return out;
}

}  // namespace fc

#pragma once
// Wheel rays of a raycast vehicle that see the road, not the vehicle itself.
#include <vector>

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionObject;
class btCollisionWorld;

namespace fc {

// Bullet's own vehicle raycaster only counts hits on rigid bodies, and the
// engine keeps static scenery as plain collision objects; it also stops at the
// first trigger volume (a fuel station's), lifting the wheels off the road
// inside it. This one casts against everything solid except the chassis.
class ChassisRaycaster final : public btVehicleRaycaster {
 public:
  explicit ChassisRaycaster(const btCollisionObject& chassis) : chassis_(&chassis) { candidates_.reserve(16); }

  // The world to cast in, set before each vehicle step.
  void setWorld(btCollisionWorld* world) { world_ = world; }

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  const btCollisionObject* chassis_;
  btCollisionWorld* world_ = nullptr;
  // What a ray's bounds test found, kept from ray to ray so that casting
  // allocates nothing once it has grown.
  std::vector<const btCollisionObject*> candidates_;
};

}  // namespace fc

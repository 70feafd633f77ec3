#pragma once
// Rigid bodies and colliders. The engine's physics back end steps them at the
// fixed step and derives trigger enter, stay and leave from their overlaps.
#include "platform/component.h"
#include "platform/math.h"

namespace fc {

enum class Constraints { None, FreezeAll };

class Rigidbody final : public ClonedComponent<Rigidbody> {
 public:
  float mass = 1.0f;
  bool useGravity = true;
  bool isKinematic = false;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  Constraints constraints = Constraints::None;

  Vec3 velocity{0.0f};
  Vec3 angularVelocity{0.0f};

  // Ordinary force mode: over the next fixed step the velocity changes by
  // force * dt / mass.
  void addForce(Vec3 force) { pendingForce_ += force; }
  // Velocity change now (impulse / mass).
  void addImpulse(Vec3 impulse) { velocity += impulse / mass; }
  Vec3 pendingForce() const { return pendingForce_; }
  Vec3 takePendingForce() {
    Vec3 f = pendingForce_;
    pendingForce_ = Vec3{0.0f};
    return f;
  }

 private:
  Vec3 pendingForce_{0.0f};
};

enum class ColliderShape { Box, Sphere, Capsule };

// A collider on its object; `center` and the sizes are in the object's local
// space. A trigger reports overlaps and does not push.
class Collider : public ClonedComponent<Collider> {
 public:
  ColliderShape shape = ColliderShape::Box;
  bool isTrigger = false;
  Vec3 center{0.0f};
  Vec3 size{1.0f};      // box
  float radius = 0.5f;  // sphere, capsule
  float height = 2.0f;  // capsule, along local y
};

class BoxCollider final : public ClonedComponent<BoxCollider, Collider> {
 public:
  BoxCollider() { shape = ColliderShape::Box; }
};
class SphereCollider final : public ClonedComponent<SphereCollider, Collider> {
 public:
  SphereCollider() { shape = ColliderShape::Sphere; }
};
class CapsuleCollider final : public ClonedComponent<CapsuleCollider, Collider> {
 public:
  CapsuleCollider() { shape = ColliderShape::Capsule; }
};

}  // namespace fc

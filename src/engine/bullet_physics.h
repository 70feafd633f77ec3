#pragma once
// Physics on Bullet: rigid bodies under gravity and forces, solid and trigger
// colliders, and the overlaps that trigger reports come from.
//
// Each collider becomes a Bullet collision object. The first collider of an
// object that carries a non-kinematic Rigidbody is that body's shape; every
// other collider follows its object's transform. Before each step transforms
// are read into Bullet, after it rigid body poses and velocities are written
// back. Same inputs, same results: one fixed-size step per call, no sleeping,
// objects kept in scene order.
//
// Colliders are told to the back end as they are attached; one waits until
// its object is active and then joins, in scene order with the others that
// join in the same step. The scene is searched only once, for colliders that
// were there before the back end was installed.
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics_backend.h"
#include "platform/handle.h"
#include "platform/math.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionShape;
class btRigidBody;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;

namespace fc {

class Rigidbody;

class BulletPhysics final : public PhysicsBackend {
 public:
  BulletPhysics();
  ~BulletPhysics() override;
  BulletPhysics(const BulletPhysics&) = delete;
  BulletPhysics& operator=(const BulletPhysics&) = delete;

  void step(Engine& engine, float dt) override;
  void overlaps(Engine& engine, std::vector<std::pair<Collider*, Collider*>>& out) override;
  void componentAdded(GameObject& owner, Component& component) override;
  void activeChanged(GameObject& object, bool nowActive) override;
  void forget(GameObject& object) override;
  void clear() override;
  std::optional<RayHit> raycast(Vec3 from, Vec3 to) const override;
  // In bullet_capsule_sweep.cpp.
  std::optional<RayHit> sweepCapsule(Vec3 from, Vec3 to, float radius, float height) const override;

  // The Bullet world, for packages that add their own Bullet objects (the
  // raycast vehicle). Bodies they add are theirs to remove.
  btDiscreteDynamicsWorld& world() { return *world_; }
  // Number of colliders currently simulated (enabled, on active objects).
  size_t activeColliderCount() const;
  // Number of colliders the back end follows, in the world or not.
  size_t colliderCount() const { return bodies_.size(); }
  // The Bullet body simulating a Rigidbody while it is in the world, else
  // null. The body is rebuilt when the Rigidbody's settings change (mass,
  // constraints), so callers look it up again every step instead of keeping it.
  btRigidBody* bodyOf(const Rigidbody& rigidbody) const;

 private:
  struct Body;
  void sync(Engine& engine);
  void joinNewColliders(Engine& engine);
  void readComponents(Body& body);
  void build(Body& body);
  void discard(Body& body);
  // `posed`: the object has not moved since the body was last posed.
  void pushPose(Body& body, bool posed);
  void markMoved(Body& body);
  void pullPose(Body& body);

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  // In the order colliders were first seen, so that every run steps alike.
  std::vector<std::unique_ptr<Body>> bodies_;
  std::vector<std::pair<Body*, Body*>> pairScratch_;
  // Colliders not yet in `bodies_`: attached to inactive objects, or since
  // the last step. They are looked at again only after a collider was
  // attached or an object activated. Each collider is told once, so none
  // joins twice, and none is mistaken for another that had its address.
  std::vector<Ref<Collider>> waiting_;
  bool waitingMayJoin_ = false;
  bool searchScene_ = true;
  struct Joining {
    uint64_t object;
    size_t component;
    Collider* collider;
  };
  std::vector<Joining> joining_;
  uint64_t nextId_ = 0;
};

}  // namespace fc

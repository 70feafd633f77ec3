#include "engine/bullet_physics.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"

namespace fc {
namespace {

constexpr float kGravity = -9.81f;

btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat fromBt(const btQuaternion& q) { return Quat{q.w(), q.x(), q.y(), q.z()}; }

// Collision detection runs in numbered passes (one in the world's step, one
// after it for the trigger reports). An object that physics does not move
// (static, or moved by its transform) carries, as its user index 2, the number
// of the first pass that sees it where it is now; rigid bodies move every step.
bool movedSince(const btCollisionObject& o, int pass) {
  return !o.isStaticOrKinematicObject() || o.getUserIndex2() >= pass;
}

// Two solid colliders that physics does not move never make a pair at all:
// they would only be looked at and passed over in every pass.
struct SolidStandingPairs final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (oa->isStaticOrKinematicObject() && ob->isStaticOrKinematicObject() && oa->hasContactResponse() &&
        ob->hasContactResponse())
      return false;
    return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
           (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
  }
};

// Pairs of solid colliders that physics does not move can neither push each
// other nor raise trigger reports: they skip the narrow phase. Every pair
// with a trigger in it is kept, which is why all objects join the broadphase
// in one group that sees every other. A pair of objects that physics does not
// move and that have not moved since the last pass keeps that pass's
// contacts: the same poses give the same contacts.
class SceneDispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) {
      const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
      // A pair begins only when one of the two moves, so an unmoved pair was
      // seen in an earlier pass, with both standing where they stand now.
      if (!trigger || (!movedSince(*a, pass) && !movedSince(*b, pass))) return false;
    }
    return btCollisionDispatcher::needsCollision(a, b);
  }
  int pass = 0;  // the pass running now, or the last one
  SolidStandingPairs solidStandingPairs;  // lives as long as the broadphase that asks it
};

// A pass numbers itself, and the bounding boxes of objects that physics does
// not move are brought up to date only when they have moved.
class SceneWorld final : public btDiscreteDynamicsWorld {
 public:
  SceneWorld(SceneDispatcher& dispatcher, btBroadphaseInterface& broadphase, btConstraintSolver& solver,
             btCollisionConfiguration& configuration)
      : btDiscreteDynamicsWorld(&dispatcher, &broadphase, &solver, &configuration), dispatcher_(dispatcher) {}

  void performDiscreteCollisionDetection() override {
    ++dispatcher_.pass;
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
  }
  void updateAabbs() override {
    // In the world's order, as Bullet's own update goes, so that pairs that
    // begin are found in the same order.
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* o = m_collisionObjects[i];
      if ((m_forceUpdateAllAabbs || o->isActive()) && movedSince(*o, dispatcher_.pass)) updateSingleAabb(o);
    }
  }
  // The number of the next pass, which will see an object moved now.
  int nextPass() const { return dispatcher_.pass + 1; }

 private:
  SceneDispatcher& dispatcher_;
};

}  // namespace

// One collider in the Bullet world, and what it was built from: a change to
// any of these rebuilds it.
struct BulletPhysics::Body {
  uint64_t id = 0;
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // set while this collider carries its object's body
  // The object's first Rigidbody (null without one) and whether this is the
  // object's first collider. Components are never removed and a new one goes
  // last, so these change only when a Rigidbody is attached to the object.
  Rigidbody* objectRigidbody = nullptr;
  bool firstCollider = false;

  struct Build {
    ColliderShape kind = ColliderShape::Box;
    Vec3 size{0.0f}, center{0.0f}, scale{0.0f};
    float radius = 0.0f, height = 0.0f;
    bool trigger = false, dynamic = false, gravity = false, frozen = false;
    float mass = 0.0f, drag = 0.0f, angularDrag = 0.0f;
    friend bool operator==(const Build&, const Build&) = default;
  } built;

  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCompoundShape> offset;  // holds `shape` away from the object's origin
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;
  // The pose last written back, to tell when game code moved the object.
  Vec3 lastPosition{0.0f};
  Quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
  // The engine's pose clock just after that pose was read: a transform
  // stamped below it has not moved since, and its pose is not read again.
  uint64_t poseSeen = 0;

  btRigidBody* body() const { return built.dynamic ? static_cast<btRigidBody*>(object.get()) : nullptr; }
};

BulletPhysics::BulletPhysics()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<SceneDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<SceneWorld>(static_cast<SceneDispatcher&>(*dispatcher_), *broadphase_, *solver_,
                                          *configuration_)) {
  world_->setGravity(btVector3(0.0f, kGravity, 0.0f));
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(
      &static_cast<SceneDispatcher&>(*dispatcher_).solidStandingPairs);
}

BulletPhysics::~BulletPhysics() { clear(); }

size_t BulletPhysics::activeColliderCount() const {
  return static_cast<size_t>(std::count_if(bodies_.begin(), bodies_.end(), [](const auto& b) { return b->inWorld; }));
}

btRigidBody* BulletPhysics::bodyOf(const Rigidbody& rigidbody) const {
  for (const auto& b : bodies_)
    if (b->inWorld && b->built.dynamic && b->rigidbody.get() == &rigidbody) return b->body();
  return nullptr;
}

void BulletPhysics::step(Engine& engine, float dt) {
  sync(engine);
  // One step of exactly dt: no substeps, no interpolation.
  world_->stepSimulation(dt, 0, dt);
  for (auto& b : bodies_)
    if (b->inWorld && b->built.dynamic) {
      pullPose(*b);
      b->poseSeen = engine.poseClock() + 1;
    }
}

void BulletPhysics::overlaps(Engine& /*engine*/, std::vector<std::pair<Collider*, Collider*>>& out) {
  out.clear();
  // Contacts as the bodies stand after the step, not as they stood before it.
  world_->performDiscreteCollisionDetection();
  pairScratch_.clear();
  const int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    auto* a = static_cast<Body*>(m->getBody0()->getUserPointer());
    auto* b = static_cast<Body*>(m->getBody1()->getUserPointer());
    if (!a || !b || (!a->built.trigger && !b->built.trigger)) continue;
    bool touching = false;
    for (int p = 0; p < m->getNumContacts() && !touching; ++p) touching = m->getContactPoint(p).getDistance() <= 0.0f;
    if (!touching) continue;
    if (a->id > b->id) std::swap(a, b);
    pairScratch_.emplace_back(a, b);
  }
  std::sort(pairScratch_.begin(), pairScratch_.end(),
            [](const auto& x, const auto& y) { return std::pair(x.first->id, x.second->id) < std::pair(y.first->id, y.second->id); });
  pairScratch_.erase(std::unique(pairScratch_.begin(), pairScratch_.end()), pairScratch_.end());
  for (auto [a, b] : pairScratch_) {
    Collider* ca = a->collider.get();
    Collider* cb = b->collider.get();
    // Colliders of one object never trigger each other.
    if (ca && cb && &ca->gameObject() != &cb->gameObject()) out.emplace_back(ca, cb);
  }
}

void BulletPhysics::forget(GameObject& object) {
  const ObjectRef owner = object.ref();
  for (auto& b : bodies_)
    if (b->collider.owner() == owner) discard(*b);
  std::erase_if(bodies_, [](const auto& b) { return !b->object && !b->collider; });
}

void BulletPhysics::clear() {
  for (auto& b : bodies_) discard(*b);
  bodies_.clear();
  waiting_.clear();
  waitingMayJoin_ = false;
  searchScene_ = true;
}

void BulletPhysics::componentAdded(GameObject& owner, Component& component) {
  if (auto* collider = dynamic_cast<Collider*>(&component)) {
    waiting_.push_back(refOf(*collider));
    waitingMayJoin_ = true;
  } else if (dynamic_cast<Rigidbody*>(&component)) {
    const ObjectRef object = owner.ref();
    for (auto& b : bodies_)
      if (b->collider && b->collider.owner() == object) readComponents(*b);
  }
}

void BulletPhysics::readComponents(Body& b) {
  GameObject& g = b.collider->gameObject();
  b.objectRigidbody = g.getComponent<Rigidbody>();
  b.firstCollider = g.getComponent<Collider>() == b.collider.get();
}

void BulletPhysics::activeChanged(GameObject& /*object*/, bool nowActive) {
  if (nowActive && !waiting_.empty()) waitingMayJoin_ = true;
}

void BulletPhysics::joinNewColliders(Engine& engine) {
  if (searchScene_) {
    // Installed on a scene that was already built, or the scene was
    // unloaded: whatever colliders it holds wait to join.
    searchScene_ = false;
    waiting_.clear();
    for (GameObject* g : engine.objects(true))
      for (const auto& c : g->components())
        if (auto* collider = dynamic_cast<Collider*>(c.get())) waiting_.push_back(refOf(*collider));
    waitingMayJoin_ = !waiting_.empty();
  }
  if (!waitingMayJoin_) return;
  waitingMayJoin_ = false;
  joining_.clear();
  std::erase_if(waiting_, [&](const Ref<Collider>& ref) {
    Collider* collider = ref.get();
    if (!collider) return true;
    GameObject& g = collider->gameObject();
    if (!g.activeInHierarchy()) return false;
    size_t index = 0;
    while (g.components()[index].get() != collider) ++index;
    joining_.push_back(Joining{g.sceneOrder(), index, collider});
    return true;
  });
  // In scene order: objects as they were created, each one's components as
  // they were attached.
  std::sort(joining_.begin(), joining_.end(), [](const Joining& a, const Joining& b) {
    return a.object != b.object ? a.object < b.object : a.component < b.component;
  });
  for (const Joining& j : joining_) {
    auto body = std::make_unique<Body>();
    body->id = nextId_++;
    body->collider = refOf(*j.collider);
    readComponents(*body);
    bodies_.push_back(std::move(body));
  }
}

void BulletPhysics::sync(Engine& engine) {
  // New colliders on active objects join in scene order.
  joinNewColliders(engine);

  for (auto& b : bodies_) {
    Collider* c = b->collider.get();
    if (!c) {
      discard(*b);
      continue;
    }
    GameObject& g = c->gameObject();
    // The object's body is carried by its first collider.
    Rigidbody* rb = b->objectRigidbody;
    const bool dynamic = rb && !rb->isKinematic && b->firstCollider;
    Body::Build want;
    want.kind = c->shape;
    want.size = c->size;
    want.center = c->center;
    // Where the object is and how it is scaled are read only when its
    // transform or a parent's changed since they were last read.
    bool posed = b->object && c->transform().worldPoseStamp() < b->poseSeen;
    want.scale = posed ? b->built.scale : c->transform().lossyScale();
    want.radius = c->radius;
    want.height = c->height;
    want.trigger = c->isTrigger;
    want.dynamic = dynamic;
    if (dynamic) {
      want.gravity = rb->useGravity;
      want.frozen = rb->constraints == Constraints::FreezeAll;
      want.mass = rb->mass;
      want.drag = rb->drag;
      want.angularDrag = rb->angularDrag;
    }
    const bool live = c->enabled() && g.activeInHierarchy();
    if (!b->object || !(b->built == want)) {
      discard(*b);
      b->built = want;
      b->rigidbody = dynamic ? refOf(*rb) : Ref<Rigidbody>();
      build(*b);
      posed = false;  // a new body is placed where its object is
    }
    if (live != b->inWorld) {
      if (live) {
        markMoved(*b);  // its pairs begin now
        const int group = btBroadphaseProxy::DefaultFilter, mask = btBroadphaseProxy::AllFilter;
        if (btRigidBody* body = b->body()) {
          world_->addRigidBody(body, group, mask);
          // Added bodies take the world's gravity unless told otherwise.
          body->setGravity(b->built.gravity ? world_->getGravity() : btVector3(0, 0, 0));
        } else {
          world_->addCollisionObject(b->object.get(), group, mask);
        }
      } else if (btRigidBody* body = b->body()) {
        world_->removeRigidBody(body);
      } else {
        world_->removeCollisionObject(b->object.get());
      }
      b->inWorld = live;
    }
    if (b->inWorld) {
      pushPose(*b, posed);
      b->poseSeen = engine.poseClock() + 1;
    }
  }
  std::erase_if(bodies_, [](const std::unique_ptr<Body>& b) { return !b->collider; });
}

void BulletPhysics::build(Body& b) {
  const Body::Build& s = b.built;
  const Vec3 scale = glm::abs(s.scale);
  switch (s.kind) {
    case ColliderShape::Box:
      b.shape = std::make_unique<btBoxShape>(toBt(glm::abs(s.size) * scale * 0.5f));
      break;
    case ColliderShape::Sphere:
      b.shape = std::make_unique<btSphereShape>(s.radius * std::max({scale.x, scale.y, scale.z}));
      break;
    case ColliderShape::Capsule: {
      // Along local y; a capsule shorter than its diameter is a sphere.
      const float r = s.radius * std::max(scale.x, scale.z);
      const float h = std::max(s.height * scale.y, 2.0f * r);
      b.shape = std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
      break;
    }
  }
  btCollisionShape* shape = b.shape.get();
  if (s.center != Vec3{0.0f}) {
    b.offset = std::make_unique<btCompoundShape>(false, 1);
    btTransform local;
    local.setIdentity();
    local.setOrigin(toBt(s.center * s.scale));
    b.offset->addChildShape(local, b.shape.get());
    shape = b.offset.get();
  }

  if (s.dynamic) {
    const float mass = s.mass > 0.0f ? s.mass : 1.0f;
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_linearDamping = std::clamp(s.drag, 0.0f, 1.0f);
    info.m_angularDamping = std::clamp(s.angularDrag, 0.0f, 1.0f);
    auto body = std::make_unique<btRigidBody>(info);
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const btVector3 factor = s.frozen ? btVector3(0, 0, 0) : btVector3(1, 1, 1);
    body->setLinearFactor(factor);
    body->setAngularFactor(factor);
    b.object = std::move(body);
  } else {
    b.object = std::make_unique<btCollisionObject>();
    b.object->setCollisionShape(shape);
    b.object->setCollisionFlags(b.object->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  if (s.trigger)
    b.object->setCollisionFlags(b.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // Sleeping would make results depend on how long bodies rested.
  b.object->setActivationState(DISABLE_DEACTIVATION);
  b.object->setUserPointer(&b);
  b.lastPosition = Vec3{std::nanf("")};  // the first push always places the body
  b.poseSeen = 0;
}

void BulletPhysics::discard(Body& b) {
  if (b.inWorld) {
    if (btRigidBody* body = b.body()) world_->removeRigidBody(body);
    else world_->removeCollisionObject(b.object.get());
    b.inWorld = false;
  }
  b.object.reset();
  b.offset.reset();
  b.shape.reset();
}

void BulletPhysics::markMoved(Body& b) { b.object->setUserIndex2(static_cast<SceneWorld&>(*world_).nextPass()); }

// Into Bullet before the step: transforms of objects that physics does not
// move when they moved, and whatever game code changed on a rigid body.
void BulletPhysics::pushPose(Body& b, bool posed) {
  btRigidBody* body = b.body();
  bool moved = false;
  Vec3 position = b.lastPosition;
  Quat rotation = b.lastRotation;
  if (!posed) {
    const Transform& t = b.collider->transform();
    position = t.position();
    rotation = t.rotation();
    moved = position != b.lastPosition || rotation != b.lastRotation;
  }
  if (moved) {
    const btTransform pose(toBt(rotation), toBt(position));
    b.object->setWorldTransform(pose);
    b.object->setInterpolationWorldTransform(pose);
  }
  if (!body) {
    if (moved) {
      b.lastPosition = position;
      b.lastRotation = rotation;
      markMoved(b);
    }
    return;
  }
  Rigidbody& rb = *b.rigidbody;
  const btVector3 factor = body->getLinearFactor();
  body->setLinearVelocity(toBt(rb.velocity) * factor);
  body->setAngularVelocity(toBt(rb.angularVelocity) * body->getAngularFactor());
  // Ordinary force mode: Bullet integrates the force over this one step,
  // changing the velocity by force * dt / mass, and clears it after the step
  // (gravity it adds itself, from the body's own setting).
  const Vec3 force = rb.takePendingForce();
  if (force != Vec3{0.0f}) body->applyCentralForce(toBt(force));
}

// Out of Bullet after the step: the body's pose and velocities.
void BulletPhysics::pullPose(Body& b) {
  btRigidBody* body = b.body();
  Rigidbody* rb = b.rigidbody.get();
  if (!body || !rb) return;
  Transform& t = b.collider->transform();
  const btTransform& pose = body->getWorldTransform();
  t.setPosition(fromBt(pose.getOrigin()));
  t.setRotation(glm::normalize(fromBt(pose.getRotation())));
  b.lastPosition = t.position();
  b.lastRotation = t.rotation();
  rb->velocity = fromBt(body->getLinearVelocity());
  rb->angularVelocity = fromBt(body->getAngularVelocity());
}

namespace {

// The closest hit that is not a trigger: triggers report overlaps, they do not
// block sight or rays.
struct SolidRayCallback final : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
};

}  // namespace

std::optional<RayHit> BulletPhysics::raycast(Vec3 from, Vec3 to) const {
  const btVector3 a(from.x, from.y, from.z), b(to.x, to.y, to.z);
  SolidRayCallback hit(a, b);
  world_->rayTest(a, b, hit);
  if (!hit.hasHit()) return std::nullopt;
  RayHit out;
  out.point = {hit.m_hitPointWorld.x(), hit.m_hitPointWorld.y(), hit.m_hitPointWorld.z()};
  out.normal = {hit.m_hitNormalWorld.x(), hit.m_hitNormalWorld.y(), hit.m_hitNormalWorld.z()};
  out.fraction = static_cast<float>(hit.m_closestHitFraction);
  if (const auto* body = static_cast<const Body*>(hit.m_collisionObject->getUserPointer()))
    out.collider = body->collider.get();
  return out;
}

}  // namespace fc

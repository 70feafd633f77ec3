#pragma once
// The seam between the engine and a physics implementation. The engine calls
// step() once per fixed step, then asks for the overlaps it derives trigger
// enter, stay and leave from.
#include <optional>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace fc {

class Engine;
class Collider;
class Component;
class GameObject;

// The first solid collider a ray meets.
struct RayHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float fraction = 0.0f;  // 0 at the ray's start, 1 at its end
  Collider* collider = nullptr;
};

class PhysicsBackend {
 public:
  virtual ~PhysicsBackend() = default;
  // Moves rigid bodies by one fixed step and writes their poses back.
  virtual void step(Engine& engine, float dt) = 0;
  // Pairs (a, b) of enabled colliders on active objects that overlap now, where
  // at least one of them is a trigger; each pair once.
  virtual void overlaps(Engine& engine, std::vector<std::pair<Collider*, Collider*>>& out) = 0;
  // A component was attached to an object, which may be inactive; new
  // colliders are told here instead of being searched for every step.
  virtual void componentAdded(GameObject& /*owner*/, Component& /*component*/) {}
  // The object became active in the hierarchy or stopped being so.
  virtual void activeChanged(GameObject& /*object*/, bool /*nowActive*/) {}
  // The object is about to be destroyed: drop everything kept for it.
  virtual void forget(GameObject& object) = 0;
  // The scene is being unloaded.
  virtual void clear() = 0;
  // The nearest solid (not trigger) collider on the segment from `from` to
  // `to`, as of the last step; none when the segment is clear. A back end
  // without geometry reports nothing.
  virtual std::optional<RayHit> raycast(Vec3 /*from*/, Vec3 /*to*/) const { return std::nullopt; }
  // The first solid collider an upright capsule (overall `height`) touches
  // while its centre moves from `from` to `to`, as of the last step; surfaces
  // it moves away from are passed. None without geometry.
  virtual std::optional<RayHit> sweepCapsule(Vec3 /*from*/, Vec3 /*to*/, float /*radius*/, float /*height*/) const {
    return std::nullopt;
  }
};

}  // namespace fc

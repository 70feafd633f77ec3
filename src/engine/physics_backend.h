#pragma once
// The seam between the engine and a physics implementation. The engine calls
// step() once per fixed step, then asks for the overlaps it derives trigger
// enter, stay and leave from.
#include <utility>
#include <vector>

namespace fc {

class Engine;
class Collider;
class GameObject;

class PhysicsBackend {
 public:
  virtual ~PhysicsBackend() = default;
  // Moves rigid bodies by one fixed step and writes their poses back.
  virtual void step(Engine& engine, float dt) = 0;
  // Pairs (a, b) of enabled colliders on active objects that overlap now, where
  // at least one of them is a trigger; each pair once.
  virtual void overlaps(Engine& engine, std::vector<std::pair<Collider*, Collider*>>& out) = 0;
  // The object is about to be destroyed: drop everything kept for it.
  virtual void forget(GameObject& object) = 0;
  // The scene is being unloaded.
  virtual void clear() = 0;
};

}  // namespace fc

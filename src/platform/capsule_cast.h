#pragma once
// Sweeping an upright capsule through the scene's solid colliders: what a
// character that walks needs to know before it moves, so that it stops at
// what stands in its way however far it moves in one frame.
#include <optional>

#include "platform/math.h"

namespace fc {

class Engine;

struct CapsuleHit {
  float fraction = 1.0f;  // share of the way travelled before the touch, 0..1
  Vec3 normal{0.0f};      // the touched surface's normal, pointing at the capsule
  Vec3 point{0.0f};
};

// An upright capsule of `radius` and overall `height` whose centre moves in a
// straight line from `from` to `to`: the first solid (not trigger) collider
// it touches on the way, as the colliders stood at the last physics step;
// none when the way is clear, or with a physics back end that has no
// geometry. Surfaces the capsule moves away from do not count, so a capsule
// resting against a wall can always step back from it.
std::optional<CapsuleHit> castCapsule(Engine& engine, Vec3 from, Vec3 to, float radius, float height);

}  // namespace fc

#pragma once
// What the chase camera keeps in view of the vehicle it follows: three points
// along the top of its body (over the rear, the middle and the cab) and the
// point the camera looks at ahead of it. Seen from the camera past every
// drawn shape, they show the vehicle and the way it is going. The body is
// the vehicle's solid box, the one it bumps into things with.
#include <array>
#include <cstddef>

#include "app/sphere_sweep.h"
#include "platform/math.h"

namespace fc {
class GameObject;
}

namespace fc::app {

class CameraObstacles;

// How far inside the body's top, ends and sides the points lie, so that a
// body a little off its box (a sloping windscreen) still holds them.
inline constexpr float kSightInset = 0.3f;

struct SightTargets {
  static constexpr size_t kCount = 4;
  std::array<Vec3, kCount> points{};
};

// The vehicle's solid box in the world: its box collider that is not a
// trigger, or the box `centre` and `size` in its own space when it has none.
Obstacle bodyOf(const GameObject& vehicle, Vec3 centre, Vec3 size);

// The points on `body` and `look`, the point looked at.
SightTargets sightTargets(const Obstacle& body, Vec3 look);

// Whether every target is seen from `eye` past the obstacles' shapes (not
// the particles, which are seen through) by a line `radius` thick, and again
// with the eye and the targets both moved by `shift`: where they will be a
// moment later, so that the camera is out of the way of what the vehicle is
// about to pass before it comes between.
bool seesAll(const CameraObstacles& obstacles, Vec3 eye, const SightTargets& targets, float radius,
             Vec3 shift = Vec3{0.0f});

}  // namespace fc::app

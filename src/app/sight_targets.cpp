/*
 * Builds a vehicle's world-space box, derives four sight points from it and the look point, and
 * tests that lines from those points to the eye are clear.
 */
#include "app/sight_targets.h"

#include <glm/geometric.hpp>

#include "app/camera_obstacles.h"
#include "platform/game_object.h"
#include "platform/physics.h"

namespace fc::app {

Obstacle bodyOf(const GameObject& vehicle, Vec3 centre, Vec3 size) {
  const Transform& t = vehicle.transform();
  for (const auto& c : vehicle.components())
    if (const auto* box = dynamic_cast<const BoxCollider*>(c.get()); box && !box->isTrigger) {
      centre = box->center;
      size = box->size;
      break;
    }
  Obstacle body;
  body.centre = t.transformPoint(centre);
  const Quat r = t.rotation();
  body.axes = {glm::normalize(r * kRight), glm::normalize(r * kUp), glm::normalize(r * kForward)};
  // A mirrored object has a negative scale; abs keeps the half sizes positive.
  body.half = glm::abs(size * t.lossyScale()) * 0.5f;
  return body;
}

SightTargets sightTargets(const Obstacle& body, Vec3 look) {
  SightTargets targets;
  // A half height of 1.2 puts the points 0.9 above the centre; one of 0.2 clamps to 0 instead of
  // dropping them below it.
  const Vec3 top = body.centre + body.axes[1] * std::max(0.0f, body.half.y - kSightInset);
  const Vec3 along = body.axes[2] * std::max(0.0f, body.half.z - kSightInset);
  targets.points = {top - along, top, top + along, look};
  return targets;
}

bool seesAll(const CameraObstacles& obstacles, Vec3 eye, const SightTargets& targets, float radius, Vec3 shift) {
  // From each point toward the eye: a point the vehicle has driven into a
  // trunk with does not count the trunk against itself.
  for (const Vec3& p : targets.points)
    if (!obstacles.clearLine(p, eye, radius)) return false;
  // A shift of 0.001 or less, such as the default zero, would only repeat the lines just tested.
  if (glm::dot(shift, shift) > 1e-6f)
    for (const Vec3& p : targets.points)
      if (!obstacles.clearLine(p + shift, eye + shift, radius)) return false;
  return true;
}

}  // namespace fc::app

/*
 * Turns a guidance route into ground points that end in a bay. The last road point fixes the
 * direction of arrival and thus the parking direction; it is then replaced by a swerve point, a
 * lining-up point and the bay's centre.
 */
#include "app/autoplay/approach_path.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace fc::autoplay {
namespace {

Vec2 ground(Vec3 p) { return {p.x, p.z}; }

Vec2 unit(Vec2 v, Vec2 fallback) {
  const float l = glm::length(v);
  return l > 1e-4f ? v / l : fallback;
}

}  // namespace

ApproachPath approachPath(std::span<const Vec3> route, const BayPose& bay, const ApproachSettings& settings) {
  ApproachPath out;
  std::vector<Vec2> road;
  for (const Vec3& p : route) road.push_back(ground(p));
  // The bay's centre closes the route; the road part comes before it.
  if (!road.empty() && glm::distance(road.back(), bay.centre) < 0.5f) road.pop_back();
  if (road.empty()) {
    out.points = {bay.centre - bay.axis * settings.straightIn, bay.centre};
    out.parkingDirection = bay.axis;
    return out;
  }

  const Vec2 beside = road.back();
  // With one road point, the line from the bay is extended backwards, so travel points at the bay.
  const Vec2 before = road.size() >= 2 ? road[road.size() - 2] : beside - (bay.centre - beside);
  const Vec2 travel = unit(beside - before, bay.axis);
  // Park facing the way the road brings the vehicle in.
  out.parkingDirection = glm::dot(travel, bay.axis) >= 0.0f ? bay.axis : -bay.axis;
  const Vec2 a = out.parkingDirection;

  out.points.assign(road.begin(), road.end() - 1);
  const float legLength = glm::distance(before, beside);
  // On a 20 m leg the swerve starts 16 m before the bay, not 24, leaving some of the leg to drive
  // first.
  const float swerve = std::min(settings.swerveStart, 0.8f * legLength);
  out.points.push_back(beside - a * swerve);
  out.points.push_back(bay.centre - a * settings.straightIn);
  out.points.push_back(bay.centre);
  return out;
}

}  // namespace fc::autoplay

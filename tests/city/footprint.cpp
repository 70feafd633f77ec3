/*
 * Turns boxes into ground outlines and measures overlap, containment, segment hits and distance to
 * roads. On the ground a Vec2 keeps world x in x and world z in y. The overlap check works on the
 * turned outlines, while the point and segment checks use the axis-aligned bounds taken from the
 * same outlines' corners. No state is kept between calls.
 */
#include "city/footprint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace fc::city::testing {

std::array<Vec2, 4> Footprint::corners() const {
  return {centre + halfAcross + halfAlong, centre + halfAcross - halfAlong, centre - halfAcross - halfAlong,
          centre - halfAcross + halfAlong};
}

Footprint footprint(const Box& box) {
  const float yaw = glm::radians(box.yawDegrees);
  // Yaw turns +z towards +x: at 90 degrees forward is (1, 0) and right is (0, -1).
  const Vec2 forward{std::sin(yaw), std::cos(yaw)};
  const Vec2 right{std::cos(yaw), -std::sin(yaw)};
  return {{box.centre.x, box.centre.z}, right * (box.size.x / 2), forward * (box.size.z / 2)};
}

namespace {

// Half the width of an outline seen along `axis` (a unit vector).
float radiusAlong(const Footprint& f, Vec2 axis) {
  return std::abs(glm::dot(f.halfAcross, axis)) + std::abs(glm::dot(f.halfAlong, axis));
}

}  // namespace

bool overlaps(const Footprint& a, const Footprint& b, float margin) {
  // Separating axes: the edge directions of both outlines.
  for (Vec2 axis : {a.halfAcross, a.halfAlong, b.halfAcross, b.halfAlong}) {
    // A box without width or depth has a zero half-axis, which has no direction to normalize.
    if (glm::length(axis) == 0.0f) continue;
    const Vec2 unit = glm::normalize(axis);
    const float gap = std::abs(glm::dot(b.centre - a.centre, unit)) - radiusAlong(a, unit) - radiusAlong(b, unit);
    // One separating axis settles it. With a margin of 0.01, outlines 0.005 deep in each other
    // have a gap of -0.005 and still count as apart.
    if (gap > -margin) return false;
  }
  return true;
}

bool contains(const Box& box, Vec3 p) {
  const Vec3 low = boundsMin(box);
  const Vec3 high = boundsMax(box);
  return p.x > low.x && p.x < high.x && p.y > low.y && p.y < high.y && p.z > low.z && p.z < high.z;
}

Vec3 boundsMin(const Box& box) {
  const Footprint f = footprint(box);
  Vec2 low{std::numeric_limits<float>::max()};
  for (Vec2 c : f.corners()) low = glm::min(low, c);
  return {low.x, box.centre.y - box.size.y / 2, low.y};
}

Vec3 boundsMax(const Box& box) {
  const Footprint f = footprint(box);
  Vec2 high{std::numeric_limits<float>::lowest()};
  for (Vec2 c : f.corners()) high = glm::max(high, c);
  return {high.x, box.centre.y + box.size.y / 2, high.y};
}

bool segmentHits(const Box& box, Vec3 a, Vec3 b) {
  // Slab test on the box's bounds.
  const Vec3 low = boundsMin(box);
  const Vec3 high = boundsMax(box);
  float enter = 0.0f;
  float leave = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const float d = b[axis] - a[axis];
    // Dividing by a d near zero is avoided: such a segment stays in the slab or outside it for its
    // whole length.
    if (std::abs(d) < 1e-6f) {
      if (a[axis] <= low[axis] || a[axis] >= high[axis]) return false;
      continue;
    }
    float t0 = (low[axis] - a[axis]) / d;
    float t1 = (high[axis] - a[axis]) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    // Both are fractions of the way from a to b, so merely grazing an edge, where they are equal,
    // is no hit.
    if (enter >= leave) return false;
  }
  return true;
}

float distanceToRoad(const CityLayout& city, Vec2 p) {
  // Stays at this maximum when the city has no roads.
  float best = std::numeric_limits<float>::max();
  for (const Road& road : city.roads) {
    const Vec2 ab = road.to - road.from;
    const float t = std::clamp(glm::dot(p - road.from, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    best = std::min(best, glm::distance(road.from + ab * t, p));
  }
  return best;
}

}  // namespace fc::city::testing

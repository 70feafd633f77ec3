// Route track: rounding the corners, the nearest point, points along it.
#include "sdk/navigation/route_track.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace fc::nav {

namespace {

constexpr float kPi = 3.14159265358979f;
// Straighter than this a point is no corner; sharper, an arc would be tiny
// and its centre almost on the road, so the corner stays sharp.
constexpr float kStraight = kPi / 180.0f;
constexpr float kHairpin = kPi * 175.0f / 180.0f;

Vec2 headingDirection(float heading) { return {std::sin(heading), std::cos(heading)}; }
// To the right of a direction on the ground: +x is right of +z.
Vec2 rightOf(Vec2 d) { return {d.y, -d.x}; }

struct Arc {
  Vec2 centre;
  float radius;
  float startHeading;  // of the radius to the arc's first point
};

}  // namespace

float headingOf(Vec2 direction) { return std::atan2(direction.x, direction.y); }

float headingDifference(float from, float to) {
  float d = std::remainder(to - from, 2.0f * kPi);
  if (d <= -kPi) d += 2.0f * kPi;
  return d;
}

RouteTrack::RouteTrack(std::span<const Vec2> points, float cornerReach) { assign(points, cornerReach); }

void RouteTrack::reserve(size_t points) {
  points_.reserve(points);
  along_.reserve(points);
  turn_.reserve(points);
  reach_.reserve(points);
}

void RouteTrack::assign(std::span<const Vec2> points, float cornerReach) {
  points_.clear();
  for (Vec2 p : points)
    if (points_.empty() || glm::distance(points_.back(), p) >= kSamePoint) points_.push_back(p);
  const size_t n = points_.size();
  along_.assign(n, 0.0f);
  turn_.assign(n, 0.0f);
  reach_.assign(n, 0.0f);
  for (size_t i = 1; i < n; ++i) along_[i] = along_[i - 1] + glm::distance(points_[i - 1], points_[i]);
  for (size_t i = 1; i + 1 < n; ++i) {
    turn_[i] = headingDifference(headingOf(legDirection(i - 1)), headingOf(legDirection(i)));
    const float a = std::abs(turn_[i]);
    if (a < kStraight || a > kHairpin) continue;
    const float before = along_[i] - along_[i - 1];
    const float after = along_[i + 1] - along_[i];
    reach_[i] = std::min({cornerReach, 0.5f * before, 0.5f * after});
  }
}

Vec2 RouteTrack::legDirection(size_t leg) const {
  const Vec2 d = points_[leg + 1] - points_[leg];
  const float length = glm::length(d);
  return length > 0.0f ? d / length : Vec2{0.0f, 1.0f};
}

namespace {

// The arc rounding inner point i of a track, from its reach and turn.
Arc arcOf(Vec2 corner, Vec2 in, float turn, float reach) {
  const float radius = reach / std::tan(std::abs(turn) * 0.5f);
  const Vec2 start = corner - in * reach;
  const Vec2 inside = turn > 0.0f ? rightOf(in) : -rightOf(in);
  const Vec2 centre = start + inside * radius;
  return {centre, radius, headingOf(start - centre)};
}

Vec2 arcPoint(const Arc& arc, float turn, float f) {
  return arc.centre + headingDirection(arc.startHeading + turn * f) * arc.radius;
}

}  // namespace

RouteTrack::Place RouteTrack::nearest(Vec2 p, float from) const {
  const size_t n = points_.size();
  if (n == 0) return {0.0f, p, 0.0f};
  if (n == 1) return {0.0f, points_[0], glm::distance(p, points_[0])};
  from = std::clamp(from, 0.0f, length());
  Place best{length(), points_.back(), glm::distance(p, points_.back())};
  const auto offer = [&](float along, Vec2 q) {
    if (along < from) {
      along = from;
      q = pointAt(from);
    }
    const float d = glm::distance(p, q);
    if (d < best.distance - 1e-4f || (d <= best.distance + 1e-4f && along < best.along)) best = {along, q, d};
  };
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vec2 d = legDirection(i);
    // The arc of point i's corner, its second half lying on this leg; the
    // first half was offered with the leg before, as one piece.
    if (i > 0 && reach_[i] > 0.0f && along_[i] + reach_[i] >= from) {
      const Arc arc = arcOf(points_[i], legDirection(i - 1), turn_[i], reach_[i]);
      const Vec2 radius = p - arc.centre;
      float f = 0.5f;
      if (glm::length(radius) > 1e-6f) {
        f = headingDifference(arc.startHeading, headingOf(radius)) / turn_[i];
        // Beyond the arc's ends the nearest of its points is the nearer end.
        if (f < 0.0f || f > 1.0f)
          f = glm::distance(p, arcPoint(arc, turn_[i], 0.0f)) <= glm::distance(p, arcPoint(arc, turn_[i], 1.0f))
                  ? 0.0f
                  : 1.0f;
      }
      offer(along_[i] - reach_[i] + 2.0f * reach_[i] * f, arcPoint(arc, turn_[i], f));
    }
    // The straight part between the arcs of the leg's two ends.
    const float a0 = along_[i] + reach_[i];
    const float a1 = along_[i + 1] - reach_[i + 1];
    if (a1 < from) continue;
    const Vec2 s = points_[i] + d * reach_[i];
    const float t = std::clamp(glm::dot(p - s, d), 0.0f, std::max(0.0f, a1 - a0));
    offer(a0 + t, s + d * t);
  }
  return best;
}

Vec2 RouteTrack::pointAt(float along) const {
  const size_t n = points_.size();
  if (n == 0) return Vec2{0.0f};
  if (n == 1) return points_[0];
  along = std::clamp(along, 0.0f, length());
  const size_t leg = std::min(
      static_cast<size_t>(std::upper_bound(along_.begin(), along_.end(), along) - along_.begin()), n - 1) - 1;
  const float into = along - along_[leg];
  const float legLength = along_[leg + 1] - along_[leg];
  if (leg > 0 && into < reach_[leg]) {
    const Arc arc = arcOf(points_[leg], legDirection(leg - 1), turn_[leg], reach_[leg]);
    return arcPoint(arc, turn_[leg], 0.5f + into / (2.0f * reach_[leg]));
  }
  const size_t end = leg + 1;
  if (end + 1 < n && legLength - into < reach_[end]) {
    const Arc arc = arcOf(points_[end], legDirection(leg), turn_[end], reach_[end]);
    return arcPoint(arc, turn_[end], 0.5f - (legLength - into) / (2.0f * reach_[end]));
  }
  return points_[leg] + legDirection(leg) * into;
}

Vec2 RouteTrack::directionAt(float along) const {
  const size_t n = points_.size();
  if (n < 2) return {0.0f, 1.0f};
  along = std::clamp(along, 0.0f, length());
  const size_t leg = std::min(
      static_cast<size_t>(std::upper_bound(along_.begin(), along_.end(), along) - along_.begin()), n - 1) - 1;
  const float into = along - along_[leg];
  const float legLength = along_[leg + 1] - along_[leg];
  const float heading = headingOf(legDirection(leg));
  // On an arc the direction turns evenly with the distance along.
  if (leg > 0 && into < reach_[leg])
    return headingDirection(heading - turn_[leg] * (0.5f - 0.5f * into / reach_[leg]));
  const size_t end = leg + 1;
  if (end + 1 < n && legLength - into < reach_[end])
    return headingDirection(heading + turn_[end] * (0.5f - 0.5f * (legLength - into) / reach_[end]));
  return legDirection(leg);
}

}  // namespace fc::nav

#pragma once
// A planned route as a track a vehicle follows: the waypoints joined by
// straight legs whose corners are rounded off by circular arcs, the way a
// vehicle takes them. Positions on it are told by how far along the *waypoint
// polyline* they are, so distances read the same as along the roads; the arcs
// only decide which point of the route a vehicle is beside. Because the track
// has no sharp corners, that point moves on smoothly when a vehicle cuts a
// corner or swings wide round it, instead of jumping from one leg to the next.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/math.h"

namespace fc::nav {

class RouteTrack {
 public:
  // Metres before and after a corner where its arc begins and ends; less on
  // short legs, so that two corners never share a stretch. On a 12 m road the
  // arc's centre then lies well inside the block, so that however a vehicle
  // takes the corner its place on the track moves on about as fast as it does.
  static constexpr float kDefaultCornerReach = 12.0f;
  // Points closer together than this are one point.
  static constexpr float kSamePoint = 1e-3f;

  // A point of the route nearest a position: how far along the route it is,
  // where it is, and how far the position is from it.
  struct Place {
    float along = 0.0f;
    Vec2 point{0.0f};
    float distance = 0.0f;
  };

  RouteTrack() = default;
  // Points closer together than kSamePoint are taken once.
  explicit RouteTrack(std::span<const Vec2> points, float cornerReach = kDefaultCornerReach);
  // Makes this the track through `points`, as the constructor does, keeping
  // the storage it has.
  void assign(std::span<const Vec2> points, float cornerReach = kDefaultCornerReach);
  // Room for a track of `points` points without growing.
  void reserve(size_t points);

  // The points as kept, and how far along the polyline each one lies.
  const std::vector<Vec2>& points() const { return points_; }
  float alongAt(size_t point) const { return along_[point]; }
  // Length of the polyline through the points.
  float length() const { return along_.empty() ? 0.0f : along_.back(); }
  // Signed turn at an inner point in radians, positive clockwise (to the
  // right on the ground, where +x lies to the right of +z); 0 at the ends.
  float turnAt(size_t point) const { return turn_[point]; }
  // Metres before and after an inner point over which its corner is rounded.
  float cornerReachAt(size_t point) const { return reach_[point]; }

  // The track's point nearest `p` among those at least `from` metres along;
  // of equally near points, the one least far along. An empty track gives a
  // place at `p` itself.
  Place nearest(Vec2 p, float from = 0.0f) const;
  // The track's point `along` metres along, clamped to its ends.
  Vec2 pointAt(float along) const;
  // The direction the track runs `along` metres along (a unit vector; +z on
  // an empty or one-point track).
  Vec2 directionAt(float along) const;

 private:
  // Leg i runs from point i to point i + 1; its straight part lies between
  // the arcs of its two ends.
  Vec2 legDirection(size_t leg) const;

  std::vector<Vec2> points_;
  std::vector<float> along_;
  std::vector<float> turn_;
  std::vector<float> reach_;
};

// Heading of a ground direction in radians: 0 along +z, positive towards +x
// (clockwise seen from above).
float headingOf(Vec2 direction);
// The signed angle from heading `from` to heading `to`, in (-pi, pi].
float headingDifference(float from, float to);

}  // namespace fc::nav

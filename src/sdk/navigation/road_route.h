#pragma once
// Following a planned route: where along it the vehicle is, which waypoint
// lies ahead, what is left of the route for the map overlay, and how far
// there is still to drive.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/math.h"
#include "sdk/navigation/route_track.h"

namespace fc::nav {

// A route being driven: the waypoints on the ground plane, the place it was
// planned from, and how far along them the vehicle has come. The vehicle's
// place on the route is the nearest point of the route's track ahead of where
// it was (reversing a little is allowed), so a waypoint counts as passed as
// soon as the vehicle is beside a point beyond it: cutting a corner or
// swinging wide round it passes it as well as driving over it.
class RoadRoute {
 public:
  // Metres within which a waypoint counts as reached. A road is 12 m wide, so
  // a vehicle turning in its own lane passes a crossing's centre at about 4 m.
  static constexpr float kDefaultReachRadius = 6.0f;
  // Metres off the route's centre line that still count as on it: half a
  // road. Only straying beyond adds to the distance left.
  static constexpr float kOnRoute = 6.0f;
  // Metres the vehicle's place on the route may move back, as it does when
  // the vehicle reverses.
  static constexpr float kReverseAllowance = 30.0f;

  // A route planned from its first waypoint.
  explicit RoadRoute(std::vector<Vec2> waypoints, float reachRadius = kDefaultReachRadius);
  // A route planned from `origin` (the vehicle's position then): the way from
  // there to the first waypoint belongs to the route too.
  RoadRoute(Vec2 origin, std::vector<Vec2> waypoints, float reachRadius = kDefaultReachRadius);

  // Makes this the route from `origin` through `waypoints`, as the constructor
  // does, keeping the reach radius and the storage it has: planning again
  // while driving then allocates nothing.
  void assign(Vec2 origin, std::span<const Vec2> waypoints);
  // Room for a route of `waypoints` waypoints without growing.
  void reserve(size_t waypoints);

  // Finds the vehicle's place on the route, moves past every waypoint behind
  // it or within reach, and returns the one ahead. The last waypoint stays
  // ahead once reached; arrived() tells. An empty route returns `position`.
  Vec2 nextWaypoint(Vec2 position);

  // The last waypoint has been reached.
  bool arrived() const { return arrived_; }
  // Index of the waypoint ahead.
  size_t nextIndex() const { return next_; }
  const std::vector<Vec2>& waypoints() const { return waypoints_; }
  // The origin (when it is not the first waypoint), then the waypoints.
  const RouteTrack& track() const { return track_; }
  // Index of waypoint i among the track's points.
  size_t trackIndex(size_t waypoint) const { return waypoint + originLeg_; }

  // Where the last nextWaypoint() found the vehicle: metres along the route,
  // the point of the route it is beside, and how far it is from there.
  float along() const { return place_.along; }
  Vec2 onRoute() const { return place_.point; }
  float offRoute() const { return place_.distance; }

  // The route still ahead, for drawing: `position`, then the waypoints not yet
  // passed. Empty once arrived.
  std::vector<Vec2> remaining(Vec2 position) const;
  // Metres still to drive from the place the last nextWaypoint() found: along
  // the route from there, plus how far the vehicle was beyond kOnRoute from
  // it. 0 once arrived.
  float remainingDistance() const;
  // Length of the route from waypoint i to its end.
  float lengthFrom(size_t waypoint) const;

 private:
  std::vector<Vec2> waypoints_;
  float reachRadius_;
  size_t originLeg_ = 0;
  // The origin and the waypoints as the track is made from them; kept only
  // for its storage.
  std::vector<Vec2> trackPoints_;
  RouteTrack track_;
  RouteTrack::Place place_;
  size_t next_ = 0;
  bool arrived_ = false;
};

}  // namespace fc::nav

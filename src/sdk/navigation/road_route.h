#pragma once
// Following a planned route: which waypoint lies ahead of the vehicle, what is
// left of the route for the map overlay, and how far there is still to drive.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/math.h"

namespace fc::nav {

// A route being driven: the waypoints on the ground plane and how far along
// them the vehicle has come.
class RoadRoute {
 public:
  // Metres within which a waypoint counts as reached. A road is 12 m wide, so
  // a vehicle turning in its own lane passes a crossing's centre at about 4 m.
  static constexpr float kDefaultReachRadius = 6.0f;

  explicit RoadRoute(std::vector<Vec2> waypoints, float reachRadius = kDefaultReachRadius);

  // Moves past every waypoint now within reach of `position` and returns the
  // one ahead. The last waypoint stays ahead once reached; arrived() tells.
  // An empty route returns `position` itself.
  Vec2 nextWaypoint(Vec2 position);

  // The last waypoint has been reached.
  bool arrived() const { return arrived_; }
  // Index of the waypoint ahead.
  size_t nextIndex() const { return next_; }
  const std::vector<Vec2>& waypoints() const { return waypoints_; }

  // The route still ahead, for drawing: `position`, then the waypoints not yet
  // passed. Empty once arrived.
  std::vector<Vec2> remaining(Vec2 position) const;
  // Length of remaining(position); 0 once arrived.
  float remainingDistance(Vec2 position) const;

 private:
  std::vector<Vec2> waypoints_;
  float reachRadius_;
  size_t next_ = 0;
  bool arrived_ = false;
};

}  // namespace fc::nav

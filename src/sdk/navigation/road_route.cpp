// Road route: advancing through the waypoints and measuring what is left.
#include "sdk/navigation/road_route.h"

#include <utility>

#include <glm/geometric.hpp>

#include "sdk/navigation/road_graph.h"

namespace fc::nav {

RoadRoute::RoadRoute(std::vector<Vec2> waypoints, float reachRadius)
    : waypoints_(std::move(waypoints)), reachRadius_(reachRadius), arrived_(waypoints_.empty()) {}

Vec2 RoadRoute::nextWaypoint(Vec2 position) {
  if (waypoints_.empty()) return position;
  // Several waypoints may lie within reach at once (short legs at a crossing):
  // skip them all so the guidance never points back.
  while (glm::distance(position, waypoints_[next_]) <= reachRadius_) {
    if (next_ + 1 == waypoints_.size()) {
      arrived_ = true;
      break;
    }
    ++next_;
  }
  return waypoints_[next_];
}

std::vector<Vec2> RoadRoute::remaining(Vec2 position) const {
  if (arrived_) return {};
  std::vector<Vec2> points{position};
  points.insert(points.end(), waypoints_.begin() + static_cast<std::ptrdiff_t>(next_), waypoints_.end());
  return points;
}

float RoadRoute::remainingDistance(Vec2 position) const {
  const std::vector<Vec2> points = remaining(position);
  return polylineLength(points);
}

}  // namespace fc::nav

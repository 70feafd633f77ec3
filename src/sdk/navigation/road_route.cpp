// Road route: the vehicle's place on the track, the waypoints it has passed
// and what is left.
#include "sdk/navigation/road_route.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

namespace fc::nav {

namespace {

// Beyond a waypoint by this much along the route, the vehicle has passed it.
constexpr float kPassed = 1e-3f;

}  // namespace

RoadRoute::RoadRoute(std::vector<Vec2> waypoints, float reachRadius) : reachRadius_(reachRadius) {
  assign(waypoints.empty() ? Vec2{0.0f} : waypoints.front(), waypoints);
}

RoadRoute::RoadRoute(Vec2 origin, std::vector<Vec2> waypoints, float reachRadius) : reachRadius_(reachRadius) {
  assign(origin, waypoints);
}

void RoadRoute::reserve(size_t waypoints) {
  waypoints_.reserve(waypoints);
  trackPoints_.reserve(waypoints + 1);
  track_.reserve(waypoints + 1);
}

void RoadRoute::assign(Vec2 origin, std::span<const Vec2> waypoints) {
  waypoints_.clear();
  for (Vec2 w : waypoints)
    if (waypoints_.empty() || glm::distance(waypoints_.back(), w) >= RouteTrack::kSamePoint) waypoints_.push_back(w);
  arrived_ = waypoints_.empty();
  next_ = 0;
  originLeg_ = 0;
  trackPoints_.clear();
  if (!waypoints_.empty() && glm::distance(origin, waypoints_.front()) >= RouteTrack::kSamePoint) {
    trackPoints_.push_back(origin);
    originLeg_ = 1;
  }
  trackPoints_.insert(trackPoints_.end(), waypoints_.begin(), waypoints_.end());
  track_.assign(trackPoints_);
  place_ = {0.0f, trackPoints_.empty() ? origin : trackPoints_.front(), 0.0f};
}

Vec2 RoadRoute::nextWaypoint(Vec2 position) {
  if (waypoints_.empty()) return position;
  place_ = track_.nearest(position, place_.along - kReverseAllowance);
  // Several waypoints may be behind the vehicle or within reach at once
  // (short legs at a crossing, a corner cut): skip them all so the guidance
  // never points back.
  while (true) {
    const bool last = next_ + 1 == waypoints_.size();
    if (glm::distance(position, waypoints_[next_]) <= reachRadius_) {
      if (last) {
        arrived_ = true;
        break;
      }
      ++next_;
      continue;
    }
    if (!last && place_.along > track_.alongAt(trackIndex(next_)) + kPassed) {
      ++next_;
      continue;
    }
    break;
  }
  return waypoints_[next_];
}

std::vector<Vec2> RoadRoute::remaining(Vec2 position) const {
  if (arrived_) return {};
  std::vector<Vec2> points{position};
  points.insert(points.end(), waypoints_.begin() + static_cast<std::ptrdiff_t>(next_), waypoints_.end());
  return points;
}

float RoadRoute::remainingDistance() const {
  if (arrived_) return 0.0f;
  return track_.length() - place_.along + std::max(0.0f, place_.distance - kOnRoute);
}

float RoadRoute::lengthFrom(size_t waypoint) const { return track_.length() - track_.alongAt(trackIndex(waypoint)); }

}  // namespace fc::nav

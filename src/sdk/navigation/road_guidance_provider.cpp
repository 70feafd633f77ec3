// Road guidance provider: planning on the road graph, following the route and
// planning again after a wrong turn.
#include "sdk/navigation/road_guidance_provider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <glm/geometric.hpp>

namespace fc::nav {
namespace {

// Closer than this to the road's exit point, the route point needs no leg of
// its own.
constexpr float kSamePoint = 0.01f;
constexpr float kDegrees = 180.0f / 3.14159265358979f;

Vec3 onGround(Vec2 p, float height) { return {p.x, height, p.y}; }

}  // namespace

RoadGuidanceProvider::RoadGuidanceProvider(std::shared_ptr<const RoadGraph> graph, std::vector<Vec3> routePoints,
                                           float reachRadius, float strayDistance)
    : graph_(std::move(graph)),
      routePoints_(std::move(routePoints)),
      reachRadius_(reachRadius),
      strayDistance_(strayDistance),
      route_({}, reachRadius) {
  if (!graph_) return;
  // A fresh way is at most the graph's longest route; a way back joins a way
  // to the old route with the rest of it, so allow for two. The destination
  // and the vehicle's position add one each.
  const size_t longest = 2 * graph_->longestRoute() + 2;
  reach_.cost.reserve(graph_->nodes().size());
  reach_.previous.reserve(graph_->nodes().size());
  reach_.frontier.reserve(graph_->largestFrontier());
  fresh_.reserve(longest);
  back_.reserve(longest);
  route_.reserve(longest);
  drawn_.reserve(longest + 1);
  turns_.reserve(longest + 1);
}

void RoadGuidanceProvider::routeTo(int routePoint) {
  // The guidance filters numbers it has no point for; this guards direct use.
  if (routePoint < 0 || routePoint >= routePointCount()) return;
  destination_ = routePoint;
  needsPlan_ = true;
  replans_ = 0;
  // The old route is no longer the way to go, even before the new is planned.
  clear();
}

void RoadGuidanceProvider::follow(Vec3 position) {
  if (destination_ < 0) return;
  if (needsPlan_) {
    plan(position);
    return;
  }
  if (!view_.planned) return;  // no road leads there; planning again would not help
  route_.nextWaypoint(groundPoint(position));
  if (route_.offRoute() > strayDistance_) {
    ++replans_;
    planAgain(position);
    return;
  }
  advance(position);
}

void RoadGuidanceProvider::clear() {
  route_.assign(Vec2{0.0f}, {});
  drawn_.clear();
  turns_.clear();
  arrivalDegrees_ = 0.0f;
  roadAtDestination_ = Vec3{0.0f};
  view_ = RouteView{};
  view_.replans = replans_;
}

void RoadGuidanceProvider::plan(Vec3 position) {
  needsPlan_ = false;
  const Vec2 from = groundPoint(position);
  const Vec2 to = groundPoint(target());
  bool found = false;
  if (glm::distance(from, to) <= reachRadius_) {
    // Already at the bay: no detour to the road and back.
    fresh_.assign(1, to);
    found = true;
  } else if (graph_ && graph_->reachFrom(from, reach_)) {
    found = graph_->shortestRoute(reach_, to, fresh_);
  }
  if (!found) {
    clear();
    return;
  }
  start(position, fresh_);
}

void RoadGuidanceProvider::planAgain(Vec3 position) {
  const Vec2 to = groundPoint(target());
  if (!graph_ || !graph_->reachFrom(groundPoint(position), reach_) || !graph_->shortestRoute(reach_, to, fresh_)) {
    plan(position);
    return;
  }
  // Both ways start at the same road point, so they are compared from there.
  const float freshLength = polylineLength(fresh_) + glm::distance(fresh_.back(), to);

  // The way back: to one of the junctions of the old route still ahead, then
  // on along the old route.
  const std::vector<Vec2>& old = route_.waypoints();
  std::optional<int> backNode;
  size_t backWaypoint = 0;
  float backLength = std::numeric_limits<float>::infinity();
  for (size_t k = route_.nextIndex(); k + 1 < old.size(); ++k) {
    const std::optional<int> node = graph_->nodeNear(old[k]);
    if (!node) continue;
    const float length = reach_.cost[static_cast<size_t>(*node)] + route_.lengthFrom(k);
    if (length < backLength) {
      backLength = length;
      backNode = node;
      backWaypoint = k;
    }
  }
  const float margin = std::max(kClearlyShorterMetres, kClearlyShorterShare * backLength);
  if (backNode && freshLength > backLength - margin) {
    graph_->wayTo(reach_, *backNode, back_);
    back_.insert(back_.end(), old.begin() + static_cast<std::ptrdiff_t>(backWaypoint) + 1, old.end());
    // The old route ended at the destination itself; start() adds it again.
    back_.pop_back();
    start(position, back_);
    return;
  }
  start(position, fresh_);
}

void RoadGuidanceProvider::start(Vec3 position, std::vector<Vec2>& road) {
  const Vec3 destination = target();
  const Vec2 from = groundPoint(position);
  // The road ends beside the bay; the bay itself is where the player parks.
  if (road.empty() || glm::distance(road.back(), groundPoint(destination)) > kSamePoint)
    road.push_back(groundPoint(destination));
  route_.assign(from, road);

  const std::vector<Vec2>& waypoints = route_.waypoints();
  const size_t n = waypoints.size();
  drawn_.assign(n + 1, position);
  for (size_t i = 0; i < n; ++i) drawn_[i + 1] = onGround(waypoints[i], destination.y);
  drawn_[n] = destination;  // exactly the bay, height included

  // The junctions where the route turns; the last bend of the track is the
  // turn off the road into the bay, which tells the bay's side instead.
  const RouteTrack& track = route_.track();
  const size_t points = track.points().size();
  turns_.clear();
  arrivalDegrees_ = points >= 3 ? track.turnAt(points - 2) * kDegrees : 0.0f;
  roadAtDestination_ = Vec3{0.0f};
  if (points >= 3) {
    const Vec2 road = track.points()[points - 2] - track.points()[points - 3];
    if (glm::length(road) > 0.0f) roadAtDestination_ = onGround(glm::normalize(road), 0.0f);
  }
  for (size_t j = 1; j + 2 < points; ++j) {
    const float into = track.alongAt(j) - track.alongAt(j - 1);
    if (std::abs(track.turnAt(j)) * kDegrees >= kTurnDegrees && into >= kShortestTurnLeg) turns_.push_back(j);
  }

  route_.nextWaypoint(from);
  view_ = RouteView{};
  view_.planned = true;
  view_.replans = replans_;
  advance(position);
}

void RoadGuidanceProvider::advance(Vec3 position) {
  const size_t next = route_.nextIndex();
  const RouteTrack& track = route_.track();
  const float along = route_.along();
  view_.arrived = route_.arrived();
  view_.nextWaypoint = drawn_[next + 1];
  view_.position = position;
  view_.destination = target();
  view_.onRoute = onGround(route_.onRoute(), position.y);
  view_.offRoute = route_.offRoute();
  const Vec2 direction = track.directionAt(along);
  view_.direction = Vec3{direction.x, 0.0f, direction.y};
  view_.arrivalDegrees = arrivalDegrees_;
  view_.roadAtDestination = roadAtDestination_;

  // The first turn whose corner the vehicle has not yet come round.
  view_.nextTurn = RouteTurn{};
  for (size_t j : turns_) {
    const float corner = track.alongAt(j);
    const float reach = track.cornerReachAt(j);
    if (along >= corner + reach && along > corner) continue;
    const float degrees = track.turnAt(j) * kDegrees;
    view_.nextTurn.degrees = degrees;
    view_.nextTurn.distance = std::max(0.0f, corner - along);
    view_.nextTurn.remainingDegrees =
        along <= corner - reach ? degrees : degrees * (corner + reach - along) / (2.0f * reach);
    view_.nextTurn.at = onGround(track.points()[j], view_.destination.y);
    break;
  }

  if (view_.arrived) {
    view_.remaining = {};
    view_.remainingDistance = 0.0f;
    return;
  }
  drawn_[next] = position;
  view_.remaining = std::span<const Vec3>(drawn_).subspan(next);
  view_.remainingDistance = route_.remainingDistance();
}

}  // namespace fc::nav

// Road guidance provider: planning on the road graph and following the route.
#include "sdk/navigation/road_guidance_provider.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include <glm/geometric.hpp>

namespace fc::nav {
namespace {

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  if (lengthSquared <= 0.0f) return glm::distance(p, a);
  const float t = std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
  return glm::distance(p, a + ab * t);
}

// Closer than this to the road's exit point, the route point needs no leg of
// its own.
constexpr float kSamePoint = 0.01f;

}  // namespace

RoadGuidanceProvider::RoadGuidanceProvider(std::shared_ptr<const RoadGraph> graph, std::vector<Vec3> routePoints,
                                           float reachRadius, float strayDistance)
    : graph_(std::move(graph)),
      routePoints_(std::move(routePoints)),
      reachRadius_(reachRadius),
      strayDistance_(strayDistance),
      route_({}, reachRadius) {}

void RoadGuidanceProvider::routeTo(int routePoint) {
  // The guidance filters numbers it has no point for; this guards direct use.
  if (routePoint < 0 || routePoint >= routePointCount()) return;
  destination_ = routePoint;
  needsPlan_ = true;
  replans_ = 0;
  // The old route is no longer the way to go, even before the new is planned.
  route_ = RoadRoute({}, reachRadius_);
  view_ = RouteView{};
}

void RoadGuidanceProvider::follow(Vec3 position) {
  if (destination_ < 0) return;
  if (needsPlan_) {
    plan(position);
    return;
  }
  if (!view_.planned) return;  // no road leads there; planning again would not help
  route_.nextWaypoint(groundPoint(position));
  if (distanceFromRoute(groundPoint(position)) > strayDistance_) {
    ++replans_;
    plan(position);
    return;
  }
  advance(position);
}

void RoadGuidanceProvider::plan(Vec3 position) {
  needsPlan_ = false;
  const Vec3 target = routePoints_[static_cast<size_t>(destination_)];
  const Vec2 from = groundPoint(position);
  std::optional<std::vector<Vec2>> road;
  if (glm::distance(from, groundPoint(target)) <= reachRadius_) {
    // Already at the bay: no detour to the road and back.
    road.emplace(1, groundPoint(target));
  } else if (graph_) {
    road = graph_->shortestRoute(from, groundPoint(target));
  }
  if (!road) {
    route_ = RoadRoute({}, reachRadius_);
    view_ = RouteView{};
    view_.replans = replans_;
    return;
  }
  // The road ends beside the bay; the bay itself is where the player parks.
  if (road->empty() || glm::distance(road->back(), groundPoint(target)) > kSamePoint)
    road->push_back(groundPoint(target));

  origin_ = from;
  const size_t n = road->size();
  drawn_.assign(n + 1, position);
  lengthFrom_.assign(n, 0.0f);
  for (size_t i = 0; i < n; ++i) drawn_[i + 1] = Vec3((*road)[i].x, target.y, (*road)[i].y);
  drawn_[n] = target;  // exactly the bay, height included
  for (size_t i = n - 1; i-- > 0;) lengthFrom_[i] = lengthFrom_[i + 1] + glm::distance((*road)[i], (*road)[i + 1]);

  route_ = RoadRoute(std::move(*road), reachRadius_);
  route_.nextWaypoint(from);
  view_.planned = true;
  view_.replans = replans_;
  advance(position);
}

void RoadGuidanceProvider::advance(Vec3 position) {
  const size_t next = route_.nextIndex();
  view_.arrived = route_.arrived();
  view_.nextWaypoint = drawn_[next + 1];
  if (view_.arrived) {
    view_.remaining = {};
    view_.remainingDistance = 0.0f;
    return;
  }
  drawn_[next] = position;
  view_.remaining = std::span<const Vec3>(drawn_).subspan(next);
  view_.remainingDistance = glm::distance(groundPoint(position), route_.waypoints()[next]) + lengthFrom_[next];
}

float RoadGuidanceProvider::distanceFromRoute(Vec2 p) const {
  const std::vector<Vec2>& w = route_.waypoints();
  const size_t next = route_.nextIndex();
  float nearest = std::numeric_limits<float>::max();
  // The leg leading to the waypoint ahead, then every later leg.
  Vec2 a = next == 0 ? origin_ : w[next - 1];
  for (size_t i = next; i < w.size(); ++i) {
    nearest = std::min(nearest, distanceToSegment(p, a, w[i]));
    a = w[i];
  }
  return nearest;
}

}  // namespace fc::nav

#pragma once
// Route guidance along the road network: plans from the vehicle to a mission's
// route point with the road graph, follows the planned route as the vehicle
// drives, and plans again when the player takes a wrong turn.
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/navigation.h"
#include "sdk/navigation/road_graph.h"
#include "sdk/navigation/road_route.h"

namespace fc::nav {

// The road graph's RouteProvider. Route point n is a world position (a
// mission's parking bay); routes run along the roads to the road point nearest
// it and end at the point itself, which lies off the road.
class RoadGuidanceProvider final : public RouteProvider {
 public:
  // Metres the vehicle may be from the route before it is planned again. A
  // road is 12 m wide, so this is well clear of driving in the wrong lane or
  // cutting a corner, yet short of the next crossing of a 60 m grid.
  static constexpr float kDefaultStrayDistance = 30.0f;

  RoadGuidanceProvider(std::shared_ptr<const RoadGraph> graph, std::vector<Vec3> routePoints,
                       float reachRadius = RoadRoute::kDefaultReachRadius,
                       float strayDistance = kDefaultStrayDistance);

  void routeTo(int routePoint) override;
  int routePointCount() const override { return static_cast<int>(routePoints_.size()); }
  void follow(Vec3 position) override;
  RouteView view() const override { return view_; }

  // The route being followed, on the ground plane.
  const RoadRoute& roadRoute() const { return route_; }

 private:
  void plan(Vec3 position);
  void advance(Vec3 position);
  // Distance on the ground from `p` to the route from the leg leading to the
  // waypoint ahead onwards; the leg from where the route was planned counts,
  // so a vehicle starting off the road is not sent round again at once.
  float distanceFromRoute(Vec2 p) const;

  std::shared_ptr<const RoadGraph> graph_;
  std::vector<Vec3> routePoints_;
  float reachRadius_;
  float strayDistance_;

  int destination_ = -1;
  bool needsPlan_ = false;
  int replans_ = 0;
  Vec2 origin_{0.0f};
  RoadRoute route_;
  // World points for drawing: slot i + 1 holds waypoint i; the slot before
  // the waypoint ahead is overwritten with the vehicle's position each frame,
  // so the remaining route is one contiguous span without copying.
  std::vector<Vec3> drawn_;
  // Length of the route from waypoint i to its end.
  std::vector<float> lengthFrom_;
  RouteView view_;
};

}  // namespace fc::nav

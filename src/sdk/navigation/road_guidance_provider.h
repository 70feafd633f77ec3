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
//
// A vehicle that strays from the route is given a new one, but not one that
// flips between two ways of about the same length: the way back to the route
// it was on (to the first junction of it still ahead that it can reach
// soonest, then on as planned) is kept unless the shortest way from where it
// is now is clearly shorter.
class RoadGuidanceProvider final : public RouteProvider {
 public:
  // Metres the vehicle may be from the route before it is planned again. A
  // road is 12 m wide, so this is well clear of driving in the wrong lane or
  // cutting a corner, yet short of the next crossing of a 60 m grid.
  static constexpr float kDefaultStrayDistance = 30.0f;
  // A new way replaces the way back to the route only when it is shorter by
  // both this many metres and this share of the way back.
  static constexpr float kClearlyShorterMetres = 20.0f;
  static constexpr float kClearlyShorterShare = 0.1f;
  // A bend gentler than this at a junction is no turn to announce.
  static constexpr float kTurnDegrees = 30.0f;
  // A leg shorter than this into a junction says nothing about which way the
  // vehicle turns there (the few metres from the vehicle to its road).
  static constexpr float kShortestTurnLeg = 4.0f;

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
  // Plans from scratch: a new destination, or no route to keep to.
  void plan(Vec3 position);
  // Plans again for a vehicle that has left the route.
  void planAgain(Vec3 position);
  // Makes `road` (road waypoints, ending beside the destination) the route
  // from `position`, the destination added last (to `road` too).
  void start(Vec3 position, std::vector<Vec2>& road);
  void clear();
  void advance(Vec3 position);
  Vec3 target() const { return routePoints_[static_cast<size_t>(destination_)]; }

  std::shared_ptr<const RoadGraph> graph_;
  std::vector<Vec3> routePoints_;
  float reachRadius_;
  float strayDistance_;

  int destination_ = -1;
  bool needsPlan_ = false;
  int replans_ = 0;
  RoadRoute route_;
  // Planning's working storage, sized for the graph when the provider is made
  // so that planning again while driving allocates nothing: the search from
  // the vehicle, a fresh way to the destination, and the way back to the old
  // route.
  RoadReach reach_;
  std::vector<Vec2> fresh_;
  std::vector<Vec2> back_;
  // World points for drawing: slot i + 1 holds waypoint i; the slot before
  // the waypoint ahead is overwritten with the vehicle's position each frame,
  // so the remaining route is one contiguous span without copying.
  std::vector<Vec3> drawn_;
  // The track points where the route turns at a junction, in order.
  std::vector<size_t> turns_;
  float arrivalDegrees_ = 0.0f;
  Vec3 roadAtDestination_{0.0f};
  RouteView view_;
};

}  // namespace fc::nav

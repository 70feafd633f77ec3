#pragma once
// The road navigation package as game code sees it: a route-guidance behaviour
// in the scene, found by type, that points the player at a numbered route
// point. Routing itself is pluggable: a RouteProvider set on the component is
// told of every new destination and, once a frame, where the followed object
// (the vehicle anchor) is; the guidance shows what the provider planned.
#include <memory>
#include <span>

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/transform.h"

namespace fc {

// What a provider has planned, as the map overlay and the target marker draw
// it. The span points into the provider and stays valid until its next
// routeTo() or follow().
struct RouteView {
  // A route to the destination is planned.
  bool planned = false;
  // The waypoint ahead of the followed object; the destination once arrived.
  Vec3 nextWaypoint{0.0f};
  // The followed object's position, then the waypoints not yet passed, the
  // destination last. Empty once arrived or without a route.
  std::span<const Vec3> remaining;
  // Length of `remaining`; 0 once arrived.
  float remainingDistance = 0.0f;
  bool arrived = false;
  // Times the current destination was planned again because the vehicle
  // left the route.
  int replans = 0;
};

// Plans the route to a destination; the road graph implements it.
class RouteProvider {
 public:
  virtual ~RouteProvider() = default;
  virtual void routeTo(int routePoint) = 0;

  // How many route points there are, numbered from 0; -1 when the provider
  // does not say, and then every number is passed on.
  virtual int routePointCount() const { return -1; }
  // Called with the followed object's world position when a destination is
  // set and then once a frame: plan when needed, advance along the route,
  // plan again when the vehicle has left it. Must not allocate once a route
  // is planned, except to plan again.
  virtual void follow(Vec3 /*position*/) {}
  // The route as last planned and advanced.
  virtual RouteView view() const { return {}; }
};

// Route guidance: keeps the current destination, hands it to the provider and
// feeds the provider the followed object's position every frame.
class RouteGuidance : public Behaviour {
  FC_BEHAVIOUR(RouteGuidance)

 public:
  // Sets the guidance destination to route point `routePoint`. A number the
  // provider has no route point for is ignored with an error line.
  void setDestination(int routePoint);
  // The destination last set; -1 before any.
  int destination() const { return destination_; }
  int destinationChanges() const { return changes_; }

  // The route as the provider sees it now; nothing planned without a provider.
  RouteView route() const { return provider ? provider->view() : RouteView{}; }
  bool hasRoute() const { return route().planned; }
  Vec3 nextWaypoint() const { return route().nextWaypoint; }
  std::span<const Vec3> remainingRoute() const { return route().remaining; }
  float remainingDistance() const { return route().remainingDistance; }
  bool arrived() const { return route().arrived; }

  void update() override;

  // Shared between clones of the object, like the road graph behind it.
  std::shared_ptr<RouteProvider> provider;
  // The object the route starts from and advances with: the vehicle anchor,
  // set by the scene. While it is empty or gone the route stands still.
  Ref<Transform> follow;

 private:
  int destination_ = -1;
  int changes_ = 0;
};

}  // namespace fc

#pragma once
// The road navigation package as game code sees it: a route-guidance behaviour
// in the scene, found by type, that points the player at a numbered route
// point. Routing itself is pluggable: a RouteProvider set on the component is
// told of every new destination and, once a frame, where the followed object
// (the vehicle anchor) is; the guidance shows what the provider planned. The
// static map the package shows around the vehicle rides along with it.
#include <memory>
#include <span>
#include <vector>

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/transform.h"

namespace fc {

// The next junction where the route turns, as seen from the followed object.
struct RouteTurn {
  // Signed turn at the junction in degrees, positive clockwise (to the
  // right), 0 when no turn lies ahead before the destination.
  float degrees = 0.0f;
  // Metres along the route to the junction's centre; 0 once there.
  float distance = 0.0f;
  // Degrees still to turn from the route's direction at the followed object
  // to the way out of the junction: the whole turn before it, falling to 0
  // as the vehicle comes round the corner.
  float remainingDegrees = 0.0f;
  Vec3 at{0.0f};
};

// What a provider has planned and how far along it the followed object is,
// as the guidance arrow, the map and a pilot read it. The span points into the
// provider and stays valid until its next routeTo() or follow().
struct RouteView {
  // A route to the destination is planned.
  bool planned = false;
  // The waypoint ahead of the followed object (waypoints passed or cut are
  // behind it); the destination once arrived.
  Vec3 nextWaypoint{0.0f};
  // The followed object's position, then the waypoints not yet passed, the
  // destination last. Empty once arrived or without a route.
  std::span<const Vec3> remaining;
  // Metres still to drive: along the route from the followed object's place
  // on it, plus how far it has strayed beyond the road. Changes smoothly as
  // the object moves (no jumps at waypoints or corners); 0 once arrived.
  float remainingDistance = 0.0f;
  bool arrived = false;
  // Times the current destination was planned again because the vehicle
  // left the route.
  int replans = 0;

  // The followed object's position as last followed, and the destination.
  Vec3 position{0.0f};
  Vec3 destination{0.0f};
  // The followed object's place on the route (the nearest point ahead of
  // where it was), how far it is from there, and the way the route runs
  // there (a unit vector on the ground plane, y = 0).
  Vec3 onRoute{0.0f};
  float offRoute = 0.0f;
  Vec3 direction{0.0f, 0.0f, 1.0f};
  RouteTurn nextTurn;
  // The turn from the road into the destination (the side the destination
  // lies on), degrees, positive to the right; 0 when the route has no road.
  float arrivalDegrees = 0.0f;
  // The way the road runs where the route leaves it for the destination (a
  // unit vector on the ground plane); a bay beside a road lies along it. Zero
  // when the route has no road.
  Vec3 roadAtDestination{0.0f};
};

// A static map of the roads and what stands between them, on the ground plane
// (world x, z), as the navigation package shows it around the vehicle.
struct NavigationMap {
  struct Road {
    Vec2 from;
    Vec2 to;
    float width = 0.0f;
  };
  enum class AreaKind { Building, Park, Lot };
  // An upright rectangle on the ground: centre, half its size along its own
  // axes, and its heading in degrees (0: its local y runs along world +z).
  struct Area {
    AreaKind kind = AreaKind::Building;
    Vec2 centre{0.0f};
    Vec2 halfSize{0.0f};
    float yawDegrees = 0.0f;
  };
  enum class PlaceKind { FuelStation };
  struct Place {
    PlaceKind kind = PlaceKind::FuelStation;
    Vec2 at{0.0f};
  };
  std::vector<Road> roads;
  std::vector<Area> areas;
  std::vector<Place> places;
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
  // The map around the route, set by the scene; shared like the provider.
  std::shared_ptr<const NavigationMap> map;

 private:
  int destination_ = -1;
  int changes_ = 0;
};

}  // namespace fc

#pragma once
// The road navigation package as game code sees it: a route-guidance behaviour
// in the scene, found by type, that points the player at a numbered route
// point. Routing itself is pluggable: a RouteProvider set on the component is
// told of every new destination.
#include <memory>

#include "platform/behaviour.h"

namespace fc {

// Plans the route to a destination; the road graph implements it.
class RouteProvider {
 public:
  virtual ~RouteProvider() = default;
  virtual void routeTo(int routePoint) = 0;
};

// Route guidance: keeps the current destination and hands it to the provider.
class RouteGuidance : public Behaviour {
  FC_BEHAVIOUR(RouteGuidance)

 public:
  // Sets the guidance destination to route point `routePoint`.
  void setDestination(int routePoint);
  // The destination last set; -1 before any.
  int destination() const { return destination_; }
  int destinationChanges() const { return changes_; }

  // Shared between clones of the object, like the road graph behind it.
  std::shared_ptr<RouteProvider> provider;

 private:
  int destination_ = -1;
  int changes_ = 0;
};

}  // namespace fc

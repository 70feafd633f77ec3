// Route guidance: records the destination, passes it to the route provider and
// keeps the provider informed of where the followed vehicle is.
#include <string>

#include "platform/engine.h"
#include "platform/navigation.h"

namespace fc {

const ClassInfo& RouteGuidance::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<RouteGuidance>("RouteGuidance")
                                    .op("setDestination", &RouteGuidance::setDestination)
                                    .field("destination", &RouteGuidance::destination_)
                                    .build();
  return info;
}

void RouteGuidance::setDestination(int routePoint) {
  const int count = provider ? provider->routePointCount() : -1;
  if (count >= 0 && (routePoint < 0 || routePoint >= count)) {
    // A mission without a route point must not take the guidance away from
    // the one being driven to, nor bring the game down.
    engine().log().error("RouteGuidance: no route point " + std::to_string(routePoint) + " (there are " +
                         std::to_string(count) + ")");
    return;
  }
  destination_ = routePoint;
  ++changes_;
  if (!provider) return;
  provider->routeTo(routePoint);
  // Plan at once, so the map shows the route in the frame the mission starts.
  if (Transform* anchor = follow.get()) provider->follow(anchor->position());
}

void RouteGuidance::update() {
  if (!provider || destination_ < 0) return;
  if (Transform* anchor = follow.get()) provider->follow(anchor->position());
}

}  // namespace fc

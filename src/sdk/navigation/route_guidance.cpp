// Route guidance: records the destination and passes it to the route provider.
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
  destination_ = routePoint;
  ++changes_;
  if (provider) provider->routeTo(routePoint);
}

}  // namespace fc

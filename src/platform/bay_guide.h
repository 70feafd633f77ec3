#pragma once
// Marks a sprite as a parking bay's marking, so that the front end draws the
// bay's guides around it: a bright outline, arrows on the ground for the way
// in, and a translucent light column standing over the bay that a driver sees
// from down the road. The guides take the colour of the sprite on the same
// object, whatever writes it, so they never show another state than the
// marking does.
#include "platform/component.h"

namespace fc {

class BayGuide final : public ClonedComponent<BayGuide> {
 public:
  // How high the light column rises above the marking: well over the trees
  // and the traffic, and still short enough that the chase camera keeps its
  // pointer in the picture from a few tens of metres away.
  float columnHeight = 14.0f;
};

}  // namespace fc

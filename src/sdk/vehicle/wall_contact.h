#pragma once
// Where a chassis touches something solid beside it: a wall, a pump, another
// body.
#include "platform/math.h"

class btCollisionObject;
class btDispatcher;

namespace fc {

struct WallContact {
  bool touching = false;
  // Level, unit length: from the wall towards the chassis, the mean over the
  // touching points.
  Vec3 awayFromWall{0.0f};
};

// From the contact points Bullet found in its last collision pass. Contacts
// underneath or on top (a ramp, something landing on the roof) do not count:
// only those whose normal lies mostly level.
WallContact wallContact(btDispatcher& dispatcher, const btCollisionObject& chassis);

}  // namespace fc

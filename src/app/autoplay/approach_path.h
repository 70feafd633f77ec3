#pragma once
// The path the autopilot drives to a mission's parking bay: the route
// guidance's road waypoints, then a swerve off the road into the bay, ending
// with the vehicle lined up along the bay with its centre on the bay's centre.
#include <span>
#include <vector>

#include "platform/math.h"

namespace fc::autoplay {

// A parking bay on the ground: its centre and the direction along it. The
// bay's sensors are alike at both ends, so it may be entered either way.
struct BayPose {
  Vec2 centre{0.0f};
  Vec2 axis{0.0f, 1.0f};
};

struct ApproachSettings {
  // Metres before the road point beside the bay where the swerve begins, and
  // metres before the bay's centre where the vehicle runs straight along it.
  float swerveStart = 24.0f;
  float straightIn = 9.0f;
};

struct ApproachPath {
  std::vector<Vec2> points;  // from the vehicle to the bay's centre, the stop point
  Vec2 parkingDirection{0.0f, 1.0f};  // the way the vehicle faces once parked
};

// `route` is the guidance's remaining route: the vehicle's position, the road
// waypoints and last the bay's centre (world positions; x and z are used).
ApproachPath approachPath(std::span<const Vec3> route, const BayPose& bay, const ApproachSettings& settings = {});

}  // namespace fc::autoplay

#pragma once
// The autopilot's steering controller: drives along a path on the ground as a
// gamepad player would, steering towards a point a little ahead on the path,
// slowing down before sharp turns and coming to a stop at the path's end.
#include <vector>

#include "platform/math.h"

namespace fc::autoplay {

struct PathFollowerSettings {
  float cruiseSpeed = 15.0f;       // m/s on straight roads
  float sharpTurnSpeed = 4.5f;     // m/s through turns of 60 degrees or more
  float turnSpeed = 7.0f;          // m/s through turns of 25 to 60 degrees
  float deceleration = 2.2f;       // m/s² planned for slowing down, well inside the brakes
  float lookaheadMin = 5.0f;       // m
  float lookaheadMax = 14.0f;      // m
  float lookaheadPerSpeed = 0.9f;  // extra lookahead per m/s
  float wheelbase = 3.6f;          // m, front to rear axle
  float maxSteerDegrees = 35.0f;   // front wheels at full lock
  float speedGain = 0.35f;         // pedal per m/s of speed error
  float finalApproachSpeed = 1.6f; // m/s for the last metres before the stop
};

// Where the vehicle is: position and forward direction on the ground (x, z),
// and its speed along its forward axis (negative when reversing).
struct VehiclePose {
  Vec2 position{0.0f};
  Vec2 forward{0.0f, 1.0f};
  float speed = 0.0f;
};

// Gamepad axes: "Vertical" (up throttle, down brake or reverse) and
// "Horizontal" (steering, right positive), each -1..1.
struct DriveAxes {
  float vertical = 0.0f;
  float horizontal = 0.0f;
};

// The signed angle in degrees from `from` to `to`, both ground directions;
// positive turns right (clockwise seen from above).
float turnDegrees(Vec2 from, Vec2 to);

class PathFollower {
 public:
  // `path` runs from the start to the stop point (its last point);
  // `beyond` continues the path's last direction for the steering to look
  // ahead into while stopping.
  PathFollower(std::vector<Vec2> path, PathFollowerSettings settings = {}, float beyond = 15.0f);

  DriveAxes update(const VehiclePose& pose);

  // Metres along the path from the vehicle's place on it to the stop point.
  float distanceToStop() const { return stopAt_ - progress_; }
  const std::vector<Vec2>& path() const { return path_; }
  // The speed the controller aimed for in the last update.
  float targetSpeed() const { return targetSpeed_; }

 private:
  void project(Vec2 position);
  Vec2 pointAt(float s) const;
  float speedLimit() const;

  std::vector<Vec2> path_;  // the stop point and the point beyond included
  std::vector<float> along_;  // path length up to each point
  std::vector<float> cornerSpeed_;
  PathFollowerSettings settings_;
  float stopAt_ = 0.0f;
  float progress_ = 0.0f;
  size_t segment_ = 0;
  float targetSpeed_ = 0.0f;
};

// Pedal for a wanted speed: throttle to speed up, brake to slow down while
// rolling forwards, and nothing rather than the brake once standing, since
// the brake reverses a standing vehicle. For a wanted speed below zero the
// brake reverses and the throttle stops the reversing.
float pedalFor(float wantedSpeed, float speed, float gain);

}  // namespace fc::autoplay

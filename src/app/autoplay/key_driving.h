#pragma once
// Driving on keys, worked out from what the driver sees and knows of the
// handling (docs/driving.md): which steering key to hold for a wanted
// steering, which pedal key for a wanted speed, how far a steering input
// bends the path at a speed, where a path ahead is aimed at, and where the
// engine will be after a moment of driving. All of it is pure.
#include <optional>
#include <span>

#include "platform/math.h"

namespace fc::autoplay {

// The handling as a driver learns it: the figures docs/driving.md gives.
struct Handling {
  float wheelbase = 3.8f;        // m
  float fullLockDegrees = 36.0f; // the front wheels at full lock, at low speed
  float sideGrip = 7.0f;         // m/s² full steering asks of the tyres at speed
  float steerRate = 5.0f;        // the wheels follow a key at this share of full lock a second
  float acceleration = 3.0f;     // m/s² on the throttle, from low speed
  float engineBraking = 0.8f;    // m/s² off both pedals
  float braking = 9.0f;          // m/s² on the brake
  float limiter = 11.0f;         // m/s the town limiter holds
};

// A key pair's choice: -1 the first (left, brake), +1 the second (right,
// throttle), 0 neither.
using KeyChoice = int;

// The steering keys. A held key turns the wheels toward its full lock at
// the steer rate and letting go brings them back to straight as fast, so
// any steering in between is had, near enough, by holding and letting go in
// turns; this keeps its own account of where the wheels are from the keys it
// chose. The wheels move in the physics' steps, one or two to a frame, which
// the account cannot know: it is off by a little, and the driver's next look
// at the road puts that right.
class SteeringKeys {
 public:
  explicit SteeringKeys(float steerRate = Handling{}.steerRate) : rate_(steerRate) {}

  // The key to hold through a frame of `seconds` for wheels at `wanted`
  // (-1 full left .. 1 full right): whichever leaves them nearest to it.
  KeyChoice update(float wanted, float seconds);
  // Where the wheels are by the keys chosen so far.
  float wheels() const { return wheels_; }
  void reset() { wheels_ = 0.0f; }

 private:
  float rate_;
  float wheels_ = 0.0f;
};

// The steering input (-1..1, right positive) that keeps an engine at
// `speed` on a circle of `curvature` (1/m, right positive): the lock narrows
// with speed so that full steering asks the tyres for `sideGrip` sideways.
float steeringFor(float curvature, float speed, const Handling& h);
// The path's curvature that a steering input gives at a speed.
float curvatureOf(float steering, float speed, const Handling& h);

// The pedal key for a wanted speed (m/s, negative backwards) at `speed`
// (negative while reversing): the throttle to speed up or to stop backing,
// the brake to slow down, to stop, or held at a standstill to back up;
// nothing within the band where engine braking and the limiter do.
KeyChoice pedalFor(float wanted, float speed);

// Where a driver at `position` aims along `path` (its points in order): the
// first point of the path `lookahead` metres away, walking on from the
// nearest point of the path; the path's end when it ends closer.
std::optional<Vec2> aimPoint(std::span<const Vec2> path, Vec2 position, float lookahead);
// The curvature of the circle from `position`, heading along `forward`, through `target`.
float pursuitCurvature(Vec2 position, Vec2 forward, Vec2 target);

// An engine on the ground: where it is, the way it faces, its speed.
struct DrivenPose {
  Vec2 position{0.0f};
  Vec2 forward{0.0f, 1.0f};
  float speed = 0.0f;
};
// The pose after `seconds` with the wheels at `steering` and the pedal
// `pedal`, on the handling's figures.
DrivenPose driveOn(const DrivenPose& pose, float steering, KeyChoice pedal, float seconds, const Handling& h);

// The heading difference from `from` to `to` in radians, positive clockwise (right).
float turnRadians(Vec2 from, Vec2 to);

}  // namespace fc::autoplay

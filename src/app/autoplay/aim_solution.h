#pragma once
// Where to point the water cannon so that a ball lands on a target: the ball
// leaves at a fixed speed and falls under gravity, so the aim is above the
// target by the drop over the flight.
#include <optional>

#include "platform/math.h"

namespace fc::autoplay {

// How a thrown ball flies. The cannon pushes a ball for one physics step, so
// it leaves at force × step / mass; after that only gravity acts on it.
struct BallFlight {
  float speed = 20.0f;     // m/s when it leaves the nozzle
  float gravity = 9.81f;   // m/s², downwards
  float step = 0.02f;      // s, the physics step the flight is worked out in
  float lifetime = 3.0f;   // s before the ball is removed
};

struct AimSolution {
  float yawDegrees = 0.0f;    // heading about the vertical: 0 faces +z, 90 faces +x
  float pitchDegrees = 0.0f;  // above the horizontal (positive looks up)
  float flightSeconds = 0.0f;
};

// The ball's launch speed for a throw force, a ball mass and the physics step.
inline float launchSpeed(float force, float mass, float step) { return force * step / mass; }

// The flatter of the two throws from `from` that pass through `target`, or
// nothing when the target is out of reach within the ball's lifetime. A
// target so far below that even a throw 45 degrees down passes over it gives
// that steepest downward throw.
std::optional<AimSolution> solveAim(Vec3 from, Vec3 target, const BallFlight& flight);

// Height above `from` at which a ball thrown at `pitchDegrees` has covered
// `horizontal` metres, stepped as the physics steps it; nothing when it is
// removed before. Its flight time so far goes to `seconds` when given.
std::optional<float> heightAtDistance(float pitchDegrees, float horizontal, const BallFlight& flight,
                                      float* seconds = nullptr);

}  // namespace fc::autoplay

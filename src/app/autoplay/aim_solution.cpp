/*
 * Throws are tried out by stepping a ball's flight, so the aim agrees with that stepping and not
 * with a closed formula. solveAim takes the heading straight from the offset to the target, then
 * halves a range of pitches, asking heightAtDistance at each one how high the ball passes at the
 * target's distance. A last flight at the chosen pitch gives the flight time.
 */
#include "app/autoplay/aim_solution.h"

#include <algorithm>
#include <cmath>

namespace fc::autoplay {
namespace {

constexpr float kDegrees = 180.0f / 3.14159265f;
constexpr float kSteepestDown = -45.0f;
constexpr int kBisections = 40;

}  // namespace

std::optional<float> heightAtDistance(float pitchDegrees, float horizontal, const BallFlight& flight,
                                      float* seconds) {
  const float pitch = pitchDegrees / kDegrees;
  float vx = flight.speed * std::cos(pitch);
  float vy = flight.speed * std::sin(pitch);
  float x = 0.0f, y = 0.0f, t = 0.0f;
  if (horizontal <= 0.0f) {
    if (seconds) *seconds = 0.0f;
    return 0.0f;
  }
  // Semi-implicit steps, as the physics integrates: velocity first, then position.
  while (t < flight.lifetime) {
    vy -= flight.gravity * flight.step;
    const float nx = x + vx * flight.step;
    const float ny = y + vy * flight.step;
    t += flight.step;
    if (nx >= horizontal) {
      // The crossing lies inside the step, so height and time are interpolated: from x = 9.9 to nx
      // = 10.3 with the target at 10, share is 0.25.
      const float share = (horizontal - x) / (nx - x);
      if (seconds) *seconds = t - flight.step * (1.0f - share);
      return y + (ny - y) * share;
    }
    x = nx;
    y = ny;
  }
  return std::nullopt;
}

std::optional<AimSolution> solveAim(Vec3 from, Vec3 target, const BallFlight& flight) {
  const Vec3 d = target - from;
  const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
  AimSolution out;
  out.yawDegrees = std::atan2(d.x, d.z) * kDegrees;
  // Nearly overhead or underfoot, the throw is vertical and flightSeconds stays 0.
  if (horizontal < 0.01f) {
    out.pitchDegrees = d.y >= 0.0f ? 90.0f : -90.0f;
    return out;
  }
  // The height reached at the target's distance grows with the pitch up to
  // the throw that rises highest there; the flatter solution lies below it.
  const float v2 = flight.speed * flight.speed;
  const float highest = std::min(std::atan(v2 / (flight.gravity * horizontal)) * kDegrees, 85.0f);
  const auto rise = [&](float pitch) { return heightAtDistance(pitch, horizontal, flight); };
  const std::optional<float> top = rise(highest);
  if (!top || *top < d.y) return std::nullopt;
  float lo = kSteepestDown, hi = highest;
  const std::optional<float> bottom = rise(lo);
  if (bottom && *bottom >= d.y) {
    out.pitchDegrees = lo;
  } else {
    for (int i = 0; i < kBisections; ++i) {
      const float mid = 0.5f * (lo + hi);
      const std::optional<float> h = rise(mid);
      if (h && *h >= d.y) hi = mid;
      else lo = mid;
    }
    // hi is the end known to pass at or above the target; a ball removed too early counted as too
    // low.
    out.pitchDegrees = hi;
  }
  heightAtDistance(out.pitchDegrees, horizontal, flight, &out.flightSeconds);
  return out;
}

}  // namespace fc::autoplay

#include "app/autoplay/key_driving.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace fc::autoplay {

namespace {

constexpr float kRadians = 3.14159265f / 180.0f;

// The lock at a speed, radians.
float lockAt(float speed, const Handling& h) {
  const float full = h.fullLockDegrees * kRadians;
  const float v2 = speed * speed;
  if (v2 < 1e-3f) return full;
  return std::min(full, std::atan(h.wheelbase * h.sideGrip / v2));
}

}  // namespace

KeyChoice SteeringKeys::update(float wanted, float seconds) {
  wanted = std::clamp(wanted, -1.0f, 1.0f);
  const float step = rate_ * std::max(seconds, 0.0f);
  // Of two keys that leave the wheels as near, the one turning toward the
  // wanted side: letting go and turning the other way are as fast.
  const KeyChoice toward = wanted > wheels_ ? 1 : -1;
  KeyChoice best = 0;
  float bestWheels = wheels_, bestMiss = 1e9f;
  for (const KeyChoice k : {toward, 0, -toward}) {
    const float to = static_cast<float>(k);
    const float wheels = wheels_ + std::clamp(to - wheels_, -step, step);
    const float miss = std::abs(wheels - wanted);
    if (miss < bestMiss - 1e-6f) {
      best = k;
      bestMiss = miss;
      bestWheels = wheels;
    }
  }
  wheels_ = bestWheels;
  return best;
}

float steeringFor(float curvature, float speed, const Handling& h) {
  const float angle = std::atan(curvature * h.wheelbase);
  return std::clamp(angle / lockAt(speed, h), -1.0f, 1.0f);
}

float curvatureOf(float steering, float speed, const Handling& h) {
  return std::tan(std::clamp(steering, -1.0f, 1.0f) * lockAt(speed, h)) / h.wheelbase;
}

KeyChoice pedalFor(float wanted, float speed) {
  if (wanted >= 0.0f) {
    if (speed < -0.2f) return 1;               // still backing: the throttle stops it
    if (wanted < 0.05f) return speed > 0.25f ? -1 : 0;  // stop, and stand without reversing
    if (speed < wanted - 0.3f) return 1;
    if (speed > wanted + 1.5f) return -1;
    return 0;
  }
  if (speed > wanted + 0.3f) return -1;  // the brake stops, then backs up
  if (speed < wanted - 1.0f) return 1;   // backing too fast
  return 0;
}

std::optional<Vec2> aimPoint(std::span<const Vec2> path, Vec2 position, float lookahead) {
  if (path.empty()) return std::nullopt;
  if (path.size() == 1) return path.front();
  // The nearest point of the path.
  size_t segment = 0;
  float best = 1e18f, bestT = 0.0f;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const Vec2 a = path[i], d = path[i + 1] - a;
    const float len2 = glm::dot(d, d);
    const float t = len2 > 1e-8f ? std::clamp(glm::dot(position - a, d) / len2, 0.0f, 1.0f) : 0.0f;
    const float dist = glm::length(a + d * t - position);
    if (dist < best) {
      best = dist;
      segment = i;
      bestT = t;
    }
  }
  // On from there to the first point `lookahead` away.
  Vec2 from = path[segment] + (path[segment + 1] - path[segment]) * bestT;
  if (glm::length(from - position) >= lookahead) return from;
  for (size_t i = segment; i + 1 < path.size(); ++i) {
    const Vec2 a = i == segment ? from : path[i], b = path[i + 1];
    // Where |a + (b - a) s - position| = lookahead, the far root.
    const Vec2 d = b - a, f = a - position;
    const float qa = glm::dot(d, d), qb = 2.0f * glm::dot(f, d), qc = glm::dot(f, f) - lookahead * lookahead;
    if (qa < 1e-8f) continue;
    const float disc = qb * qb - 4.0f * qa * qc;
    if (disc < 0.0f) continue;
    const float s = (-qb + std::sqrt(disc)) / (2.0f * qa);
    if (s >= 0.0f && s <= 1.0f) return a + d * s;
  }
  return path.back();
}

float pursuitCurvature(Vec2 position, Vec2 forward, Vec2 target) {
  const Vec2 f = glm::length(forward) > 1e-6f ? glm::normalize(forward) : Vec2{0.0f, 1.0f};
  const Vec2 right{f.y, -f.x};  // on the ground (x, z) seen from above, clockwise from forward
  const Vec2 d = target - position;
  const float dist2 = glm::dot(d, d);
  if (dist2 < 1e-6f) return 0.0f;
  // Pure pursuit: 2 × sideways offset / distance².
  return 2.0f * glm::dot(d, right) / dist2;
}

DrivenPose driveOn(const DrivenPose& pose, float steering, KeyChoice pedal, float seconds, const Handling& h) {
  DrivenPose p = pose;
  float accel = 0.0f;
  if (pedal > 0) accel = p.speed < 0.0f ? h.braking : (p.speed < h.limiter ? h.acceleration : 0.0f);
  else if (pedal < 0) accel = p.speed > 0.0f ? -h.braking : 0.0f;
  else accel = p.speed > 0.0f ? -h.engineBraking : (p.speed < 0.0f ? h.engineBraking : 0.0f);
  const float v0 = p.speed;
  p.speed += accel * seconds;
  if ((v0 > 0.0f && p.speed < 0.0f && pedal <= 0) || (v0 < 0.0f && p.speed > 0.0f)) p.speed = 0.0f;
  const float v = 0.5f * (v0 + p.speed);
  const float turn = v * curvatureOf(steering, std::abs(v), h) * seconds;  // radians, clockwise
  const float c = std::cos(turn), s = std::sin(turn);
  // Clockwise seen from above on the (x, z) ground: forward turns toward its right (f.y, -f.x).
  const Vec2 f = pose.forward;
  const Vec2 right{f.y, -f.x};
  const Vec2 mid = glm::normalize(f * std::cos(turn * 0.5f) + right * std::sin(turn * 0.5f));
  p.position += mid * v * seconds;
  p.forward = glm::normalize(f * c + right * s);
  return p;
}

float turnRadians(Vec2 from, Vec2 to) {
  // Headings measured clockwise from +z on the (x, z) ground.
  const float a = std::atan2(from.x, from.y), b = std::atan2(to.x, to.y);
  return std::remainder(b - a, 2.0f * 3.14159265f);
}

}  // namespace fc::autoplay

#include "app/autoplay/path_follower.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace fc::autoplay {
namespace {

constexpr float kDegrees = 180.0f / 3.14159265f;
// Axes below the driving input's dead zone do nothing; a pedal that should
// act is pressed at least this far.
constexpr float kMinPedal = 0.15f;
constexpr float kStanding = 0.5f;

Vec2 unit(Vec2 v) {
  const float l = glm::length(v);
  return l > 1e-5f ? v / l : Vec2{0.0f, 1.0f};
}

}  // namespace

float turnDegrees(Vec2 from, Vec2 to) {
  // Ground (x, z) with x to the right of +z: a turn from +z to +x is to the right.
  const float cross = from.y * to.x - from.x * to.y;
  const float dot = from.x * to.x + from.y * to.y;
  return std::atan2(cross, dot) * kDegrees;
}

float pedalFor(float wantedSpeed, float speed, float gain) {
  const float error = wantedSpeed - speed;
  float pedal = std::clamp(error * gain, -1.0f, 1.0f);
  if (std::abs(error) < 0.05f) pedal = 0.0f;
  if (wantedSpeed >= 0.0f && pedal < 0.0f && speed < kStanding) pedal = 0.0f;   // no reversing
  if (wantedSpeed <= 0.0f && pedal > 0.0f && speed > -kStanding) pedal = 0.0f;  // no pulling forwards
  if (pedal != 0.0f && std::abs(pedal) < kMinPedal) pedal = std::copysign(kMinPedal, pedal);
  return pedal;
}

PathFollower::PathFollower(std::vector<Vec2> path, PathFollowerSettings settings, float beyond)
    : path_(std::move(path)), settings_(settings) {
  // Points closer than a few centimetres would give no direction.
  std::vector<Vec2> clean;
  for (const Vec2& p : path_)
    if (clean.empty() || glm::distance(clean.back(), p) > 0.05f) clean.push_back(p);
  if (clean.empty()) clean.push_back(Vec2{0.0f});
  if (clean.size() == 1) clean.push_back(clean.back() + Vec2{0.0f, 0.01f});
  path_ = std::move(clean);
  const Vec2 last = unit(path_.back() - path_[path_.size() - 2]);
  const size_t stopIndex = path_.size() - 1;
  path_.push_back(path_.back() + last * beyond);

  along_.assign(path_.size(), 0.0f);
  for (size_t i = 1; i < path_.size(); ++i) along_[i] = along_[i - 1] + glm::distance(path_[i - 1], path_[i]);
  stopAt_ = along_[stopIndex];

  cornerSpeed_.assign(path_.size(), settings_.cruiseSpeed);
  for (size_t i = 1; i + 1 < path_.size(); ++i) {
    const float turn = std::abs(turnDegrees(path_[i] - path_[i - 1], path_[i + 1] - path_[i]));
    if (turn >= 60.0f) cornerSpeed_[i] = settings_.sharpTurnSpeed;
    else if (turn >= 25.0f) cornerSpeed_[i] = settings_.turnSpeed;
  }
  cornerSpeed_[stopIndex] = 0.0f;
}

void PathFollower::project(Vec2 position) {
  // Search from the current segment a little way on, so that a path passing
  // the same crossing twice is followed in order.
  float best = 1e30f;
  size_t bestSegment = segment_;
  float bestS = progress_;
  for (size_t i = segment_; i + 1 < path_.size() && along_[i] <= progress_ + 40.0f; ++i) {
    const Vec2 a = path_[i], b = path_[i + 1];
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(position - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const float d = glm::distance(position, a + ab * t);
    if (d < best - 0.01f) {
      best = d;
      bestSegment = i;
      bestS = along_[i] + t * std::sqrt(len2);
    }
  }
  segment_ = bestSegment;
  progress_ = std::max(progress_, bestS);
}

Vec2 PathFollower::pointAt(float s) const {
  s = std::clamp(s, 0.0f, along_.back());
  size_t i = 0;
  while (i + 2 < along_.size() && along_[i + 1] < s) ++i;
  const float len = along_[i + 1] - along_[i];
  const float t = len > 0.0f ? (s - along_[i]) / len : 0.0f;
  return path_[i] + (path_[i + 1] - path_[i]) * t;
}

float PathFollower::speedLimit() const {
  float limit = settings_.cruiseSpeed;
  for (size_t i = segment_ + 1; i < path_.size(); ++i) {
    const float ahead = along_[i] - progress_;
    if (ahead > 120.0f) break;
    const float v = std::sqrt(cornerSpeed_[i] * cornerSpeed_[i] + 2.0f * settings_.deceleration * std::max(ahead, 0.0f));
    limit = std::min(limit, v);
  }
  // The last metres are crept, so that the stop lands where it should.
  const float toStop = stopAt_ - progress_;
  if (toStop < 6.0f) limit = std::min(limit, std::max(settings_.finalApproachSpeed * toStop / 3.0f, 0.3f));
  if (toStop <= 0.1f) limit = 0.0f;
  return limit;
}

DriveAxes PathFollower::update(const VehiclePose& pose) {
  project(pose.position);
  const float speed = std::max(pose.speed, 0.0f);
  const float lookahead =
      std::clamp(settings_.lookaheadMin + settings_.lookaheadPerSpeed * speed, settings_.lookaheadMin,
                 settings_.lookaheadMax);
  const Vec2 aim = pointAt(progress_ + lookahead);
  const Vec2 to = aim - pose.position;
  const float distance = std::max(glm::length(to), 0.5f);
  // Pure pursuit: the arc through the aim point fixes the wheel angle.
  const float alpha = turnDegrees(pose.forward, to) / kDegrees;
  const float curvature = 2.0f * std::sin(alpha) / distance;
  const float wheelAngle = std::atan(curvature * settings_.wheelbase) * kDegrees;

  DriveAxes out;
  out.horizontal = std::clamp(wheelAngle / settings_.maxSteerDegrees, -1.0f, 1.0f);
  targetSpeed_ = speedLimit();
  // Far off the line (a sharp turn still to make) slow down to turn tighter.
  if (std::abs(alpha) * kDegrees > 50.0f) targetSpeed_ = std::min(targetSpeed_, settings_.sharpTurnSpeed);
  out.vertical = pedalFor(targetSpeed_, pose.speed, settings_.speedGain);
  return out;
}

}  // namespace fc::autoplay

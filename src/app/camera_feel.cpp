#include "app/camera_feel.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace fc::app {

Vec3 CriticalFollow::update(Vec3 to, float seconds, float frequency) {
  const float t = std::max(0.0f, seconds);
  const float w = std::max(1e-3f, frequency);
  if (t <= 0.0f) {
    target = to;
    return position;
  }
  // A target moving at u is followed, once settled, at 2u/w behind it with
  // its velocity; the offset from that settled follower decays as a free
  // critically damped spring: y(t) = (y + (y' + w y) t) e^{-w t}.
  const Vec3 u = (to - target) / t;
  const Vec3 settled = target - u * (2.0f / w);
  const Vec3 y = position - settled, yv = velocity - u;
  const Vec3 c = yv + y * w;
  const float e = std::exp(-w * t);
  position = to - u * (2.0f / w) + (y + c * t) * e;
  velocity = u + (yv - c * (w * t)) * e;
  target = to;
  return position;
}

void CameraFeel::reset() {
  known_ = false;
  speedShare_ = 0.0f;
  shake_ = 0.0f;
  shakeTime_ = 0.0f;
}

void CameraFeel::update(Vec3 velocity, float seconds) {
  const float dt = std::max(0.0f, seconds);
  const CameraFeelSettings& s = settings_;
  const Vec3 flat{velocity.x, 0.0f, velocity.z};
  const float want = std::clamp(glm::length(flat) / std::max(0.1f, s.fastSpeed), 0.0f, 1.0f);
  // Eased in and out at both ends of the speed range, then eased in time.
  const float shaped = want * want * (3.0f - 2.0f * want);
  if (!known_) {
    speedShare_ = shaped;
  } else {
    speedShare_ += (shaped - speedShare_) * (1.0f - std::exp(-s.speedEasePerSecond * dt));
    // The part of the velocity's change that driving cannot make within the
    // frame is the knock. Measured over the frame, so a longer frame allows
    // a bigger change.
    const float change = glm::length(velocity - lastVelocity_);
    const float knock = std::max(0.0f, change - s.knockAcceleration * dt);
    if (knock > 0.0f) {
      if (shake_ < 1e-3f) shakeTime_ = 0.0f;
      shake_ = std::min(s.shakeMost, shake_ + knock * s.shakePerKnock);
    }
  }
  shake_ *= std::exp(-s.shakeFadePerSecond * dt);
  if (shake_ < 1e-4f) shake_ = 0.0f;
  shakeTime_ += dt;
  lastVelocity_ = velocity;
  known_ = true;
}

Vec3 CameraFeel::shakeOffset() const {
  if (shake_ <= 0.0f) return Vec3{0.0f};
  const float t = shakeTime_;
  // Frequencies with no common beat, so the shake does not look like a wobble.
  return shake_ * Vec3{0.6f * std::sin(t * 41.0f) + 0.4f * std::sin(t * 67.0f + 1.3f),
                       0.7f * std::sin(t * 53.0f + 0.7f) + 0.3f * std::sin(t * 89.0f + 2.1f),
                       0.5f * std::sin(t * 47.0f + 2.9f)};
}

}  // namespace fc::app

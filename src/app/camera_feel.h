#pragma once
// How the chase camera feels at speed and in a knock, apart from where it
// must stand to keep the vehicle in sight: a critically damped follow that
// draws the same path whatever the frame rate, a field of view and a follow
// distance that open up a little as the vehicle goes faster, and a short,
// decaying shake when the vehicle's velocity changes more suddenly than
// driving can change it (a collision). Everything here is a pure function of
// what it is fed, so the same drive gives the same picture every time.
#include "platform/math.h"

namespace fc::app {

// A point following a target along a critically damped spring: it comes up
// to the target without overshooting, and a target moving at a steady speed
// is trailed by 2 / `frequency` seconds of its way (the lag of a plain
// exponential ease at half the rate). Each step is solved exactly for a
// target moving in a straight line from where it was at the last step to
// where it is now, so the path does not depend on the frame rate.
struct CriticalFollow {
  Vec3 position{0.0f};
  Vec3 velocity{0.0f};
  Vec3 target{0.0f};  // where the target was at the last step

  // Standing at `at`, still, with the target at `to`.
  void place(Vec3 at, Vec3 to) {
    position = at;
    velocity = Vec3{0.0f};
    target = to;
  }
  void place(Vec3 at) { place(at, at); }
  Vec3 update(Vec3 to, float seconds, float frequency);
};

// The figures of the feel.
struct CameraFeelSettings {
  float followFrequency = 8.0f;   // of the critically damped follow, per second
  float fastSpeed = 22.0f;        // m/s at which the widening is full
  float extraFov = 6.0f;          // degrees added at full speed
  float extraBehind = 1.5f;       // metres further back at full speed
  float speedEasePerSecond = 1.5f;  // how quickly the widening follows the speed
  // A change of velocity beyond what brakes and throttle give (m/s per
  // second) counts as a knock; each m/s over it shakes the camera by
  // `shakePerKnock` metres of look point, up to `shakeMost`, fading by
  // `shakeFadePerSecond` (share of what is left, continuously).
  float knockAcceleration = 14.0f;
  float shakePerKnock = 0.06f;
  float shakeMost = 0.35f;
  float shakeFadePerSecond = 6.0f;
};

class CameraFeel {
 public:
  explicit CameraFeel(CameraFeelSettings settings = {}) : settings_(settings) {}
  // Forgets the vehicle's motion, as on a cut to a new picture.
  void reset();
  // One frame of the vehicle moving at `velocity` (m/s, world).
  void update(Vec3 velocity, float seconds);
  // 0 standing still .. 1 at `fastSpeed` and above, eased.
  float speedShare() const { return speedShare_; }
  float fovDegrees(float baseDegrees) const { return baseDegrees + settings_.extraFov * speedShare_; }
  float extraBehind() const { return settings_.extraBehind * speedShare_; }
  // How far the look point is moved by the shake this frame: a sum of
  // sines of fixed, unrelated frequencies, scaled by the fading strength.
  Vec3 shakeOffset() const;
  float shakeStrength() const { return shake_; }
  const CameraFeelSettings& settings() const { return settings_; }

 private:
  CameraFeelSettings settings_;
  bool known_ = false;
  Vec3 lastVelocity_{0.0f};
  float speedShare_ = 0.0f;
  float shake_ = 0.0f;
  float shakeTime_ = 0.0f;
};

}  // namespace fc::app

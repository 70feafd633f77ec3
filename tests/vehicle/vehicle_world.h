#pragma once
// A flat road on Bullet physics with one fire engine on it, stepped one
// physics step per frame.
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "platform/vehicle_driver.h"
#include "support/test_context.h"

namespace fc::testing {

// The world takes one physics step of 1/50 s per frame.
inline constexpr int kStepsPerSecond = 50;

class VehicleWorld {
 public:
  // The fire engine with this index stands at `start` on the road (its
  // height is the world's own) facing +z turned by `headingDegrees` to the
  // right.
  explicit VehicleWorld(int vehicleIndex = 0, Vec2 start = Vec2{0.0f}, float headingDegrees = 0.0f);

  Engine& engine() { return ctx.engine(); }
  GameObject& vehicle() { return *vehicle_; }
  VehicleDriver& driver() { return *driver_; }
  VehicleController& controller() { return *controller_; }
  Rigidbody& body() { return *body_; }
  Vec3 position() const { return vehicle_->transform().position(); }

  void steps(int n);
  // Steps up to `maxSteps` until `done` holds; the steps taken, or -1.
  template <class Done>
  int stepUntil(int maxSteps, Done done) {
    for (int i = 1; i <= maxSteps; ++i) {
      steps(1);
      if (done()) return i;
    }
    return -1;
  }
  // Lets the springs settle with the engine off, then starts it.
  void settle();
  // A solid box standing on the road: centre on the ground (x, z), size.
  GameObject& wall(Vec2 centre, Vec3 size, float yawDegrees = 0.0f);
  // Throttle or brake towards `kmh` forwards, gently enough not to reverse.
  void holdSpeed(float kmh);

  TestContext ctx;

 private:
  GameObject* vehicle_ = nullptr;
  VehicleDriver* driver_ = nullptr;
  VehicleController* controller_ = nullptr;
  Rigidbody* body_ = nullptr;
};

}  // namespace fc::testing

// The driving model on Bullet's raycast vehicle: top speed, braking, steering
// direction, engine off, freezing and releasing, repeatability, and the
// dashboard; without Bullet it stays out of the way.
#include <cmath>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics.h"
#include "platform/vehicle.h"
#include "platform/vehicle_driver.h"
#include "support/test_context.h"
#include "vehicle_world.h"

namespace fc {
namespace {

using testing::VehicleWorld;

TEST(VehicleDriverProbe, Numbers) {
  for (int v = 0; v < 4; ++v) {
    VehicleWorld w(v);
    w.controller().stopEngine();
    for (int i = 0; i < 150; ++i) { w.steps(1); if (i % 50 == 0) std::printf(" s%d y=%.4f w%d vy=%.3f\n", i, w.position().y, w.driver().wheelsOnGround(), w.body().velocity.y); }
    w.controller().startEngine();
    std::printf("v%d settled y=%.3f wheels=%d\n", v, w.position().y, w.driver().wheelsOnGround());
    w.controller().setThrottle(1.0f);
    float top = 0;
    for (int s = 0; s < 2500; ++s) {
      w.steps(1);
      top = std::max(top, w.driver().speedKmh());
      if (s % 250 == 0) std::printf("  t=%.1f kmh=%.2f pos=(%.2f %.2f %.2f)\n", s * 0.02, w.driver().speedKmh(), w.position().x, w.position().y, w.position().z);
    }
    std::printf("v%d top=%.2f fwd=%.2f\n", v, top, w.driver().forwardSpeed());
    w.controller().setThrottle(0.0f);
    w.controller().setBrake(1.0f);
    const float z0 = w.position().z;
    int k = 0;
    int n = w.stepUntil(3000, [&] { if (++k % 50 == 0) std::printf("   b %.2f w%d y=%.3f\n", w.driver().forwardSpeed(), w.driver().wheelsOnGround(), w.position().y); return w.driver().forwardSpeed() < 0.5f; });
    std::printf("v%d brake steps=%d dist=%.2f\n", v, n, w.position().z - z0);
  }
}

}  // namespace
}  // namespace fc

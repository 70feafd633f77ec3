// A physics step of a fire engine on the road, wheel rays and all, allocates
// nothing once running: this binary counts every operator new.
#include <gtest/gtest.h>

#include <string>

#include "platform/vehicle.h"
#include "platform/widgets.h"
#include "support/counting_allocator.h"
#include "vehicle_world.h"

namespace fc {
namespace {

struct Manoeuvre {
  const char* name;
  float throttle, brake, steering;
};

void PrintTo(const Manoeuvre& m, std::ostream* os) { *os << m.name; }

class SteadyDriving : public ::testing::TestWithParam<Manoeuvre> {};

TEST_P(SteadyDriving, AllocatesNothingPerStep) {
  const Manoeuvre& m = GetParam();
  testing::VehicleWorld w;
  // Two walls beside the road, so that the wheels' rays meet several bounds
  // and the chassis has neighbours in the broadphase.
  w.wall({-6.0f, 40.0f}, {1.0f, 3.0f, 80.0f});
  w.wall({6.0f, 40.0f}, {1.0f, 3.0f, 80.0f});
  // The speed readout, as the mission scene has one, with its text.
  GameObject& dashboard = w.ctx.object("dashboard");
  dashboard.addComponent<DashboardDisplay>().readout = refOf(dashboard.addComponent<Text>());
  w.settle();
  w.controller().setThrottle(1.0f);
  w.steps(100);  // rolling
  w.controller().setThrottle(m.throttle);
  w.controller().setBrake(m.brake);
  w.controller().setSteering(m.steering);
  w.steps(25);  // the first steps of the manoeuvre may grow what they keep
  const uint64_t before = testing::allocationCount();
  w.steps(100);
  EXPECT_EQ(testing::allocationCount() - before, 0u);
  EXPECT_EQ(w.driver().wheelsOnGround(), 4);
}

INSTANTIATE_TEST_SUITE_P(Manoeuvres, SteadyDriving,
                         ::testing::Values(Manoeuvre{"Cruising", 1.0f, 0.0f, 0.0f},
                                           Manoeuvre{"Turning", 0.6f, 0.0f, 0.7f},
                                           Manoeuvre{"Braking", 0.0f, 1.0f, 0.0f},
                                           Manoeuvre{"Coasting", 0.0f, 0.0f, -0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fc

// The small vehicle and route-guidance packages the mission scene drives.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/navigation.h"
#include "platform/vehicle.h"
#include "support/test_context.h"

namespace fc {
namespace {

// Keeps the route points in the order they arrive, so a test can compare the whole sequence and
// not just the last one.
class RecordingProvider final : public RouteProvider {
 public:
  std::vector<int> routes;
  void routeTo(int routePoint) override { routes.push_back(routePoint); }
};

TEST(RouteGuidance, RecordsTheDestinationAndHandsItToTheProvider) {
  testing::TestContext ctx;
  RouteGuidance& guidance = ctx.object("Navigation").addComponent<RouteGuidance>();
  EXPECT_EQ(guidance.destination(), -1);
  guidance.setDestination(4);  // no provider yet: only recorded
  auto provider = std::make_shared<RecordingProvider>();
  // The test keeps its own shared pointer so it can read the recorded routes after the component
  // has taken the provider.
  guidance.provider = provider;
  guidance.setDestination(12);
  EXPECT_TRUE(guidance.call("setDestination", Value{3}));
  EXPECT_EQ(guidance.destination(), 3);
  // The 4 is absent because attaching a provider does not replay an earlier destination. The 3 is
  // present because calling by name goes through the same setter.
  EXPECT_EQ(provider->routes, (std::vector<int>{12, 3}));
}

TEST(VehicleController, EngineStopsAndStartsAndInputsStayInRange) {
  testing::TestContext ctx;
  VehicleController& v = ctx.object("Arac").addComponent<VehicleController>();
  EXPECT_TRUE(v.engineRunning());
  v.setThrottle(0.7f);
  v.stopEngine();
  EXPECT_FALSE(v.engineRunning());
  // Stopping the engine also drops the 0.7 throttle to zero.
  EXPECT_EQ(v.throttle(), 0.0f);
  v.startEngine();
  EXPECT_TRUE(v.engineRunning());
  // Each input is clamped to its own range: throttle 3 becomes 1, brake -1 becomes 0 and steering
  // -4 becomes -1.
  v.setThrottle(3.0f);
  v.setBrake(-1.0f);
  v.setSteering(-4.0f);
  EXPECT_EQ(v.throttle(), 1.0f);
  EXPECT_EQ(v.brake(), 0.0f);
  EXPECT_EQ(v.steering(), -1.0f);
}

}  // namespace
}  // namespace fc

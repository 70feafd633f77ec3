// The driving model on Bullet's raycast vehicle: top speed and the speed
// limiter, braking and reversing with its beeps, steering direction and how
// the lock follows the input and the speed, engine off, freezing and
// releasing, repeatability and the dashboard; without Bullet it stays out of
// the way.
#include <cmath>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "platform/vehicle_driver.h"
#include "platform/widgets.h"
#include "support/test_context.h"
#include "vehicle_world.h"

namespace fc {
namespace {

using testing::VehicleWorld;

using testing::kStepsPerSecond;

// The parameter is the index of the vehicle, used both for the world and for the spec it is
// measured against.
class EachVehicle : public ::testing::TestWithParam<int> {};

TEST_P(EachVehicle, FullThrottleWithTheLimiterLiftedReachesTopSpeedAndNoMore) {
  VehicleWorld w(GetParam());
  w.settle();
  const float top = vehicleSpec(GetParam()).topSpeedKmh;
  w.controller().setSpeedLimiter(false);
  w.controller().setThrottle(1.0f);
  float fastest = 0.0f;
  for (int i = 0; i < 45 * kStepsPerSecond; ++i) {
    w.steps(1);
    // The highest speed is tracked over every step, since looking only at the end would miss an
    // overshoot on the way.
    fastest = std::max(fastest, w.driver().speedKmh());
  }
  EXPECT_LE(fastest, top);
  // The pull fades to nothing at the top speed, so the vehicle only draws close to it. Hence there
  // is no allowance above and 3 percent below.
  EXPECT_GT(w.driver().speedKmh(), 0.97f * top);
  EXPECT_GT(w.driver().forwardSpeed(), 0.0f);  // forwards is +z
  EXPECT_LT(std::abs(w.position().x), 1.0f) << "runs straight without steering";
  EXPECT_EQ(w.driver().wheelsOnGround(), 4);
  RecordProperty("topSpeedKmh", std::to_string(fastest));
}

TEST_P(EachVehicle, TheLimiterHoldsTheSpeedUntilLiftedAndEasesBackDownToIt) {
  VehicleWorld w(GetParam());
  w.settle();
  const VehicleSpec setup = vehicleSpec(GetParam());
  w.controller().setThrottle(1.0f);
  float fastest = 0.0f;
  for (int i = 0; i < 25 * kStepsPerSecond; ++i) {
    w.steps(1);
    fastest = std::max(fastest, w.driver().speedKmh());
  }
  // The small margin allows for a slight overshoot, while the check below makes sure that the
  // vehicle is held near the limit and not far under it.
  EXPECT_LE(fastest, setup.limiterKmh + 0.3f);
  EXPECT_GT(w.driver().speedKmh(), setup.limiterKmh - 1.0f);
  EXPECT_TRUE(w.driver().limiterHolding());

  // Lifted (the siren on), the same throttle pulls well past it.
  w.controller().setSpeedLimiter(false);
  w.steps(2 * kStepsPerSecond);
  EXPECT_FALSE(w.driver().limiterHolding());
  // Being 15 km/h over the limit gives the ease-down below a real distance to cover.
  ASSERT_GT(w.stepUntil(40 * kStepsPerSecond, [&] { return w.driver().speedKmh() > setup.limiterKmh + 15.0f; }), 0);

  // Engaged again with the throttle still held: eased down, never braked hard.
  w.controller().setSpeedLimiter(true);
  float previous = w.driver().forwardSpeed();
  float hardest = 0.0f;
  // The condition doubles as a probe: it compares the speed with that of the previous call and
  // keeps the hardest deceleration. At 50 steps a second, for example, a loss of 0.04 m/s in one
  // step is 2 m/s².
  const int steps = w.stepUntil(20 * kStepsPerSecond, [&] {
    const float v = w.driver().forwardSpeed();
    hardest = std::max(hardest, (previous - v) * kStepsPerSecond);
    previous = v;
    return w.driver().speedKmh() <= setup.limiterKmh + 0.5f;
  });
  ASSERT_GT(steps, 0);
  EXPECT_LT(hardest, setup.limiterEaseDown + 1.0f) << "m/s² of deceleration";
  // Five more seconds on the throttle show that the speed stays at the limiter and does not sag
  // below it or climb away.
  w.steps(5 * kStepsPerSecond);
  EXPECT_NEAR(w.driver().speedKmh(), setup.limiterKmh, 1.0f);
}

TEST_P(EachVehicle, BrakesFromTopSpeedToAStopWithinASaneDistance) {
  VehicleWorld w(GetParam());
  w.settle();
  w.controller().setSpeedLimiter(false);
  w.controller().setThrottle(1.0f);
  w.steps(45 * kStepsPerSecond);
  const float v = w.driver().forwardSpeed();
  w.controller().setThrottle(0.0f);
  w.controller().setBrake(1.0f);
  const float z0 = w.position().z;
  // The run ends just before a standstill. The brake is still held, and standing on it long enough
  // would engage reverse and spoil the distance.
  const int steps = w.stepUntil(20 * kStepsPerSecond, [&] { return w.driver().forwardSpeed() < 0.5f; });
  ASSERT_GT(steps, 0);
  const float distance = w.position().z - z0;
  // Between a firm 0.5 g and the tyres' grip of about 1.2 g.
  EXPECT_LT(distance, v * v / (2.0f * 0.5f * 9.81f));
  // A stop from speed v at deceleration a takes v² / (2a). From 20 m/s that is about 41 m at 0.5 g
  // and about 17 m at 1.2 g, so a distance under the lower figure would mean more grip than the
  // tyres have.
  EXPECT_GT(distance, v * v / (2.0f * 1.2f * 9.81f));
  EXPECT_LT(std::abs(w.position().x), 1.0f) << "stops straight";
  RecordProperty("brakingDistanceM", std::to_string(distance));
}

// This also covers the EachVehicle test further down, as GoogleTest combines tests and parameters
// when it starts and not at this line.
INSTANTIATE_TEST_SUITE_P(FireEngines, EachVehicle, ::testing::Range(0, kVehicleCount));

TEST(VehicleSpecs, HeavierEnginesAreStrongerAndFaster) {
  for (int v = 1; v < kVehicleCount; ++v) {
    const VehicleSpec lighter = vehicleSpec(v - 1), heavier = vehicleSpec(v);
    EXPECT_GT(heavier.mass, lighter.mass);
    EXPECT_GT(heavier.maxEngineForce, lighter.maxEngineForce);
    EXPECT_GT(heavier.topSpeedKmh, lighter.topSpeedKmh);
    EXPECT_LT(heavier.maxSteerDegrees, lighter.maxSteerDegrees);
  }
  // An index past the last vehicle gives the figures of vehicle 0 and not those of the last one.
  // The loop above has shown that their top speeds differ.
  EXPECT_EQ(vehicleSpec(7).topSpeedKmh, vehicleSpec(0).topSpeedKmh);
}

TEST(VehicleDriver, HoldingTheBrakeAtAStandstillReversesUpToTheReverseSpeed) {
  VehicleWorld w;
  w.settle();
  // The vehicle is standing already, so holding the brake leads into reverse once the delay has
  // passed. The ten seconds include that wait.
  w.controller().setBrake(1.0f);
  w.steps(10 * kStepsPerSecond);
  EXPECT_LT(w.position().z, -5.0f);
  EXPECT_LT(w.driver().forwardSpeed(), 0.0f);
  EXPECT_TRUE(w.driver().reverseGear());
  // speedKmh() is positive in reverse too, whereas forwardSpeed() is negative there, so the two
  // must not be swapped in these checks.
  EXPECT_LE(w.driver().speedKmh(), vehicleSpec(0).reverseTopSpeedKmh);
  EXPECT_GT(w.driver().speedKmh(), 0.9f * vehicleSpec(0).reverseTopSpeedKmh);
}

// A hard stop on the brake, held on: the vehicle waits, then reverses with
// "R" and beeps; the throttle stops it and ends both.
TEST(VehicleDriver, AHardStopWaitsThenReversesBeepingUntilTheThrottle) {
  VehicleWorld w;
  // The beeper is a child of the vehicle and is linked to the driver by reference. Its play count
  // stands in for what would be heard.
  auto& beeper = w.ctx.object("beeper", &w.vehicle()).addComponent<AudioSource>();
  w.driver().reverseBeeper = refOf(beeper);
  w.settle();
  w.controller().setThrottle(1.0f);
  ASSERT_GT(w.stepUntil(20 * kStepsPerSecond, [&] { return w.driver().speedKmh() >= 30.0f; }), 0);
  w.controller().setThrottle(0.0f);
  w.controller().setBrake(1.0f);
  ASSERT_GT(w.stepUntil(10 * kStepsPerSecond, [&] { return w.driver().speedKmh() < 1.0f; }), 0);

  // Standing on the brake: no reverse yet, and no creeping back.
  const float stoppedAt = w.position().z;
  const int delaySteps = static_cast<int>(std::lround(vehicleSpec(0).reverseDelaySeconds * kStepsPerSecond));
  // Half the delay is safely before reverse engages, even though the exact step at which the wait
  // began is not known.
  w.steps(delaySteps / 2);
  EXPECT_FALSE(w.driver().reverseGear());
  EXPECT_FALSE(w.driver().reversing());
  EXPECT_EQ(beeper.playCount(), 0);
  // The margin covers the last bit of rolling, as the position was taken when the speed fell below
  // 1 km/h and not at a full stop.
  EXPECT_NEAR(w.position().z, stoppedAt, 0.3f);

  ASSERT_GT(w.stepUntil(kStepsPerSecond, [&] { return w.driver().reverseGear(); }), 0);
  EXPECT_EQ(beeper.playCount(), 1) << "the first beep as reverse engages";
  // One beep per interval while reversing.
  const int interval = static_cast<int>(std::lround(w.driver().reverseBeepSeconds * kStepsPerSecond));
  // The first beep comes as reverse engages and the next ones after 1, 2 and 3 intervals. Stopping
  // one step short of the fourth interval gives 4 beeps; one more step could add a fifth.
  w.steps(4 * interval - 1);
  EXPECT_EQ(beeper.playCount(), 4);
  EXPECT_LT(w.position().z, stoppedAt - 1.0f);

  w.controller().setBrake(0.0f);
  w.controller().setThrottle(1.0f);
  ASSERT_GT(w.stepUntil(5 * kStepsPerSecond, [&] { return !w.driver().reverseGear(); }), 0);
  // The throttle first brakes the backward roll, and the gear goes forward only when that roll has
  // nearly ended.
  EXPECT_GT(w.driver().forwardSpeed(), -0.5f);
  // The count is taken after reverse has ended and must stay the same for three intervals, long
  // enough for a beeper left running to show.
  const int beeps = beeper.playCount();
  w.steps(3 * interval);
  EXPECT_EQ(beeper.playCount(), beeps);
  EXPECT_GT(w.driver().forwardSpeed(), 0.5f);
}

struct SteerCase {
  float steering;
  float sideSign;  // which way x goes while driving along +z
};

class Steering : public ::testing::TestWithParam<SteerCase> {};

TEST_P(Steering, TurnsTheHeadingTheWayTheInputSays) {
  VehicleWorld w;
  w.settle();
  // Part throttle brings the vehicle above 30 km/h, and the lighter throttle during the turn keeps
  // it moving.
  w.controller().setThrottle(0.6f);
  ASSERT_GT(w.stepUntil(20 * kStepsPerSecond, [&] { return w.driver().speedKmh() > 30.0f; }), 0);
  w.controller().setThrottle(0.3f);
  w.controller().setSteering(GetParam().steering);
  const float x0 = w.position().x;
  w.steps(2 * kStepsPerSecond);
  const Vec3 heading = w.vehicle().transform().forward();
  // Multiplying by the expected sign lets one check serve both directions: going left, a shift of
  // -4 times -1 gives 4, which passes the limit of 3.
  EXPECT_GT((w.position().x - x0) * GetParam().sideSign, 3.0f);
  // A sideways share of 0.3 means that the nose has swung about 17 degrees away from +z. Together
  // with the shift in x this tells a turn from a sideways slide.
  EXPECT_GT(heading.x * GetParam().sideSign, 0.3f);
  EXPECT_GT(w.vehicle().transform().up().y, 0.95f) << "stays on its wheels";
}

INSTANTIATE_TEST_SUITE_P(Directions, Steering,
                         ::testing::Values(SteerCase{1.0f, 1.0f}, SteerCase{-1.0f, -1.0f}));

// A key press is all or nothing; the wheels follow it over a fifth of a
// second each way rather than jumping.
TEST(VehicleDriver, AKeyTurnsTheWheelsInAndOutOverAFifthOfASecond) {
  VehicleWorld w;
  w.settle();
  const float lock = vehicleSpec(0).maxSteerDegrees;  // standing: the full lock
  w.controller().setSteering(1.0f);
  // Ten steps of 0.02 s make up the fifth of a second. One step should give about a tenth of the
  // lock, five about half and ten all of it, and the margins leave room for roughly half a step.
  w.steps(1);
  EXPECT_GT(w.driver().steerAngleDegrees(), 0.0f);
  EXPECT_LT(w.driver().steerAngleDegrees(), 0.15f * lock);
  w.steps(4);
  EXPECT_NEAR(w.driver().steerAngleDegrees(), 0.5f * lock, 0.06f * lock);
  w.steps(5);
  EXPECT_NEAR(w.driver().steerAngleDegrees(), lock, 0.01f);
  // Letting go is timed like pressing: half the lock is left after five steps and nothing after
  // ten.
  w.controller().setSteering(0.0f);
  w.steps(5);
  EXPECT_NEAR(w.driver().steerAngleDegrees(), 0.5f * lock, 0.06f * lock);
  w.steps(5);
  EXPECT_NEAR(w.driver().steerAngleDegrees(), 0.0f, 0.01f);
}

// Full steering at speed asks no more of the tyres than it should: the fire
// engine turns on a wide curve, stays on its wheels and does not slide out.
TEST_P(EachVehicle, FullSteeringAtSpeedTurnsWideAndStaysOnItsWheels) {
  VehicleWorld w(GetParam());
  w.settle();
  // The limiter has to be lifted, as it would hold the vehicle well below the 60 km/h that this
  // test turns at.
  w.controller().setSpeedLimiter(false);
  w.controller().setThrottle(1.0f);
  ASSERT_GT(w.stepUntil(30 * kStepsPerSecond, [&] { return w.driver().speedKmh() >= 60.0f; }), 0);
  w.controller().setThrottle(0.4f);
  w.controller().setSteering(1.0f);
  float sideways = 0.0f;
  for (int i = 0; i < 4 * kStepsPerSecond; ++i) {
    w.steps(1);
    // An upward share of 0.95 allows a lean of about 18 degrees. It is checked in every step, so a
    // vehicle that tips and recovers still fails.
    ASSERT_GT(w.vehicle().transform().up().y, 0.95f) << "after step " << i;
    const Vec3 v = w.body().velocity;
    const float speed = std::hypot(v.x, v.z);
    // Sideways acceleration in a turn is speed times yaw rate: 15 m/s at 0.4 rad/s gives 6 m/s².
    // The peak is compared with the cornering figure of the spec after the loop.
    sideways = std::max(sideways, speed * std::abs(w.body().angularVelocity.y));
    // Sliding: the velocity points well away from where the vehicle heads.
    ASSERT_GT(glm::dot(v, w.vehicle().transform().forward()), 0.97f * glm::length(v)) << "after step " << i;
  }
  EXPECT_LT(sideways, 1.2f * vehicleSpec(GetParam()).corneringAccel) << "m/s² sideways";
  // The lower bound keeps the test honest, as a vehicle that hardly steered would pass all the
  // other checks.
  EXPECT_GT(sideways, 0.5f * vehicleSpec(GetParam()).corneringAccel) << "it does turn";
}

TEST(VehicleDriver, WithTheEngineOffThrottleDrivesNothing) {
  VehicleWorld w;
  w.settle();
  w.controller().stopEngine();
  // The throttle is pressed after the engine has stopped, so standing still is due to the engine
  // being off and not to a missing input.
  w.controller().setThrottle(1.0f);
  w.steps(3 * kStepsPerSecond);
  EXPECT_LT(std::abs(w.position().z), 0.05f);
  EXPECT_LT(w.driver().speedKmh(), 0.5f);
  // The second half shows that stopping the engine is not final: the same throttle moves the same
  // vehicle once the engine runs again.
  w.controller().startEngine();
  w.controller().setThrottle(1.0f);
  w.steps(2 * kStepsPerSecond);
  EXPECT_GT(w.position().z, 2.0f);
}

TEST(VehicleDriver, FreezeAllHoldsEverythingExactlyAndNoneReleases) {
  VehicleWorld w;
  std::vector<GameObject*> wheels;
  for (int i = 0; i < 4; ++i) {
    // Four child objects serve as wheel models, so the test can see whether the driver moves them
    // along with the body.
    wheels.push_back(&w.ctx.object("wheel", &w.vehicle()));
    w.driver().wheelModels.push_back(wheels.back()->ref());
  }
  w.settle();
  w.controller().setThrottle(1.0f);
  w.controller().setSteering(0.5f);
  ASSERT_GT(w.stepUntil(20 * kStepsPerSecond, [&] { return w.driver().speedKmh() > 30.0f; }), 0);

  // The freeze comes at more than 30 km/h and with the steering turned, so any motion carried over
  // would show at once.
  w.body().constraints = Constraints::FreezeAll;
  w.controller().stopEngine();
  w.controller().setThrottle(1.0f);  // whatever the inputs say
  const Vec3 position = w.position();
  const Quat rotation = w.vehicle().transform().rotation();
  std::vector<Vec3> wheelPositions;
  for (GameObject* g : wheels) wheelPositions.push_back(g->transform().position());
  for (int i = 0; i < 10 * kStepsPerSecond; ++i) {
    w.steps(1);
    // Exact equality in each step leaves no room for a slow drift, which a tolerance could hide
    // over ten seconds.
    ASSERT_EQ(w.position(), position) << "after step " << i;
  }
  const Quat now = w.vehicle().transform().rotation();
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared: 1 means that the heading is unchanged.
  EXPECT_NEAR(std::abs(glm::dot(now, rotation)), 1.0f, 1e-6f);
  for (size_t i = 0; i < wheels.size(); ++i) EXPECT_EQ(wheels[i]->transform().position(), wheelPositions[i]);
  EXPECT_EQ(w.driver().speedKmh(), 0.0f);

  w.body().constraints = Constraints::None;
  w.controller().startEngine();
  w.controller().setSteering(0.0f);
  // Releasing the body has to bring back normal driving, with the vehicle pulling away and its
  // wheel models moving again.
  w.controller().setThrottle(1.0f);
  w.steps(2 * kStepsPerSecond);
  EXPECT_GT(glm::length(w.position() - position), 3.0f);
  EXPECT_GT(w.driver().speedKmh(), 10.0f);
  EXPECT_NE(wheels[0]->transform().position(), wheelPositions[0]);
}

// A drive with throttle, steering, brake and reverse, position after each second.
std::vector<Vec3> scriptedDrive() {
  // There is no settling first, so the opening moments on the road are part of what must repeat.
  // Each call builds a new world, which keeps the runs independent.
  VehicleWorld w(2);
  std::vector<Vec3> track;
  const struct { float throttle, brake, steering; } script[] = {
      {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.7f}, {0.5f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.2f}, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, -0.5f}};
  for (const auto& s : script) {
    w.controller().setThrottle(s.throttle);
    w.controller().setBrake(s.brake);
    w.controller().setSteering(s.steering);
    // Each script row is held for one second, and the brake rows follow one another so that the
    // stop can lead on into reverse.
    w.steps(kStepsPerSecond);
    track.push_back(w.position());
  }
  return track;
}

TEST(VehicleDriver, TheSameInputsGiveTheSameDrive) {
  const std::vector<Vec3> first = scriptedDrive();
  // The positions must match exactly, not nearly, as any difference in a physics step tends to
  // grow over the drive.
  EXPECT_EQ(first, scriptedDrive());
  // Two runs in which nothing moved would also be equal, so the drive has to cover some distance.
  EXPECT_GT(glm::length(first.back() - first.front()), 5.0f);
}

TEST(VehicleDriver, ShowsTheSpeedReverseAndLimiterOnTheEnabledDashboard) {
  VehicleWorld w;
  GameObject& panel = w.ctx.object("panel");
  auto& dashboard = panel.addComponent<DashboardDisplay>();
  auto& readout = w.ctx.object("speed", &panel).addComponent<Text>();
  dashboard.readout = refOf(readout);
  w.settle();
  w.controller().setThrottle(1.0f);
  w.steps(3 * kStepsPerSecond);
  EXPECT_GT(dashboard.shownSpeed(), 20.0f);
  EXPECT_FLOAT_EQ(dashboard.shownSpeed(), w.driver().speedKmh());
  // The dashboard keeps the exact speed, and only the text is rounded to a whole number.
  EXPECT_EQ(readout.text, std::to_string(static_cast<int>(std::lround(dashboard.shownSpeed()))) + " km/h");

  w.steps(15 * kStepsPerSecond);  // up to the limiter, throttle still held
  // While the limiter holds, the text gives the speed of the limit.
  EXPECT_EQ(readout.text, fmt::format("{} km/h limit", static_cast<int>(vehicleSpec(0).limiterKmh)));

  w.controller().setThrottle(0.0f);
  w.controller().setBrake(1.0f);
  // The brake stays pressed from the limiter's speed through the stop and the delay until reverse
  // engages, so the same input then drives backwards.
  ASSERT_GT(w.stepUntil(20 * kStepsPerSecond, [&] { return w.driver().reverseGear(); }), 0);
  w.steps(2 * kStepsPerSecond);
  ASSERT_GT(w.driver().speedKmh(), 3.0f);
  EXPECT_TRUE(dashboard.shown().reverse);
  EXPECT_EQ(readout.text, "R " + std::to_string(static_cast<int>(std::lround(w.driver().speedKmh()))) + " km/h");

  // A disabled dashboard must keep its last reading while the vehicle keeps gaining speed in
  // reverse. The final check proves that the true speed has moved on, so an unchanged display
  // really means that it stopped updating.
  dashboard.setEnabled(false);
  const float shown = dashboard.shownSpeed();
  const std::string text = readout.text;
  w.steps(kStepsPerSecond);
  EXPECT_EQ(dashboard.shownSpeed(), shown);
  EXPECT_EQ(readout.text, text);
  EXPECT_GT(w.driver().speedKmh(), shown);
}

struct ReadoutCase {
  // The values are given by position: the speed in km/h, then reverse, then the limiter.
  DashboardReading reading;
  const char* text;
};

class Readout : public ::testing::TestWithParam<ReadoutCase> {};

TEST_P(Readout, SaysWhatTheDashboardShows) { EXPECT_EQ(DashboardDisplay::readoutText(GetParam().reading), GetParam().text); }

// Speeds are rounded to the nearest whole number, so 39.8 reads as 40 and 0.3 as 0. In the last
// row both flags are set, and reverse wins: the text starts with R and leaves the limit out.
INSTANTIATE_TEST_SUITE_P(Cases, Readout,
                         ::testing::Values(ReadoutCase{{42.4f, false, false}, "42 km/h"},
                                           ReadoutCase{{0.3f, false, false}, "0 km/h"},
                                           ReadoutCase{{6.2f, true, false}, "R 6 km/h"},
                                           ReadoutCase{{0.0f, true, false}, "R 0 km/h"},
                                           ReadoutCase{{39.8f, false, true}, "40 km/h limit"},
                                           ReadoutCase{{5.0f, true, true}, "R 5 km/h"}));

TEST(VehicleDriver, WithoutBulletItDoesNothing) {
  // No VehicleWorld here, just the plain test context with a body, a collider and the vehicle
  // components on one object.
  testing::TestContext ctx;  // the engine's default physics moves nothing
  GameObject& truck = ctx.object("truck");
  truck.addComponent<Rigidbody>();
  truck.addComponent<BoxCollider>();
  auto& controller = truck.addComponent<VehicleController>();
  auto& driver = truck.addComponent<VehicleDriver>();
  auto& dashboard = ctx.object("panel").addComponent<DashboardDisplay>();
  // Throttle is applied on purpose, so that staying at the origin means the driver had nothing to
  // act on and not that nobody asked it to move.
  controller.setThrottle(1.0f);
  ctx.frames(120);
  EXPECT_EQ(truck.transform().position(), Vec3{0.0f});
  EXPECT_EQ(driver.wheelsOnGround(), 0);
  EXPECT_EQ(dashboard.shownSpeed(), 0.0f);
  // The driver still copies the mass from its spec to the rigid body, even though it never drives.
  EXPECT_EQ(truck.getComponent<Rigidbody>()->mass, driver.setup.mass);
}

}  // namespace
}  // namespace fc

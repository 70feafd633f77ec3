// The engine, brake and gear rules: which of drive, reverse, brake and hold a
// set of inputs gives at a speed and in a gear, where the limiter caps the
// pull, and when the gear goes into reverse and back.
#include <gtest/gtest.h>

#include "drive_command.h"

namespace fc {
namespace {

// Each value names one outcome of driveCommand, and the switch in GiveTheRightForce turns it into
// checks on the drive force and, where it matters, the brake force. A new outcome needs both a
// value here and a branch there.
enum class Expect { Forward, Reverse, FullBrake, ThrottleBrake, EaseDown, EngineBraking, Hold, Rolling, Nothing };

struct Case {
  const char* name;
  bool engine;
  // The speed is signed, negative when rolling back, and is in the unit of topSpeed(), not of
  // topSpeedKmh.
  float throttle, brake, speed;
  // The gear is an input here, because driveCommand is told the gear and the same pedals mean
  // different things in each. A full brake at speed 0 expects FullBrake in the forward gear and
  // Reverse in the reverse gear.
  bool reverseGear;
  bool limiter;
  Expect expect;
};

class DriveRules : public ::testing::TestWithParam<Case> {};

TEST_P(DriveRules, GiveTheRightForce) {
  const Case& c = GetParam();
  const VehicleSpec setup = vehicleSpec(0);
  DriveInputs in;
  in.engineRunning = c.engine;
  in.throttle = c.throttle;
  in.brake = c.brake;
  in.speedLimiter = c.limiter;
  const DriveCommand d = driveCommand(setup, in, c.speed, c.reverseGear);
  // Rolling resistance as a force: the coefficient times the weight. The Rolling rows expect
  // exactly this much brake force, and the EngineBraking rows use it as the scale for their lower
  // bound.
  const float rolling = setup.rollingResistance * setup.mass * 9.81f;
  switch (c.expect) {
    case Expect::Forward:
      EXPECT_GT(d.driveForce, 0.0f);
      EXPECT_EQ(d.brakeForce, 0.0f);
      break;
    case Expect::Reverse:
      EXPECT_LT(d.driveForce, 0.0f);
      EXPECT_EQ(d.brakeForce, 0.0f);
      break;
    case Expect::FullBrake:
      EXPECT_EQ(d.driveForce, 0.0f);
      // The whole brake force is expected without looking at c.brake, which works because every
      // row with this outcome presses the brake fully.
      EXPECT_FLOAT_EQ(d.brakeForce, setup.brakeForce);
      break;
    case Expect::ThrottleBrake:  // the throttle slows a vehicle rolling back
      EXPECT_EQ(d.driveForce, 0.0f);
      // The throttle pedal sets how much of the brake is used here: the rows with a throttle of
      // 0.5 expect half of setup.brakeForce.
      EXPECT_FLOAT_EQ(d.brakeForce, c.throttle * setup.brakeForce);
      break;
    case Expect::EaseDown:  // above the limiter's speed: a gentle brake, no pull
      EXPECT_EQ(d.driveForce, 0.0f);
      // The ease-down figure is a deceleration, so the mass turns it into a force, and the
      // throttle scales it. The row with 0.8 expects four fifths of limiterEaseDown times the
      // mass.
      EXPECT_FLOAT_EQ(d.brakeForce, c.throttle * setup.limiterEaseDown * setup.mass);
      EXPECT_LT(d.brakeForce, 0.25f * setup.brakeForce);
      break;
    case Expect::EngineBraking:  // off both pedals: noticeably, far below the brakes
      EXPECT_EQ(d.driveForce, 0.0f);
      EXPECT_FLOAT_EQ(d.brakeForce, setup.engineBraking * setup.mass);
      EXPECT_GT(d.brakeForce, 2.0f * rolling);
      EXPECT_LT(d.brakeForce, 0.2f * setup.brakeForce);
      break;
    case Expect::Hold:
      EXPECT_EQ(d.driveForce, 0.0f);
      // This is a floor and not an exact value, since one of the Hold rows also has the brake
      // fully pressed and may brake harder than the hold force.
      EXPECT_GE(d.brakeForce, setup.engineOffHoldForce);
      break;
    case Expect::Rolling:
      EXPECT_EQ(d.driveForce, 0.0f);
      EXPECT_FLOAT_EQ(d.brakeForce, rolling);
      break;
    case Expect::Nothing:
      EXPECT_EQ(d.driveForce, 0.0f);
      break;
  }
}

// The boundary speeds come from vehicle 0, the same one the test drives, so the rows sit exactly
// on the caps that the rules compare with. A rounded literal could fall on the wrong side of a
// cap.
const float kTopSpeed = vehicleSpec(0).topSpeed();
const float kLimit = vehicleSpec(0).limiterSpeed();
const float kReverseTop = vehicleSpec(0).reverseTopSpeed();
// These names fill the two bool columns of the table, the gear and the limiter, so that a row can
// be read without counting arguments.
constexpr bool kFwd = false, kRev = true;
constexpr bool kLimited = true, kFree = false;

// Neighbouring rows often change one input to show which rule decides. At kLimit with full
// throttle the limiter gives Rolling, and lifting it gives Forward. At 1.3 times kLimit a throttle
// of 0.8 gives EaseDown, while no pedal gives EngineBraking. With no pedals, a speed of 0.2 still
// counts as standing and gives Rolling, but 8 gives EngineBraking. The row names become test
// names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DriveRules,
    ::testing::Values(Case{"ThrottleAtRest", true, 1.0f, 0.0f, 0.0f, kFwd, kLimited, Expect::Forward},
                      Case{"ThrottleRollingForward", true, 0.5f, 0.0f, 10.0f, kFwd, kFree, Expect::Forward},
                      Case{"BrakeRollingForward", true, 0.0f, 1.0f, 10.0f, kFwd, kLimited, Expect::FullBrake},
                      Case{"BrakeAtRestInForwardHolds", true, 0.0f, 1.0f, 0.0f, kFwd, kLimited, Expect::FullBrake},
                      Case{"BrakeAtRestInReverseReverses", true, 0.0f, 1.0f, 0.0f, kRev, kLimited, Expect::Reverse},
                      Case{"BrakeRollingBackKeepsReversing", true, 0.0f, 1.0f, -2.0f, kRev, kLimited, Expect::Reverse},
                      Case{"BrakeRollingForwardInReverseBrakes", true, 0.0f, 1.0f, 3.0f, kRev, kLimited, Expect::FullBrake},
                      Case{"ThrottleRollingBackBrakes", true, 0.5f, 0.0f, -3.0f, kFwd, kLimited, Expect::ThrottleBrake},
                      Case{"ThrottleInReverseBrakes", true, 0.5f, 0.0f, -3.0f, kRev, kLimited, Expect::ThrottleBrake},
                      Case{"BothPressedBrake", true, 1.0f, 1.0f, 5.0f, kFwd, kLimited, Expect::FullBrake},
                      Case{"BothPressedBrakeInReverse", true, 1.0f, 1.0f, -2.0f, kRev, kLimited, Expect::FullBrake},
                      Case{"NoInputsEngineBrakes", true, 0.0f, 0.0f, 8.0f, kFwd, kLimited, Expect::EngineBraking},
                      Case{"NoInputsEngineBrakesInReverse", true, 0.0f, 0.0f, -2.0f, kRev, kLimited, Expect::EngineBraking},
                      Case{"NoInputsStandingRollingResistanceHolds", true, 0.0f, 0.0f, 0.2f, kFwd, kLimited, Expect::Rolling},
                      Case{"AtTopSpeedNoPull", true, 1.0f, 0.0f, kTopSpeed, kFwd, kFree, Expect::Rolling},
                      Case{"AtTheLimiterNoPull", true, 1.0f, 0.0f, kLimit, kFwd, kLimited, Expect::Rolling},
                      Case{"LimiterLiftedPullsPastIt", true, 1.0f, 0.0f, kLimit, kFwd, kFree, Expect::Forward},
                      Case{"WellAboveTheLimiterEasesDown", true, 0.8f, 0.0f, 1.3f * kLimit, kFwd, kLimited, Expect::EaseDown},
                      Case{"AboveTheLimiterOffThePedalsEngineBrakes", true, 0.0f, 0.0f, 1.3f * kLimit, kFwd, kLimited, Expect::EngineBraking},
                      Case{"AtReverseTopSpeedNoPull", true, 0.0f, 1.0f, -kReverseTop, kRev, kLimited, Expect::Rolling},
                      Case{"EngineOffThrottle", false, 1.0f, 0.0f, 0.0f, kFwd, kLimited, Expect::Hold},
                      Case{"EngineOffBrakeDoesNotReverse", false, 0.0f, 1.0f, 0.0f, kRev, kLimited, Expect::Hold},
                      Case{"EngineOffBrakesFully", false, 0.0f, 1.0f, 10.0f, kFwd, kLimited, Expect::FullBrake}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks through the three ranges of the pull: the fixed maximum at low speed, the limit set by
// power further up, and the fade that ends at zero at the speed cap passed as the last argument.
TEST(DriveForce, PowerLimitsItAtSpeedAndItFadesToNothingAtTopSpeed) {
  const VehicleSpec setup = vehicleSpec(3);
  EXPECT_FLOAT_EQ(availableDriveForce(setup, 1.0f, setup.topSpeed()), setup.maxEngineForce);
  // Power is force times speed, so at 20 m/s the force can be no more than the power divided by
  // 20.
  EXPECT_FLOAT_EQ(availableDriveForce(setup, 20.0f, setup.topSpeed()), setup.enginePower / 20.0f);
  const float nearTop = availableDriveForce(setup, 0.99f * setup.topSpeed(), setup.topSpeed());
  EXPECT_GT(nearTop, 0.0f);
  // Power alone would allow enginePower / (0.99 * top) here, slightly more than enginePower / top.
  // Staying below the latter therefore proves that the fade is at work, not just the power limit.
  EXPECT_LT(nearTop, setup.enginePower / setup.topSpeed());
  EXPECT_EQ(availableDriveForce(setup, setup.topSpeed(), setup.topSpeed()), 0.0f);
  // Past the cap the pull stays at exactly zero and does not turn negative, so slowing down is
  // left to the brake force.
  EXPECT_EQ(availableDriveForce(setup, 1.2f * setup.topSpeed(), setup.topSpeed()), 0.0f);
}

TEST(DriveForce, TheLimiterCapsBelowTheTopSpeedUnlessLifted) {
  for (int v = 0; v < kVehicleCount; ++v) {
    const VehicleSpec setup = vehicleSpec(v);
    EXPECT_FLOAT_EQ(forwardSpeedCap(setup, true), setup.limiterSpeed());
    EXPECT_FLOAT_EQ(forwardSpeedCap(setup, false), setup.topSpeed());
    // Keeps the two caps well apart on every vehicle. If they came close, the two checks above
    // could hardly tell an engaged limiter from a lifted one.
    EXPECT_LT(setup.limiterKmh, 0.7f * setup.topSpeedKmh) << "vehicle " << v;
  }
  // A changed copy of the spec, with a top speed below the limiter's. The cap must then be the
  // smaller of the two speeds although the limiter is engaged.
  VehicleSpec slow = vehicleSpec(0);
  slow.topSpeedKmh = 30.0f;  // a limiter above the top speed changes nothing
  EXPECT_FLOAT_EQ(forwardSpeedCap(slow, true), slow.topSpeed());
}

// ---- the gear ---------------------------------------------------------------------

constexpr float kStep = 0.02f;

// The defaults describe a standing vehicle with the engine running and no pedal pressed. The tests
// fill it by position: engine, throttle, brake, speed.
struct GearStep {
  bool engine = true;
  float throttle = 0.0f, brake = 0.0f, speed = 0.0f;
};

// Runs `step` for `n` physics steps; the steps until reverse first showed, or -1.
int stepsUntilReverse(DriveGear& gear, const GearStep& s, int n) {
  const VehicleSpec setup = vehicleSpec(0);
  DriveInputs in;
  in.engineRunning = s.engine;
  in.throttle = s.throttle;
  in.brake = s.brake;
  // Counting starts at 1, so the result is the number of updates made, including the one that
  // showed reverse. A gear that is already in reverse and stays there gives 1. The speed is the
  // same in each update, as no physics runs here.
  for (int i = 1; i <= n; ++i) {
    gear.update(setup, in, s.speed, kStep);
    // Returning at once leaves the gear as it was when reverse showed, and the next call on the
    // same gear continues from that state.
    if (gear.reverse()) return i;
  }
  return -1;
}

TEST(DriveGear, TheBrakeHeldOnAStandingVehicleEngagesReverseAfterTheDelay) {
  // The delay is rounded to whole steps, as a plain cast could lose one to floating point error.
  // The least value accepted below, 10 steps of 0.02 s, is a wait of 0.2 s.
  const int delaySteps = static_cast<int>(std::lround(vehicleSpec(0).reverseDelaySeconds / kStep));
  ASSERT_GE(delaySteps, 10) << "a hard stop must not roll straight on backwards";
  DriveGear gear;
  // The count must match exactly: engaging one step early or late fails. The 200 steps are only an
  // upper bound of 4 seconds.
  EXPECT_EQ(stepsUntilReverse(gear, {true, 0.0f, 1.0f, 0.0f}, 200), delaySteps);

  // Reverse stays while the vehicle stands or rolls back with no pedal.
  EXPECT_EQ(stepsUntilReverse(gear, {true, 0.0f, 0.0f, 0.0f}, 50), 1);
  EXPECT_EQ(stepsUntilReverse(gear, {true, 0.0f, 0.0f, -2.0f}, 50), 1);
  // The throttle while still rolling back keeps it (the throttle brakes first)…
  EXPECT_EQ(stepsUntilReverse(gear, {true, 1.0f, 0.0f, -2.0f}, 50), 1);
  // …and once the vehicle stands it is forward again.
  stepsUntilReverse(gear, {true, 1.0f, 0.0f, 0.0f}, 1);
  EXPECT_FALSE(gear.reverse());
}

struct NoReverseCase {
  const char* name;
  GearStep step;
};

class GearStaysForward : public ::testing::TestWithParam<NoReverseCase> {};

TEST_P(GearStaysForward, ForLongerThanTheDelay) {
  DriveGear gear;
  // 100 steps are 2 seconds, so this says something only while the reverse delay is shorter than
  // that. A much longer delay would need more steps here.
  EXPECT_EQ(stepsUntilReverse(gear, GetParam().step, 100), -1);
}

// Reverse engages for a running engine, no throttle, a pressed brake and a standing vehicle. Each
// row breaks exactly one of these conditions.
INSTANTIATE_TEST_SUITE_P(
    Cases, GearStaysForward,
    ::testing::Values(NoReverseCase{"BrakingWhileRollingForward", {true, 0.0f, 1.0f, 3.0f}},
                      NoReverseCase{"BothPedals", {true, 1.0f, 1.0f, 0.0f}},
                      NoReverseCase{"EngineOff", {false, 0.0f, 1.0f, 0.0f}},
                      NoReverseCase{"NoPedal", {true, 0.0f, 0.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DriveGear, LettingGoOfTheBrakeBeforeTheDelayStartsTheWaitAgain) {
  const int delaySteps = static_cast<int>(std::lround(vehicleSpec(0).reverseDelaySeconds / kStep));
  DriveGear gear;
  // One step short of the delay, so the very next update with the brake held would engage reverse.
  EXPECT_EQ(stepsUntilReverse(gear, {true, 0.0f, 1.0f, 0.0f}, delaySteps - 1), -1);
  // A single update without the brake has to clear the time already waited. If it only paused the
  // wait, the next call would return 1 instead of delaySteps.
  stepsUntilReverse(gear, {true, 0.0f, 0.0f, 0.0f}, 1);
  EXPECT_EQ(stepsUntilReverse(gear, {true, 0.0f, 1.0f, 0.0f}, 200), delaySteps);
}

TEST(DriveGear, StoppingTheEngineGoesBackToForward) {
  DriveGear gear;
  // The check must be for more than 0, as the helper gives -1 when reverse never shows. Without
  // reverse engaged first, the final check would pass for the wrong reason.
  ASSERT_GT(stepsUntilReverse(gear, {true, 0.0f, 1.0f, 0.0f}, 200), 0);
  // One update with the engine off and no pedal must be enough to leave reverse.
  stepsUntilReverse(gear, {false, 0.0f, 0.0f, 0.0f}, 1);
  EXPECT_FALSE(gear.reverse());
}

}  // namespace
}  // namespace fc

// The engine and brake rules: which of drive, reverse, brake and hold a set of
// inputs gives at a speed.
#include <gtest/gtest.h>

#include "drive_command.h"

namespace fc {
namespace {

enum class Expect { Forward, Reverse, FullBrake, ThrottleBrake, Hold, Rolling, Nothing };

struct Case {
  const char* name;
  bool engine;
  float throttle, brake, speed;
  Expect expect;
};

class DriveRules : public ::testing::TestWithParam<Case> {};

TEST_P(DriveRules, GiveTheRightForce) {
  const Case& c = GetParam();
  const VehicleSpec setup = vehicleSpec(0);
  const DriveCommand d = driveCommand(setup, c.engine, c.throttle, c.brake, c.speed);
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
      EXPECT_FLOAT_EQ(d.brakeForce, setup.brakeForce);
      break;
    case Expect::ThrottleBrake:  // the throttle slows a vehicle rolling back
      EXPECT_EQ(d.driveForce, 0.0f);
      EXPECT_FLOAT_EQ(d.brakeForce, c.throttle * setup.brakeForce);
      break;
    case Expect::Hold:
      EXPECT_EQ(d.driveForce, 0.0f);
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

const float kTop = vehicleSpec(0).topSpeed();
const float kReverseTop = vehicleSpec(0).reverseTopSpeed();

INSTANTIATE_TEST_SUITE_P(
    Cases, DriveRules,
    ::testing::Values(Case{"ThrottleAtRest", true, 1.0f, 0.0f, 0.0f, Expect::Forward},
                      Case{"ThrottleRollingForward", true, 0.5f, 0.0f, 10.0f, Expect::Forward},
                      Case{"BrakeRollingForward", true, 0.0f, 1.0f, 10.0f, Expect::FullBrake},
                      Case{"BrakeAtRestReverses", true, 0.0f, 1.0f, 0.0f, Expect::Reverse},
                      Case{"BrakeRollingBackKeepsReversing", true, 0.0f, 1.0f, -2.0f, Expect::Reverse},
                      Case{"ThrottleRollingBackBrakes", true, 0.5f, 0.0f, -3.0f, Expect::ThrottleBrake},
                      Case{"BothPressedBrake", true, 1.0f, 1.0f, 5.0f, Expect::FullBrake},
                      Case{"NoInputsCoast", true, 0.0f, 0.0f, 8.0f, Expect::Rolling},
                      Case{"AtTopSpeedNoPull", true, 1.0f, 0.0f, kTop, Expect::Rolling},
                      Case{"AtReverseTopSpeedNoPull", true, 0.0f, 1.0f, -kReverseTop, Expect::Rolling},
                      Case{"EngineOffThrottle", false, 1.0f, 0.0f, 0.0f, Expect::Hold},
                      Case{"EngineOffBrakeDoesNotReverse", false, 0.0f, 1.0f, 0.0f, Expect::Hold},
                      Case{"EngineOffBrakesFully", false, 0.0f, 1.0f, 10.0f, Expect::FullBrake}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DriveForce, PowerLimitsItAtSpeedAndItFadesToNothingAtTopSpeed) {
  const VehicleSpec setup = vehicleSpec(3);
  EXPECT_FLOAT_EQ(availableDriveForce(setup, 1.0f, setup.topSpeed()), setup.maxEngineForce);
  EXPECT_FLOAT_EQ(availableDriveForce(setup, 20.0f, setup.topSpeed()), setup.enginePower / 20.0f);
  const float nearTop = availableDriveForce(setup, 0.99f * setup.topSpeed(), setup.topSpeed());
  EXPECT_GT(nearTop, 0.0f);
  EXPECT_LT(nearTop, setup.enginePower / setup.topSpeed());
  EXPECT_EQ(availableDriveForce(setup, setup.topSpeed(), setup.topSpeed()), 0.0f);
  EXPECT_EQ(availableDriveForce(setup, 1.2f * setup.topSpeed(), setup.topSpeed()), 0.0f);
}

}  // namespace
}  // namespace fc

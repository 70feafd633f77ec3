// The driving input: each control layout takes its own inputs, the device
// used last drives, the keyboard's throttle reports to the mission
// controller, only the active vehicle is fed, and the speed limiter is lifted
// for whichever vehicle drives.
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/driving_input.h"
#include "platform/engine.h"
#include "platform/steering_wheel.h"
#include "platform/vehicle.h"
#include "platform/vehicle_driver.h"
#include "platform/widgets.h"
#include "support/test_context.h"

namespace fc {
namespace {

// Stands in for the mission controller: records its throttle reports.
class GameManager final : public Behaviour {
  FC_BEHAVIOUR(GameManager)
 public:
  // Keeps each report in order, so a test can catch a repeated report as well as a missing one.
  std::vector<bool> reports;
  void BenzinAzalt(bool pressed) { reports.push_back(pressed); }
};

// This type sits in an unnamed namespace and the tests never hand it to DrivingInput, so reports
// can reach it only through the names registered here. Both strings have to match what the input
// looks for.
const ClassInfo& GameManager::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<GameManager>("GameManager").op("BenzinAzalt", &GameManager::BenzinAzalt).build();
  return info;
}

// Builds a small scene with one vehicle, a wheel widget, the driving input and the report
// recorder. The tests act on the input or the raw axes, run frames, and then read what arrived at
// the vehicle's controller.
class DrivingInputTest : public ::testing::Test {
 public:  // the layout table's actions reach in
  DrivingInputTest() {
    // The fixture keeps its own share of the controls, so that a test can switch the layout after
    // the scene has been built.
    controls = std::make_shared<DrivingControls>();
    ctx.engine().setService(controls);
    GameObject& truck = ctx.object("truck");
    controller = &truck.addComponent<VehicleController>();
    truck.addComponent<VehicleDriver>();
    GameObject& wheelObject = ctx.object("wheel");
    auto& rect = wheelObject.addComponent<RectTransform>();
    // With this position and size the wheel is centred on (200, 200) and reaches 100 to each side.
    // The points in turnWheelQuarter are the middle of its top and right edges.
    rect.anchoredPosition = Vec2{200.0f, 200.0f};
    rect.size = Vec2{200.0f, 200.0f};
    wheel = &wheelObject.addComponent<SteeringWheel>();
    wheelWidget = &wheelObject;
    input = &ctx.object("panel").addComponent<DrivingInput>();
    manager = &ctx.object("manager").addComponent<GameManager>();
  }
  Input& keys() { return ctx.engine().input(); }
  // Reads the demand back from the vehicle's controller, which shows that it was delivered and not
  // merely worked out by the input.
  DrivingDemand fed() const { return {controller->throttle(), controller->brake(), controller->steering()}; }
  // A quarter turn clockwise on the wheel widget, held.
  void turnWheelQuarter() {
    // The pointer goes down at the top and then moves to the right without being released. No
    // frame runs here, so the caller has to run frames before the turn counts.
    keys().setMousePosition(Vec2{200, 300});
    ctx.engine().pointerDown(*wheelWidget, PointerEvent{-1, Vec2{200, 300}});
    keys().setMousePosition(Vec2{300, 200});
  }

  testing::TestContext ctx;
  std::shared_ptr<DrivingControls> controls;
  VehicleController* controller = nullptr;
  SteeringWheel* wheel = nullptr;
  GameObject* wheelWidget = nullptr;
  DrivingInput* input = nullptr;
  GameManager* manager = nullptr;
};

struct LayoutCase {
  const char* name;
  DrivingControlLayout layout;
  // The action takes the fixture as an argument because the table is built outside any test. It
  // runs after the layout is set and before the frames.
  std::function<void(DrivingInputTest&)> act;
  DrivingDemand expected;
};

// The fixture already derives from Test, so the parameter is added through WithParamInterface.
// TestWithParam would bring in Test a second time.
class LayoutTable : public DrivingInputTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTable, FeedsTheVehicleFromTheLayoutsOwnInputs) {
  const LayoutCase& c = GetParam();
  controls->setLayout(c.layout);
  c.act(*this);
  ctx.frames(2);
  // The demand is checked at both ends: as the input states it and, below, as the vehicle received
  // it.
  EXPECT_EQ(input->demand(), c.expected);
  EXPECT_EQ(fed(), c.expected);
}

using L = DrivingControlLayout;
// The steering numbers follow from the inputs. A tilt of 0.3 is doubled to 0.6, and -0.9 would
// give -1.8 but is clamped to -1. A tilt of 0.03 falls in the dead zone and gives 0. A quarter
// turn of the wheel is 90 of its 450 degrees, so 0.2. On the keys, a vertical axis of -0.5 is half
// brake, while 0.05 is too small to take over from the screen.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTable,
    ::testing::Values(
        LayoutCase{"ButtonsGasAndRight", L::TouchButtons, [](auto& t) { t.input->Gas(1); t.input->SteerRight(1); }, {1, 0, 1}},
        LayoutCase{"ButtonsBrakeAndLeft", L::TouchButtons, [](auto& t) { t.input->Brake(1); t.input->SteerLeft(1); }, {0, 1, -1}},
        LayoutCase{"ButtonsBothSidesCancel", L::TouchButtons, [](auto& t) { t.input->SteerLeft(1); t.input->SteerRight(1); }, {0, 0, 0}},
        LayoutCase{"ButtonsReleased", L::TouchButtons, [](auto& t) { t.input->Gas(1); t.input->Gas(0); }, {0, 0, 0}},
        LayoutCase{"ButtonsIgnoreTilt", L::TouchButtons, [](auto& t) { t.keys().setAxis("Tilt", 0.4f); }, {0, 0, 0}},
        LayoutCase{"ButtonsIgnoreTheWheel", L::TouchButtons, [](auto& t) { t.turnWheelQuarter(); }, {0, 0, 0}},
        LayoutCase{"TiltSteersWithSensitivity", L::Tilt, [](auto& t) { t.keys().setAxis("Tilt", 0.3f); t.input->Gas(1); }, {1, 0, 0.6f}},
        LayoutCase{"TiltIsClamped", L::Tilt, [](auto& t) { t.keys().setAxis("Tilt", -0.9f); }, {0, 0, -1}},
        LayoutCase{"TiltNearlyFlatIsStraight", L::Tilt, [](auto& t) { t.keys().setAxis("Tilt", 0.03f); }, {0, 0, 0}},
        LayoutCase{"TiltIgnoresSteerButtons", L::Tilt, [](auto& t) { t.input->SteerRight(1); t.input->Brake(1); }, {0, 1, 0}},
        LayoutCase{"WheelSteers", L::SteeringWheel, [](auto& t) { t.turnWheelQuarter(); t.input->Gas(1); }, {1, 0, 0.2f}},
        LayoutCase{"WheelIgnoresTiltAndButtons", L::SteeringWheel, [](auto& t) { t.keys().setAxis("Tilt", 0.5f); t.input->SteerLeft(1); }, {0, 0, 0}},
        LayoutCase{"KeysThrottleAndSteer", L::TouchButtons, [](auto& t) { t.keys().setAxis("Vertical", 1.0f); t.keys().setAxis("Horizontal", -1.0f); }, {1, 0, -1}},
        LayoutCase{"KeysBrake", L::Tilt, [](auto& t) { t.keys().setAxis("Vertical", -0.5f); }, {0, 0.5f, 0}},
        LayoutCase{"KeysBelowDeadZoneLeaveTheScreen", L::TouchButtons, [](auto& t) { t.keys().setAxis("Vertical", 0.05f); t.input->Brake(1); }, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrivingInputTest, TheDeviceUsedLastDrives) {
  input->Gas(1);
  ctx.frames(1);
  EXPECT_EQ(input->device(), DrivingDevice::Screen);
  keys().setAxis("Vertical", -1.0f);  // keys touched while the gas is held
  ctx.frames(1);
  EXPECT_EQ(input->device(), DrivingDevice::KeysOrPad);
  // The gas on the screen is still held, yet the throttle is 0: one device supplies the whole
  // demand and the two are never mixed.
  EXPECT_EQ(fed(), (DrivingDemand{0, 1, 0}));
  input->SteerRight(1);  // a press on the screen takes it back
  ctx.frames(1);
  // The throttle of 1 comes from the gas held since the start. The vertical axis is still at -1,
  // so keys that merely stay down do not take control back.
  EXPECT_EQ(fed(), (DrivingDemand{1, 0, 1}));
  keys().setAxis("Vertical", 0.0f);  // keys let go and touched again
  ctx.frames(1);
  keys().setAxis("Horizontal", -1.0f);
  ctx.frames(1);
  // The new touch on the keys wins, and again nothing of the held gas or right button gets
  // through.
  EXPECT_EQ(fed(), (DrivingDemand{0, 0, -1}));
  keys().setAxis("Horizontal", 0.0f);  // let go: the held screen controls drive again
  ctx.frames(1);
  EXPECT_EQ(fed(), (DrivingDemand{1, 0, 1}));
}

TEST_F(DrivingInputTest, GrabbingTheWheelTakesOverFromTheKeys) {
  controls->setLayout(DrivingControlLayout::SteeringWheel);
  keys().setAxis("Horizontal", -1.0f);
  ctx.frames(1);
  EXPECT_EQ(input->device(), DrivingDevice::KeysOrPad);
  turnWheelQuarter();
  // The turn counts only once frames run, and it has to win although the horizontal axis is still
  // at -1.
  ctx.frames(2);
  EXPECT_EQ(input->device(), DrivingDevice::Screen);
  EXPECT_NEAR(fed().steering, 0.2f, 1e-4f);
}

TEST_F(DrivingInputTest, KeyboardThrottleReportsPressAndReleaseOnceEach) {
  keys().setAxis("Vertical", 1.0f);
  ctx.frames(3);
  // Three frames with the key held give one report: it is the change that is reported, not the
  // state in each frame.
  EXPECT_EQ(manager->reports, (std::vector<bool>{true}));
  // Going straight from throttle to brake counts as the release. Letting the brake go afterwards
  // must not add a second one.
  keys().setAxis("Vertical", -1.0f);  // braking is not throttle
  ctx.frames(2);
  keys().setAxis("Vertical", 0.0f);
  ctx.frames(2);
  EXPECT_EQ(manager->reports, (std::vector<bool>{true, false}));
  input->Gas(1);  // the gas widget reports through its own bindings
  ctx.frames(2);
  EXPECT_EQ(manager->reports, (std::vector<bool>{true, false}));
}

TEST_F(DrivingInputTest, OnlyTheActiveVehicleIsFed) {
  GameObject& spare = ctx.object("spare");
  auto& spareController = spare.addComponent<VehicleController>();
  spare.addComponent<VehicleDriver>();
  spare.setActive(false);
  input->Gas(1);
  ctx.frames(1);
  EXPECT_EQ(controller->throttle(), 1.0f);
  EXPECT_EQ(spareController.throttle(), 0.0f);

  // The gas has been held since before the swap and is not pressed again, so the newly active
  // vehicle must pick up the current demand by itself.
  controller->gameObject().setActive(false);
  spare.setActive(true);
  ctx.frames(1);
  EXPECT_EQ(spareController.throttle(), 1.0f);
}

TEST_F(DrivingInputTest, TheLimiterIsLiftedForWhicheverVehicleDrivesUntilEngagedAgain) {
  GameObject& spare = ctx.object("spare");
  auto& spareController = spare.addComponent<VehicleController>();
  spare.addComponent<VehicleDriver>();
  spare.setActive(false);
  ctx.frames(1);
  EXPECT_TRUE(controller->speedLimiter()) << "engaged unless lifted";

  // As the siren switch reports its new state.
  Toggle& siren = ctx.object("siren").addComponent<Toggle>();
  siren.onValueChanged.push_back(Binding{refOf(*input), "LiftLimiter", {}, true});
  // The same binding serves both directions: switching on lifts the limiter, and switching off
  // further down engages it again.
  siren.setIsOn(true);
  ctx.frames(1);
  EXPECT_TRUE(input->limiterLifted());
  EXPECT_FALSE(controller->speedLimiter());

  // The spare was inactive when the siren went on. It still gets the lifted limiter, because the
  // lift is remembered by the input and not by the vehicle.
  controller->gameObject().setActive(false);
  spare.setActive(true);
  ctx.frames(1);
  EXPECT_FALSE(spareController.speedLimiter());

  siren.setIsOn(false);
  ctx.frames(1);
  EXPECT_TRUE(spareController.speedLimiter());
}

}  // namespace
}  // namespace fc

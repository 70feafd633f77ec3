// The parking bay: two sensors recolour the marking; three seconds with both
// covered hand the drive over to the water phase; leaving cancels.
#include <string>

#include <gtest/gtest.h>

#include "mission/mission_scene.h"
#include "objects/arka_park_manager.h"
#include "objects/on_park_manager.h"
#include "platform/effects.h"
#include "platform/physics.h"
#include "platform/vehicle.h"

namespace fc::testing {
namespace {

// Drives a rear and a front trigger sensor by hand and watches the marking's colour, the log, the
// counter `sayarci` and the panels. SetUp puts both sensors into a started mission scene, report()
// raises one trigger event, and hold() runs frames while repeating the stay events of whatever is
// covered. The coverage flags of both sensors are read from the rear component, which is the state
// they share. A visit is an enter on each sensor, a hold, then the exits; a test with several
// visits has to reset the log or the panels between them.
enum class Sensor { Rear, Front };

class ParkingBayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Started first, because the vehicle, the siren toggle and the log used below come from the
    // running scene.
    scene.start();
    Engine& e = scene.engine();
    GameObject& marking = e.createObject("ParkAlani");
    sprite = &marking.addComponent<SpriteRenderer>();
    // Red differs from the blue, green and white the visits produce, so a marking that is still
    // red shows that no sensor touched it.
    sprite->color = colors::kRed;  // the scene's colour before any visit
    GameObject& rearObj = e.createObject("ArkaPark");
    rearVolume = &rearObj.addComponent<BoxCollider>();
    rear = &rearObj.addComponent<ArkaParkManager>();
    rear->ParkAlani = marking.ref();
    GameObject& frontObj = e.createObject("OnPark");
    frontVolume = &frontObj.addComponent<BoxCollider>();
    frontObj.addComponent<OnParkManager>();
    // The driven vehicle (vehicle 0) carries the "Player" collider.
    vehicle = scene.gm().Araclar[0].get();
    vehicle->setTag("Player");
    vehicleCollider = &vehicle->addComponent<BoxCollider>();
    // Switched on so that the hand-over has something to turn off; setting it without notifying
    // keeps its listeners out of the setup.
    scene.gm().sirenToggle->setIsOnWithoutNotify(true);
    // One frame lets the new components start before a trigger reaches them; clearing the log
    // afterwards makes the counts in the tests start at zero.
    scene.ctx.frames(1);
    scene.log().clear();
  }

  void report(Sensor s, TriggerPhase phase, Collider* who = nullptr) {
    scene.engine().raiseTrigger(s == Sensor::Rear ? *rearVolume : *frontVolume, who ? *who : *vehicleCollider,
                                phase);
  }
  // Runs frames of `seconds`, with a stay report from each covered sensor in
  // every frame as the physics would send them.
  void hold(double seconds) {
    // Rounds to whole frames at 60 per second: 2.45 s gives 147 + 0.5, cut to 147 frames.
    const int n = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < n; ++i) {
      // The flags are read again in every frame, so a sensor that has been left stops sending stay
      // events without the caller saying so.
      if (rear->ArkaPark) report(Sensor::Rear, TriggerPhase::Stay);
      if (rear->OnPark) report(Sensor::Front, TriggerPhase::Stay);
      scene.ctx.frames(1);
    }
  }
  bool countdownShown() { return scene.active(scene.gm().ParkSayacpanel); }
  // The water panel stands for the hand-over. It stays open once shown, so a test that looks for a
  // second hand-over hides it by hand first.
  bool handedOver() { return scene.active(scene.gm().SuPanel); }
  int bayClipsPlayed() {
    int n = 0;
    // Compares with the first clip of the list, so the list must not be empty here; other sounds
    // on the same source are not counted.
    for (const auto& c : scene.gm().SesKaynagi->oneShots()) n += c == scene.gm().Sesler[0];
    return n;
  }

  MissionScene scene;
  SpriteRenderer* sprite = nullptr;
  BoxCollider* rearVolume = nullptr;
  BoxCollider* frontVolume = nullptr;
  ArkaParkManager* rear = nullptr;
  GameObject* vehicle = nullptr;
  BoxCollider* vehicleCollider = nullptr;
};

TEST_F(ParkingBayTest, EitherOrderStartsTheTimerOnTheSecondSensor) {
  for (bool rearFirst : {true, false}) {
    SCOPED_TRACE(rearFirst ? "rear first" : "front first");
    const Sensor first = rearFirst ? Sensor::Rear : Sensor::Front;
    const Sensor second = rearFirst ? Sensor::Front : Sensor::Rear;
    report(first, TriggerPhase::Enter);
    EXPECT_EQ(sprite->color, colors::kBlue);
    EXPECT_EQ(scene.log().count("Geçildi"), 0u);
    EXPECT_FALSE(countdownShown());
    report(second, TriggerPhase::Enter);
    // The log line comes with the second sensor, whichever it is, and marks the start of a timer.
    EXPECT_EQ(scene.log().count("Geçildi"), 1u);
    EXPECT_TRUE(rear->ParkEdildiMi);
    EXPECT_TRUE(countdownShown());
    // Leave both, so the next round starts from an empty bay.
    report(Sensor::Rear, TriggerPhase::Exit);
    report(Sensor::Front, TriggerPhase::Exit);
    scene.log().clear();
  }
}

TEST_F(ParkingBayTest, ThreeSecondsCoveredHandOverOnce) {
  report(Sensor::Rear, TriggerPhase::Enter);
  report(Sensor::Front, TriggerPhase::Enter);
  hold(0.5);
  EXPECT_EQ(sprite->color, colors::kGreen);
  // 30 + 147 frames make 2.95 s, just short of the third tick; the 6 frames of the next hold bring
  // it to 3.05 s.
  hold(2.45);
  EXPECT_FALSE(handedOver());
  hold(0.1);
  EXPECT_EQ(rear->sayarci, 3);
  for (const char* n : {"1", "2", "3"}) EXPECT_EQ(scene.log().count(n), 1u) << n;

  GameManager& gm = scene.gm();
  EXPECT_TRUE(handedOver());
  EXPECT_TRUE(scene.active(gm.FpsKameraKonum));
  EXPECT_FALSE(countdownShown());
  EXPECT_FALSE(scene.active(gm.MapCanvasAk));
  EXPECT_FALSE(gm.SurusControlPanel->getComponent<DashboardDisplay>()->enabled());
  for (const ObjectRef& entry : gm.SurusKapat) EXPECT_FALSE(scene.active(entry));
  EXPECT_FALSE(gm.sirenToggle->isOn());
  EXPECT_EQ(vehicle->getComponent<Rigidbody>()->constraints, Constraints::FreezeAll);
  EXPECT_FALSE(vehicle->getComponent<VehicleController>()->engineRunning());

  // The timer has ended: nothing runs the hand-over again.
  scene.gm().SuPanel->setActive(false);
  // The bay is still covered, so stay events go on for three more seconds; they must neither start
  // a timer nor move the counter past 3.
  hold(3.0);
  EXPECT_FALSE(handedOver());
  EXPECT_EQ(rear->sayarci, 3);
  EXPECT_EQ(scene.log().count("Geçildi"), 1u);
}

TEST_F(ParkingBayTest, LeavingEitherSensorCancelsAndAFreshVisitCountsAgain) {
  for (Sensor left : {Sensor::Rear, Sensor::Front}) {
    SCOPED_TRACE(left == Sensor::Rear ? "rear left" : "front left");
    // The exits that end the previous round log as well, and the count of one below is for this
    // round alone.
    scene.log().clear();
    report(Sensor::Rear, TriggerPhase::Enter);
    report(Sensor::Front, TriggerPhase::Enter);
    hold(2.0);
    EXPECT_EQ(rear->sayarci, 2);
    report(left, TriggerPhase::Exit);
    EXPECT_EQ(rear->sayarci, 0);
    EXPECT_FALSE(countdownShown());
    EXPECT_FALSE(rear->ParkEdildiMi);
    EXPECT_EQ(scene.log().count("çıkıldı"), 1u);
    EXPECT_EQ(sprite->color, colors::kWhite);
    hold(2.0);  // the other sensor's stay turns it blue; no timer runs
    EXPECT_EQ(sprite->color, colors::kBlue);
    EXPECT_EQ(rear->sayarci, 0);

    // Counting starts from zero again: 2.9 s is still too early and 3.1 s is enough. Had the
    // earlier 2 s been kept, the hand-over would come after about 1 s.
    report(left, TriggerPhase::Enter);
    hold(2.9);
    EXPECT_FALSE(handedOver());
    hold(0.2);
    EXPECT_TRUE(handedOver());
    // Reset for the next round.
    report(Sensor::Rear, TriggerPhase::Exit);
    report(Sensor::Front, TriggerPhase::Exit);
    // Nothing else in the loop closes the panel, and the next round expects it hidden until its
    // own three seconds are over.
    scene.gm().SuPanel->setActive(false);
  }
}

TEST_F(ParkingBayTest, OnlyTheRearSensorPlaysTheBayClip) {
  report(Sensor::Front, TriggerPhase::Enter);
  report(Sensor::Front, TriggerPhase::Exit);
  EXPECT_EQ(bayClipsPlayed(), 0);
  report(Sensor::Rear, TriggerPhase::Enter);
  EXPECT_EQ(bayClipsPlayed(), 1);
  report(Sensor::Rear, TriggerPhase::Exit);
  // The played clips add up over the test, so 2 means one for entering and one for leaving.
  EXPECT_EQ(bayClipsPlayed(), 2);
}

TEST_F(ParkingBayTest, OtherCollidersAreIgnored) {
  GameObject& ball = scene.engine().createObject("Ball");
  ball.setTag("Su");
  auto& c = ball.addComponent<SphereCollider>();
  for (Sensor s : {Sensor::Rear, Sensor::Front})
    for (TriggerPhase p : {TriggerPhase::Enter, TriggerPhase::Stay, TriggerPhase::Exit}) report(s, p, &c);
  EXPECT_FALSE(rear->ArkaPark || rear->OnPark);
  EXPECT_EQ(sprite->color, colors::kRed);
  EXPECT_TRUE(scene.log().lines().empty());
}

TEST_F(ParkingBayTest, PauseHoldsTheTimer) {
  report(Sensor::Rear, TriggerPhase::Enter);
  report(Sensor::Front, TriggerPhase::Enter);
  hold(1.5);
  scene.engine().setTimeScale(0.0f);
  // Ten seconds pass at time scale 0 and the count stays at 1. The 1.5 s before and 1.6 s after
  // add up to 3.1 s of game time, which completes the timer.
  scene.ctx.simulate(10.0);
  EXPECT_EQ(rear->sayarci, 1);
  scene.engine().setTimeScale(1.0f);
  hold(1.6);
  EXPECT_TRUE(handedOver());
}

TEST_F(ParkingBayTest, TwoTimersCountIntoOneCounter) {
  report(Sensor::Rear, TriggerPhase::Enter);
  report(Sensor::Front, TriggerPhase::Enter);
  report(Sensor::Front, TriggerPhase::Enter);  // a second enter starts a second timer
  EXPECT_EQ(scene.log().count("Geçildi"), 2u);
  // Both timers tick once per second into the same counter: 2 after one second, 4 after two, 6
  // after three.
  hold(1.05);
  EXPECT_EQ(rear->sayarci, 2);
  hold(1.0);  // 3 hands over, the other timer goes on to 4
  EXPECT_TRUE(handedOver());
  EXPECT_EQ(rear->sayarci, 4);
  scene.gm().SuPanel->setActive(false);
  // This reaches 4.05 s in all. Each timer stops after its third tick; a fourth would have brought
  // the counter to 8.
  hold(2.0);
  EXPECT_EQ(rear->sayarci, 6);
  for (const char* n : {"3", "4", "5", "6"}) EXPECT_EQ(scene.log().count(n), 1u) << n;
  EXPECT_FALSE(handedOver()) << "the hand-over runs only at exactly 3";
  report(Sensor::Rear, TriggerPhase::Exit);
  hold(2.0);
  EXPECT_EQ(rear->sayarci, 0);
}

TEST_F(ParkingBayTest, MissingBayClipIsSkipped) {
  scene.gm().Sesler.clear();
  report(Sensor::Rear, TriggerPhase::Enter);
  report(Sensor::Rear, TriggerPhase::Exit);
  EXPECT_TRUE(scene.gm().SesKaynagi->oneShots().empty());
  // The marking still goes white, so a missing clip skips the sound and not the rest of the visit.
  EXPECT_EQ(sprite->color, colors::kWhite);
}

TEST(ParkingBayWithoutController, TimerRunsAndHandOverIsSkipped) {
  TestContext ctx;
  GameObject& rearObj = ctx.object("ArkaPark");
  auto& rearVolume = rearObj.addComponent<BoxCollider>();
  auto& rear = rearObj.addComponent<ArkaParkManager>();
  GameObject& frontObj = ctx.object("OnPark");
  auto& frontVolume = frontObj.addComponent<BoxCollider>();
  frontObj.addComponent<OnParkManager>();
  GameObject& car = ctx.object("Car");
  car.setTag("Player");
  auto& c = car.addComponent<BoxCollider>();
  ctx.frames(1);
  ctx.engine().raiseTrigger(rearVolume, c, TriggerPhase::Enter);
  ctx.engine().raiseTrigger(frontVolume, c, TriggerPhase::Enter);
  ctx.engine().raiseTrigger(frontVolume, c, TriggerPhase::Stay);
  // No stay events are sent during these seconds: once started, the timer runs on by itself.
  // Without a GameManager the count still reaches 3.
  ctx.simulate(3.1);
  EXPECT_EQ(rear.sayarci, 3);
  // Leaving the front sensor resets the counter on the rear component, though the test never links
  // the two.
  ctx.engine().raiseTrigger(frontVolume, c, TriggerPhase::Exit);
  EXPECT_EQ(rear.sayarci, 0);
}

}  // namespace
}  // namespace fc::testing

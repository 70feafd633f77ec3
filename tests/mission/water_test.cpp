// The water cannon (balls, spray slow-down), the nozzle camera and the vehicle anchor.
#include <gtest/gtest.h>

#include <vector>

#include "mission/mission_scene.h"
#include "platform/effects.h"
#include "platform/physics.h"
#include "progress/keys.h"

namespace fc {
namespace {

using testing::MissionScene;

using testing::kTestFrame;

struct Water : MissionScene {
  // The scene is started here, so tests begin in a running mission and make any later store
  // changes on top of it.
  Water() { start(); }
  ParticleSystem& spray() { return *gm().WaterPS->getComponent<ParticleSystem>(); }
  // Water balls live under the GameManager's object.
  int balls() {
    int n = 0;
    for (GameObject* c : gm().gameObject().children())
      if (c->tag() == "Su" && !c->destroyPending()) ++n;
    return n;
  }
  double now() { return engine().time().time; }
  // Runs frames for `seconds` and returns the times at which a ball was thrown.
  std::vector<double> throwsDuring(double seconds, double since) {
    // Throws are recognised by the child count going up, with one entry for each new child. A ball
    // removed in the same frame would hide a throw, so a run should end before the first ball's
    // three seconds are over.
    std::vector<double> out;
    const double end = now() + seconds;
    int before = gm().gameObject().childCount();
    // The small margin keeps rounding in the summed frame times from adding one more frame at the
    // end.
    while (now() < end - 1e-9) {
      ctx.frames(1);
      const int after = gm().gameObject().childCount();
      for (int i = before; i < after; ++i) out.push_back(now() - since);
      before = after;
    }
    return out;
  }
};

TEST(WaterCannon, HeldButtonThrowsAtHalfSecondThenEverySecond) {
  Water s;
  GameManager& gm = s.gm();
  gm.WaterPS->transform().setEulerDegrees(Vec3{0.0f, 90.0f, 0.0f});  // throws along +x
  const double pressed = s.now();
  EXPECT_TRUE(gm.call("WaterButtonDown"));
  EXPECT_TRUE(gm.SuAktif);
  EXPECT_TRUE(gm.SuAudio->isPlaying());
  EXPECT_TRUE(MissionScene::active(gm.WaterPS));
  EXPECT_TRUE(s.spray().isEmitting());
  EXPECT_EQ(s.spray().startSpeed, 8.0f);

  // In 3.2 s the throws at 0.5, 1.5 and 2.5 fit; the next would come at 3.5.
  const auto throws = s.throwsDuring(3.2, pressed);
  ASSERT_EQ(throws.size(), 3u);
  for (size_t i = 0; i < throws.size(); ++i) EXPECT_NEAR(throws[i], 0.5 + i, kTestFrame + 1e-6) << i;
}

TEST(WaterCannon, BallAppearsAboveTheTipWithForceAndLivesThreeSeconds) {
  Water s;
  GameManager& gm = s.gm();
  gm.WaterPS->transform().setEulerDegrees(Vec3{0.0f, 90.0f, 0.0f});
  gm.WaterButtonDown();
  s.ctx.simulate(0.5);
  while (gm.gameObject().childCount() == 0) s.ctx.frames(1);
  const double thrown = s.now();
  GameObject& ball = *gm.gameObject().child(0);
  // The plain reference must not be used once the ball is destroyed. This handle turns false at
  // that point, which is what the waiting loop below relies on.
  const ObjectRef ballRef = ball.ref();
  EXPECT_EQ(ball.tag(), "Su");
  EXPECT_NEAR(glm::distance(ball.transform().position(), Vec3{1.0f, 4.0f, 2.0f}), 0.0f, 1e-5f);
  // The force is read while still pending, in the frame of the throw. With the nozzle turned 90°
  // about y it points along +x.
  const Vec3 force = ball.getComponent<Rigidbody>()->pendingForce();
  EXPECT_NEAR(glm::distance(force, Vec3{1000.0f, 0.0f, 0.0f}), 0.0f, 1e-2f);
  // Between throws the working array holds one empty entry and the index is back at 0.
  EXPECT_EQ(gm.SuToplari.size(), 2u);
  for (const auto& e : gm.SuToplari) EXPECT_FALSE(e);
  // This goes past the half second after the throw, by which time the array has shrunk from two
  // entries to one.
  s.ctx.simulate(0.55);
  EXPECT_EQ(gm.SuToplari.size(), 1u);
  EXPECT_EQ(gm.waterBallIndex(), 0);
  // Released well before the next throw is due, one second after the first.
  gm.WaterButtonUp();
  while (ballRef) s.ctx.frames(1);
  EXPECT_NEAR(s.now() - thrown, 3.0, kTestFrame + 1e-6);
}

TEST(WaterCannon, QuickPressThrowsOneBallAndSprayRunsDownInPointEightSeconds) {
  Water s;
  GameManager& gm = s.gm();
  gm.WaterButtonDown();
  // The button is let go long before the throw at 0.5 s, but that one ball still has to come.
  s.ctx.simulate(0.1);
  const double released = s.now();
  gm.WaterButtonUp();
  EXPECT_FALSE(gm.SuAudio->isPlaying());
  EXPECT_TRUE(gm.rutin);
  std::vector<std::pair<double, float>> speeds;  // changes of the start speed
  float last = s.spray().startSpeed;
  int throws = 0;
  while (s.now() - released < 2.0) {
    const size_t children = gm.gameObject().childCount();
    s.ctx.frames(1);
    throws += static_cast<int>(gm.gameObject().childCount() - children);
    // The assignment inside the call stores the new speed as the one to compare with next, so each
    // change is recorded once.
    if (s.spray().startSpeed != last) speeds.emplace_back(s.now() - released, last = s.spray().startSpeed);
  }
  EXPECT_EQ(throws, 1);
  ASSERT_EQ(speeds.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    // The speed falls by one every 0.1 s: entry 0 is 7 at 0.1 s, and entry 7 is 0 at 0.8 s.
    EXPECT_EQ(speeds[i].second, 7.0f - i);
    EXPECT_NEAR(speeds[i].first, 0.1 * (i + 1), 2 * kTestFrame) << i;
  }
  EXPECT_FALSE(s.spray().isEmitting());
  EXPECT_FALSE(gm.rutin);
  EXPECT_TRUE(MissionScene::active(gm.WaterPS));  // stays active until the finish
}

TEST(WaterCannon, PressDuringSlowDownRestoresSpeedAndStartsNoSecondSlowDown) {
  Water s;
  GameManager& gm = s.gm();
  gm.WaterButtonDown();
  s.ctx.frames(1);
  gm.WaterButtonUp();
  // Long enough for about three of the 0.1 s steps, so the slow-down is well under way but not
  // finished.
  s.ctx.simulate(0.35);
  EXPECT_LT(s.spray().startSpeed, 8.0f);
  gm.WaterButtonDown();
  // Slightly longer than one 0.1 s step, so the running slow-down gets a turn in which to see the
  // press, restore the speed and end.
  s.ctx.simulate(0.12);
  EXPECT_EQ(s.spray().startSpeed, 8.0f);
  EXPECT_FALSE(gm.rutin);
  EXPECT_TRUE(s.spray().isEmitting());
  // Two releases in a row: the second finds the slow-down running and starts none.
  gm.WaterButtonUp();
  // Counted after the first release, so the slow-down it started is already included and a second
  // one would raise the number.
  const size_t sequences = s.engine().runningCoroutineCount();
  gm.WaterButtonUp();
  EXPECT_EQ(s.engine().runningCoroutineCount(), sequences);
  // Still full speed, because the first reduction comes only 0.1 s after the release.
  EXPECT_EQ(s.spray().startSpeed, 8.0f);
}

TEST(WaterCannon, QuickRepeatedPressesKeepSeveralThrowers) {
  Water s;
  GameManager& gm = s.gm();
  const double start = s.now();
  gm.WaterButtonDown();
  s.ctx.simulate(0.2);
  gm.WaterButtonUp();
  // The gap ends at 0.3 s, before the first thrower's throw at 0.5. That thrower finds the button
  // held again and carries on beside the second, where a single quick press would have given just
  // one ball.
  s.ctx.simulate(0.1);
  gm.WaterButtonDown();  // held from 0.3 s on
  const auto throws = s.throwsDuring(1.9, start);
  // First press: 0.5, 1.5; second press: 0.8, 1.8.
  ASSERT_EQ(throws.size(), 4u);
  const std::vector<double> expected = {0.5, 0.8, 1.5, 1.8};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(throws[i], expected[i], 2 * kTestFrame) << i;
}

TEST(WaterCannon, NothingIsThrownWhilePaused) {
  Water s;
  s.gm().WaterButtonDown();
  s.gm().ZamanDur(0);
  // Two seconds would be enough for throws at 0.5 and 1.5 if time were running.
  s.ctx.simulate(2.0);
  EXPECT_EQ(s.gm().gameObject().childCount(), 0u);
}

TEST(NozzleButtons, OnlyOneMeansPressed) {
  Water s;
  GameManager& gm = s.gm();
  const std::vector<std::pair<std::string, bool GameManager::*>> buttons = {
      {"VerticalUpButton", &GameManager::VerticalUpOnay},
      {"VerticalDownButton", &GameManager::VerticalDownOnay},
      {"HroizantalRighButton", &GameManager::HroizantalRightOnay},
      {"HroizantalLeftButton", &GameManager::HroizantalLeftOnay}};
  for (const auto& [op, flag] : buttons) {
    // The 1 between the other values sets the flag again, so 2 and 0 are each seen to clear it
    // rather than find it already clear.
    for (const auto& [arg, pressed] : std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {1, true}, {0, false}, {-1, false}}) {
      EXPECT_TRUE(gm.call(op, Value{arg}));
      EXPECT_EQ(gm.*flag, pressed) << op << " " << arg;
    }
  }
}

struct NozzleCamera : Water {
  // Water has already started the scene with the default mission. GorevAc is therefore called
  // again after the store changes, to put the camera on mission 3's anchor.
  NozzleCamera() {
    store().setInt(keys::kSeciliGorev, 3);
    gm().GorevAc();
    gm().FpsKameraKonum->setActive(true);
  }
  Transform& cam() { return gm().FpsKameraKonum->transform(); }
  // The distance covered in one frame at 2 units a second and 60 frames a second, about 0.033. The
  // height tests allow this much overshoot.
  static constexpr float kStep = 2.0f / 60.0f;
};

TEST(NozzleCameraMoves, UpStopsAtMostOneStepAboveTheCeiling) {
  NozzleCamera s;
  s.gm().VerticalUpButton(1);
  // 600 steps of 1/30 make 20 units, more than twice the 9 up to the ceiling, so the camera is
  // sure to have been stopped.
  s.ctx.frames(600);
  const float ceiling = MissionScene::anchorPosition(3).y + 9.0f;
  EXPECT_GE(s.cam().position().y, ceiling);
  EXPECT_LE(s.cam().position().y, ceiling + NozzleCamera::kStep + 1e-4f);
}

TEST(NozzleCameraMoves, DownStopsAtHeightTwoOrOneStepBelow) {
  NozzleCamera s;
  s.gm().VerticalDownButton(1);
  s.ctx.frames(800);
  EXPECT_LE(s.cam().position().y, 2.0f);
  EXPECT_GE(s.cam().position().y, 2.0f - NozzleCamera::kStep - 1e-4f);
}

TEST(NozzleCameraMoves, SideMovesStayWithinTenOfTheAnchor) {
  const Vec3 a = MissionScene::anchorPosition(3);
  // The anchor is turned 90° about y, so the camera's right axis is world -z.
  for (const auto& [op, z] : std::vector<std::pair<std::string, float>>{{"HroizantalRighButton", a.z - 10.0f},
                                                                        {"HroizantalLeftButton", a.z + 10.0f}}) {
    NozzleCamera s;
    s.gm().call(op, Value{1});
    s.ctx.frames(600);
    // Sideways the limit is met exactly, without the one-step overshoot allowed for height.
    EXPECT_NEAR(s.cam().position().z, z, 1e-4f) << op;
    EXPECT_NEAR(s.cam().position().x, a.x, 1e-3f) << op;
    EXPECT_NEAR(s.cam().position().y, a.y, 1e-4f) << op;
  }
}

TEST(NozzleCameraMoves, CameraStandsStillWhilePaused) {
  NozzleCamera s;
  const Vec3 before = s.cam().position();
  s.gm().ZamanDur(0);
  s.gm().VerticalUpButton(1);
  s.gm().HroizantalLeftButton(1);
  s.ctx.frames(30);
  EXPECT_EQ(s.cam().position(), before);
}

TEST(VehicleAnchor, FollowsTheSelectedVehicleEveryFrame) {
  Water s;
  GameManager& gm = s.gm();
  // Changed after the start and without activating anything again, so the anchor can follow only
  // by reading the selection in the frame step.
  s.store().setInt(keys::kSeciliArac, 2);
  gm.Araclar[2]->transform().setPosition(Vec3{7.0f, 1.0f, -4.0f});
  s.ctx.frames(1);
  const Transform& anchor = gm.AracKonum->transform();
  EXPECT_NEAR(glm::distance(anchor.position(), Vec3{7.0f, 1.0f, -4.0f}), 0.0f, 1e-5f);
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // ignored.
  EXPECT_NEAR(std::abs(glm::dot(anchor.rotation(), gm.Araclar[2]->transform().rotation())), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace fc

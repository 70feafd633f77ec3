// The siren switch, the beacon blink and the horn.
#include <gtest/gtest.h>

#include <vector>

#include "mission/mission_scene.h"
#include "progress/keys.h"

namespace fc {
namespace {

using testing::MissionScene;

using testing::kTestFrame;

struct Siren : MissionScene {
  // The vehicle has to be stored before start(), because the scene start reads the selection.
  explicit Siren(int vehicle = 0) {
    store().setInt(keys::kSeciliArac, vehicle);
    start();
  }
  // Times (since `since`) at which the pair's state changed, with the new state.
  struct Change {
    double t;
    bool a, b;
  };
  // Steps one frame at a time and compares the lights 2v and 2v + 1 of vehicle v with their last
  // state. The state at the beginning is not reported, and two lights changing in the same frame
  // give one entry.
  std::vector<Change> run(double seconds, double since, int v) {
    std::vector<Change> out;
    const auto& l = gm().isiklar;
    bool a = active(l[2 * v]), b = active(l[2 * v + 1]);
    const double end = engine().time().time + seconds;
    while (engine().time().time < end) {
      ctx.frames(1);
      const bool na = active(l[2 * v]), nb = active(l[2 * v + 1]);
      // The assignments inside the braces also move a and b on to the new state, ready for the
      // next frame's comparison.
      if (na != a || nb != b) out.push_back({engine().time().time - since, a = na, b = nb});
    }
    return out;
  }
};

TEST(SirenBlink, VehicleTwoPairAlternatesWithTheGivenTimes) {
  Siren s(2);
  GameManager& gm = s.gm();
  // Taken before the switch is thrown, so that all change times count from the moment the siren
  // goes on.
  const double on = s.engine().time().time;
  gm.sirenToggle->setIsOn(true);  // the toggle's change binding switches the siren
  EXPECT_TRUE(gm.SirenAcikmi);
  EXPECT_TRUE(gm.SesKaynagi->isPlaying());
  EXPECT_TRUE(gm.SesKaynagi->loop);
  EXPECT_EQ(gm.SesKaynagi->clip, s.sirenClip);

  const auto changes = s.run(2.3, on, 2);
  // A at 0.1; B at 0.6; A at 1.1; B at 1.7; A at 2.2.
  const std::vector<Siren::Change> expected = {
      {0.1, true, false}, {0.6, false, true}, {1.1, true, false}, {1.7, false, true}, {2.2, true, false}};
  ASSERT_EQ(changes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // A change is noticed only at the end of a frame, hence the tolerance of two frames.
    EXPECT_NEAR(changes[i].t, expected[i].t, 2 * kTestFrame) << i;
    EXPECT_EQ(changes[i].a, expected[i].a) << i;
    EXPECT_EQ(changes[i].b, expected[i].b) << i;
  }
  // Vehicle 2 owns lights 4 and 5; the other vehicles' pairs must stay dark.
  for (int i : {0, 1, 2, 3, 6, 7}) EXPECT_FALSE(MissionScene::active(gm.isiklar[i])) << i;
}

TEST(SirenBlink, SwitchedOffTheCycleFinishesThenBothGoDark) {
  Siren s;
  GameManager& gm = s.gm();
  const double on = s.engine().time().time;
  gm.sirenToggle->setIsOn(true);
  // At 0.2 s light A is already lit, since it came on at 0.1, so the switch-off lands in the
  // middle of a cycle.
  s.ctx.simulate(0.2);
  gm.sirenToggle->setIsOn(false);
  EXPECT_FALSE(gm.SirenAcikmi);
  EXPECT_FALSE(gm.SesKaynagi->isPlaying());
  EXPECT_FALSE(gm.SesKaynagi->loop);
  // The run begins at 0.2 s, but its times still count from the switch-on, which makes them
  // comparable with the full blink pattern.
  const auto changes = s.run(2.0, on, 0);
  ASSERT_EQ(changes.size(), 2u);  // B at 0.6, then both dark at 1.1
  EXPECT_NEAR(changes[0].t, 0.6, 2 * kTestFrame);
  EXPECT_TRUE(changes[0].b);
  EXPECT_NEAR(changes[1].t, 1.1, 2 * kTestFrame);
  EXPECT_FALSE(changes[1].a);
  EXPECT_FALSE(changes[1].b);
}

TEST(SirenBlink, BadVehicleIndexTouchesNoLight) {
  Siren s;
  s.store().setInt(keys::kSeciliArac, 4);  // the pair would be isiklar[8], [9]
  s.gm().sirenToggle->setIsOn(true);
  // Longer than the 1.1 s after which the blink pattern repeats, and still only one error may be
  // logged.
  s.ctx.simulate(1.5);
  EXPECT_TRUE(MissionScene::activeIndices(s.gm().isiklar).empty());
  EXPECT_EQ(s.log().count("SeciliArac = 4 lies outside its array; skipped", Log::Level::Error), 1u);
}

// The clips are named by pointers to members because the table is built before the scenes that own
// them exist.
struct HornCase {
  bool sirenOn;
  AudioClipRef MissionScene::*whileHeld;
  bool playingAfter;
  AudioClipRef MissionScene::*afterRelease;  // nullptr: no clip
};

TEST(Horn, ClipDependsOnTheSiren) {
  const std::vector<HornCase> cases = {
      {true, &MissionScene::sirenHornClip, true, &MissionScene::sirenClip},
      {false, &MissionScene::hornClip, false, nullptr},
  };
  for (const auto& c : cases) {
    Siren s;
    GameManager& gm = s.gm();
    gm.sirenToggle->setIsOn(c.sirenOn);
    EXPECT_TRUE(gm.call("KornaButtonDown"));
    EXPECT_EQ(gm.SesKaynagi->clip, s.*c.whileHeld);
    EXPECT_TRUE(gm.SesKaynagi->loop);
    EXPECT_TRUE(gm.SesKaynagi->isPlaying());
    // Counted while the horn sounds, so a restart of the siren loop can be told from a clip that
    // merely went on playing.
    const int plays = gm.SesKaynagi->playCount();
    EXPECT_TRUE(gm.call("KornaButtonUp"));
    EXPECT_EQ(gm.SesKaynagi->isPlaying(), c.playingAfter);
    EXPECT_EQ(gm.SesKaynagi->loop, c.playingAfter);
    if (c.afterRelease) {
      EXPECT_EQ(gm.SesKaynagi->clip, s.*c.afterRelease);
      EXPECT_EQ(gm.SesKaynagi->playCount(), plays + 1);  // the siren loop starts again
    } else {
      // With the siren off there is nothing to return to, so the release clears the clip as well.
      EXPECT_EQ(gm.SesKaynagi->clip, nullptr);
    }
  }
}

}  // namespace
}  // namespace fc

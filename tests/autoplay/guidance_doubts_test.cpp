// The contradictions a player would notice between the arrow, its texts,
// the map and the picture, each on a look made up by hand: it is noticed
// where it is there, and not where the guidance and the picture agree.
#include "app/autoplay/guidance_doubts.h"

#include <gtest/gtest.h>

#include <memory>

namespace fc::autoplay {
namespace {

constexpr float kPi = 3.14159265f;

// Driving north (+z) with the camera behind, looking the same way.
std::unique_ptr<Sight> driving(nav::CueState state, const char* instruction) {
  auto s = std::make_unique<Sight>();
  s->cueShown = true;
  s->cue.state = state;
  s->cue.instruction.format("%s", instruction);
  s->camera.rotation = Quat{1.0f, 0.0f, 0.0f, 0.0f};
  s->mapShown = true;
  SeenThing& self = s->things[s->thingCount++];
  self.kind = SeenKind::Vehicle;
  self.position = Vec3{0.0f};
  self.forward = Vec3{0.0f, 0.0f, 1.0f};
  return s;
}

void seeBay(Sight& s, Vec3 at, Vec3 along) {
  SeenThing& bay = s.things[s.thingCount++];
  bay.kind = SeenKind::Bay;
  bay.position = at;
  bay.forward = along;
  bay.spot.pixel = s.window * 0.5f;  // in the middle of the picture unless a case says otherwise
}

struct TurnCase {
  const char* what;
  const char* instruction;
  std::vector<Vec2> route;  // the map's frame: x right, y ahead
  bool doubted;
};

TEST(GuidanceDoubts, AnAnnouncedTurnTheMapTurnsTheOtherWay) {
  const TurnCase cases[] = {
      {"the map turns left there too", "Turn left in 40 m", {{0, 0}, {0, 40}, {-60, 40}}, false},
      {"the map turns right there", "Turn left in 40 m", {{0, 0}, {0, 40}, {60, 40}}, true},
      {"the right turn is far beyond the one announced", "Turn left in 40 m", {{0, 0}, {0, 95}, {60, 95}}, false},
      {"a bend too gentle to be the turn", "Turn right in 40 m", {{0, 0}, {0, 40}, {-8, 100}}, false},
  };
  for (const TurnCase& c : cases) {
    auto s = driving(nav::CueState::Turn, c.instruction);
    s->map.route = c.route;
    const Doubts d = guidanceDoubts(*s);
    EXPECT_EQ(d[Doubt::TurnSide], c.doubted) << c.what;
    if (c.doubted) {
      EXPECT_EQ(describe(Doubt::TurnSide, *s, d), "the arrow says \"Turn left in 40 m\" but the map's route turns right");
    }
  }
}

TEST(GuidanceDoubts, ABaySaidToBeOnTheOneSideAndSeenOnTheOther) {
  struct Case {
    const char* what;
    const char* instruction;
    Vec3 bay, along;
    bool doubted;
  };
  const Case cases[] = {
      {"seen on the right, as said", "Bay on the right", {11, 0, 30}, {0, 0, 1}, false},
      {"seen on the left, said right", "Bay on the right", {-11, 0, 30}, {0, 0, 1}, true},
      {"seen on the left, as said", "Bay on the left", {-11, 0, 30}, {0, 0, -1}, false},
      // Swerving into the bay, the engine no longer runs along the road.
      {"turned in towards it", "Bay on the right", {-11, 0, 30}, {0.7f, 0, 0.7f}, false},
      {"already beside it", "Bay on the right", {-11, 0, 1}, {0, 0, 1}, false},
      {"said to be ahead", "Bay ahead", {-11, 0, 30}, {0, 0, 1}, false},
  };
  for (const Case& c : cases) {
    auto s = driving(nav::CueState::NearDestination, c.instruction);
    seeBay(*s, c.bay, c.along);
    EXPECT_EQ(guidanceDoubts(*s)[Doubt::BaySide], c.doubted) << c.what;
  }
}

TEST(GuidanceDoubts, ABaySaidToBeOnTheOneSideAndShownOnTheOtherSideOfThePicture) {
  struct Case {
    const char* what;
    const char* instruction;
    float pixelX;  // where the marking shows, of 1280
    bool doubted;
  };
  const Case cases[] = {
      {"shown on the right, said right", "Bay on the right", 900, false},
      {"shown on the left, said right", "Bay on the right", 400, true},
      {"shown near the middle", "Bay on the right", 600, false},
      {"shown on the left, said left", "Bay on the left", 300, false},
  };
  for (const Case& c : cases) {
    auto s = driving(nav::CueState::NearDestination, c.instruction);
    // Turned in across the road: only the picture tells the side.
    seeBay(*s, {0, 0, 15}, {1, 0, 0});
    s->things[s->thingCount - 1].spot.pixel = Vec2{c.pixelX, 300};
    EXPECT_EQ(guidanceDoubts(*s)[Doubt::BaySide], c.doubted) << c.what;
  }
}

TEST(GuidanceDoubts, AnArrowThatPointsAwayFromTheMapsRoute) {
  struct Case {
    const char* what;
    float arrowRadians;
    float cameraYawDegrees;  // the chase camera lagging the engine's heading
    bool doubted;
  };
  const Case cases[] = {
      {"up the road", 0.0f, 0.0f, false},
      {"a little to the side", 0.3f, 0.0f, false},
      {"across the road", kPi / 2, 0.0f, true},
      // The camera still looks 40 degrees right of the engine: an arrow 40
      // degrees left on screen is straight ahead for the engine.
      {"turned by a lagging camera", -40.0f * kPi / 180.0f, 40.0f, false},
  };
  for (const Case& c : cases) {
    auto s = driving(nav::CueState::FollowRoad, "");
    s->cue.arrowRadians = c.arrowRadians;
    s->camera.rotation = eulerDegrees(0.0f, c.cameraYawDegrees, 0.0f);
    s->map.route = {{0, 0}, {0, 60}};
    const Doubts d = guidanceDoubts(*s);
    EXPECT_EQ(d[Doubt::ArrowOffRoute], c.doubted) << c.what << " " << d.degreesApart;
  }
}

TEST(GuidanceDoubts, TurnNowWithTheTurnMade) {
  auto s = driving(nav::CueState::Turn, "Turn right now");
  s->cue.bendRadians = 0.9f;  // still to come round
  EXPECT_FALSE(guidanceDoubts(*s)[Doubt::TurnLingers]);
  s->cue.bendRadians = 0.05f;  // lined up with the way out
  EXPECT_TRUE(guidanceDoubts(*s)[Doubt::TurnLingers]);
  // Without the guidance on screen nothing is doubted.
  s->cueShown = false;
  EXPECT_EQ(guidanceDoubts(*s).held, (std::array<bool, kDoubtKinds>{}));
}

}  // namespace
}  // namespace fc::autoplay

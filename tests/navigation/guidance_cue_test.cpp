// The guidance cue: the arrow's direction relative to the driver's view, the
// turn announced ahead of a junction, the last stretch aimed at the bay, and
// the texts exactly as the window shows them.
#include "sdk/navigation/guidance_cue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "navigation/guidance_fixture.h"
#include "sdk/navigation/route_track.h"

namespace fc::testing {
namespace {

using nav::CueState;
using nav::guidanceCue;

constexpr float kPi = 3.14159265f;
constexpr float kDeg = kPi / 180.0f;

Vec2 headingVector(float degrees) { return {std::sin(degrees * kDeg), std::cos(degrees * kDeg)}; }

// A route seen in the middle of a long straight: the vehicle at the origin on
// it, the bay 100 m off as the crow flies and further along the roads, no
// turn ahead.
RouteView straightRoute(float routeHeadingDegrees) {
  RouteView v;
  v.planned = true;
  v.position = Vec3{0.0f};
  v.onRoute = Vec3{0.0f};
  const Vec2 d = headingVector(routeHeadingDegrees);
  v.direction = Vec3{d.x, 0.0f, d.y};
  v.destination = Vec3{d.x * 100.0f, 0.0f, d.y * 100.0f};
  v.remainingDistance = 500.0f;
  return v;
}

struct ArrowCase {
  const char* what;
  float viewDegrees;   // the way the driver looks
  float routeDegrees;  // the way the route runs
  float want;          // degrees on screen, clockwise
};
void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.what; }
class ArrowOnScreen : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowOnScreen, PointsFromTheViewToTheRoutesWay) {
  const ArrowCase& c = GetParam();
  const nav::GuidanceCue cue = guidanceCue(straightRoute(c.routeDegrees), headingVector(c.viewDegrees) * 3.0f);
  EXPECT_NEAR(cue.arrowRadians, c.want * kDeg, 1e-3f);
  EXPECT_EQ(cue.bendRadians, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArrowOnScreen,
    ::testing::Values(ArrowCase{"straight ahead", 0, 0, 0}, ArrowCase{"to the right", 0, 90, 90},
                      ArrowCase{"to the left", 0, -90, -90}, ArrowCase{"ahead after turning right", 90, 90, 0},
                      ArrowCase{"left after turning right", 90, 0, -90},
                      ArrowCase{"across the wrap of headings", 170, -170, 20},
                      ArrowCase{"a little right", -10, 15, 25}));

TEST(GuidanceCue, NoRouteShowsNothing) {
  const nav::GuidanceCue cue = guidanceCue(RouteView{}, {0.0f, 1.0f});
  EXPECT_EQ(cue.state, CueState::None);
  EXPECT_TRUE(cue.distanceText.empty());
  EXPECT_TRUE(cue.instruction.empty());
}

TEST(GuidanceCue, TheRouteRunningBehindTheDriverSaysTurnAround) {
  const nav::GuidanceCue cue = guidanceCue(straightRoute(180.0f), {0.0f, 1.0f});
  EXPECT_EQ(cue.state, CueState::TurnAround);
  EXPECT_EQ(cue.instruction, "Turn around");
  EXPECT_NEAR(std::abs(cue.arrowRadians), kPi, 1e-3f);
  // Up to 110 degrees off is still a way to go.
  EXPECT_EQ(guidanceCue(straightRoute(109.0f), {0.0f, 1.0f}).state, CueState::FollowRoad);
  EXPECT_EQ(guidanceCue(straightRoute(-111.0f), {0.0f, 1.0f}).state, CueState::TurnAround);
}

struct PullCase {
  float offRoute;  // metres to the left of the route (which runs north)
  float want;      // degrees on screen for a driver looking north
};
class OffTheRoute : public ::testing::TestWithParam<PullCase> {};

TEST_P(OffTheRoute, TheArrowTurnsTowardsTheRoute) {
  RouteView v = straightRoute(0.0f);
  v.position = Vec3{-GetParam().offRoute, 0.0f, 0.0f};
  v.offRoute = GetParam().offRoute;
  // A turn just ahead is not what a driver this far off needs to hear.
  v.nextTurn.degrees = v.nextTurn.remainingDegrees = 90.0f;
  v.nextTurn.distance = 30.0f;
  const nav::GuidanceCue cue = guidanceCue(v, {0.0f, 1.0f});
  EXPECT_NEAR(cue.arrowRadians, GetParam().want * kDeg, 0.05f);
  if (GetParam().offRoute > 12.0f) {
    EXPECT_EQ(cue.state, CueState::BackToRoute);
    EXPECT_EQ(cue.instruction, "Back to the route");
    EXPECT_EQ(cue.bendRadians, 0.0f);
  } else {
    EXPECT_EQ(cue.state, CueState::Turn);
    EXPECT_EQ(cue.instruction, "Turn right in 30 m");
  }
}

// On the road (within half its width) the arrow runs with it; from 6 m off it
// turns towards the route, straight at it from 20 m.
INSTANTIATE_TEST_SUITE_P(Offsets, OffTheRoute,
                         ::testing::Values(PullCase{3.0f, 0.0f}, PullCase{6.0f, 0.0f}, PullCase{12.0f, 35.0f},
                                           PullCase{13.0f, 45.0f}, PullCase{20.0f, 90.0f},
                                           PullCase{29.0f, 90.0f}));

struct TextCase {
  const char* what;
  float turnDegrees;
  float turnDistance;
  float remaining;
  const char* distanceText;
  const char* instruction;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.what; }
class CueTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(CueTexts, ReadExactlyAsShown) {
  const TextCase& c = GetParam();
  RouteView v = straightRoute(0.0f);
  v.remainingDistance = c.remaining;
  v.nextTurn.degrees = c.turnDegrees;
  v.nextTurn.remainingDegrees = c.turnDegrees;
  v.nextTurn.distance = c.turnDistance;
  const nav::GuidanceCue cue = guidanceCue(v, {0.0f, 1.0f});
  EXPECT_EQ(cue.distanceText.view(), c.distanceText);
  EXPECT_EQ(cue.instruction.view(), c.instruction);
  EXPECT_EQ(cue.state, *c.instruction ? CueState::Turn : CueState::FollowRoad);
  EXPECT_NEAR(cue.bendRadians, *c.instruction ? c.turnDegrees * kDeg : 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CueTexts,
    ::testing::Values(TextCase{"a turn too far off to announce", -90, 81, 350.4f, "350 m", ""},
                      TextCase{"announced", -90, 80, 350.6f, "351 m", "Turn left in 80 m"},
                      TextCase{"in steps of five metres", 90, 47.4f, 300, "300 m", "Turn right in 45 m"},
                      TextCase{"rounded up to the next step", 90, 47.6f, 300, "300 m", "Turn right in 50 m"},
                      TextCase{"ten metres off", 90, 10.0f, 300, "300 m", "Turn right in 10 m"},
                      TextCase{"closer than ten", 90, 9.9f, 300, "300 m", "Turn right now"},
                      TextCase{"a gentle turn", 40, 30, 300, "300 m", "Bear right in 30 m"},
                      TextCase{"a sharp one", -135, 30, 300, "300 m", "Sharp left in 30 m"},
                      TextCase{"over a kilometre", 0, 0, 1234.4f, "1234 m", ""}));

// ---- driven along a route on the small grid ------------------------------------

// What the cue says at each step of driving from the corner to bay 1: east
// along z = 0, left at (200, 0), north to (200, 50), right into the bay at
// (211, 50). The driver looks the way the vehicle goes.
struct Seen {
  Vec3 at;
  Vec2 looking;
  nav::GuidanceCue cue;
};

std::vector<Seen> driveToBayOne(float step) {
  GuidanceHarness h(smallGrid(), smallGridBays(), {0.0f, 0.0f, 0.0f});
  h.guidance.setDestination(1);
  std::vector<Seen> seen;
  const std::vector<Vec3> path{{0, 0, 0}, {200, 0, 0}, {200, 0, 50}, {211, 0, 50}};
  for (size_t i = 1; i < path.size(); ++i) {
    const Vec3 a = path[i - 1], b = path[i];
    const Vec2 looking = nav::groundPoint(b - a);
    const int steps = static_cast<int>(glm::distance(a, b) / step);
    for (int s = 1; s <= steps; ++s) {
      const Vec3 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps));
      h.driveTo(p);
      seen.push_back({p, looking, guidanceCue(h.guidance.route(), looking)});
    }
  }
  return seen;
}

const Seen& seenAt(const std::vector<Seen>& seen, Vec3 at) {
  for (const Seen& s : seen)
    if (glm::distance(s.at, at) < 0.01f) return s;
  ADD_FAILURE() << "never at " << at.x << "," << at.z;
  return seen.front();
}

TEST(GuidanceCueDriving, TheDistanceCountsDownSmoothlyAllTheWayToTheBay) {
  const std::vector<Seen> seen = driveToBayOne(0.5f);
  float last = 261.0f;
  long lastShown = 261;
  for (const Seen& s : seen) {
    EXPECT_LE(s.cue.distance, last + 0.01f) << s.at.x << "," << s.at.z;
    EXPECT_GE(s.cue.distance, last - 1.0f) << s.at.x << "," << s.at.z;
    const long shown = std::stol(std::string(s.cue.distanceText.view()));
    EXPECT_LE(shown, lastShown);
    last = s.cue.distance;
    lastShown = shown;
  }
  EXPECT_LT(last, 0.01f);
}

TEST(GuidanceCueDriving, TheTurnIsAnnouncedAheadOfTheJunctionOnItsSide) {
  const std::vector<Seen> seen = driveToBayOne(0.5f);
  struct Expect {
    Vec3 at;
    CueState state;
    const char* instruction;
  };
  const Expect expected[] = {
      {{100, 0, 0}, CueState::FollowRoad, ""},  // straight over the crossing, the turn 100 m off
      {{120, 0, 0}, CueState::Turn, "Turn left in 80 m"},
      {{153, 0, 0}, CueState::Turn, "Turn left in 45 m"},
      {{189, 0, 0}, CueState::Turn, "Turn left in 10 m"},
      {{192, 0, 0}, CueState::Turn, "Turn left now"},
      {{200, 0, 0}, CueState::Turn, "Turn left now"},  // at the centre, still looking east
      // Round the corner and looking up the new road: the turn is made.
      {{200, 0, 5}, CueState::FollowRoad, ""},
  };
  for (const Expect& e : expected) {
    const Seen& s = seenAt(seen, e.at);
    EXPECT_EQ(s.cue.state, e.state) << e.at.x << "," << e.at.z;
    EXPECT_EQ(s.cue.instruction.view(), e.instruction) << e.at.x << "," << e.at.z;
  }
  // Ahead of the junction the arrow runs up the road, its head bent left.
  const Seen& before = seenAt(seen, {150, 0, 0});
  EXPECT_NEAR(before.cue.arrowRadians, 0.0f, 1e-4f);
  EXPECT_NEAR(before.cue.bendRadians, -kPi / 2, 1e-4f);
}

// At the junction the arrow stands up the driver's view and its head points
// the way out of the junction (north), however far round the driver is.
struct TurningCase {
  Vec3 at;
  float lookingDegrees;
  float bendDegrees;
};
class TurningNow : public ::testing::TestWithParam<TurningCase> {};

TEST_P(TurningNow, TheHeadPointsTheWayOut) {
  const TurningCase& c = GetParam();
  GuidanceHarness h(smallGrid(), smallGridBays(), {0.0f, 0.0f, 0.0f});
  h.guidance.setDestination(1);
  for (float x = 10.0f; x < 190.0f; x += 10.0f) h.driveTo({x, 0.0f, 0.0f});
  h.driveTo(c.at);
  const nav::GuidanceCue cue = guidanceCue(h.guidance.route(), headingVector(c.lookingDegrees));
  EXPECT_EQ(cue.state, CueState::Turn);
  EXPECT_EQ(cue.instruction, "Turn left now");
  EXPECT_EQ(cue.arrowRadians, 0.0f);
  EXPECT_NEAR(cue.bendRadians, c.bendDegrees * kDeg, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(SmallGrid, TurningNow,
                         ::testing::Values(TurningCase{{192, 0, 0}, 90, -90},   // still looking east
                                           TurningCase{{197, 0, 2}, 45, -45},   // half way round
                                           TurningCase{{199, 0, 5}, 20, -20},   // nearly round
                                           TurningCase{{199, 0, 6}, -20, 20},   // turned too far
                                           // Before the centre, already looking up the new road.
                                           TurningCase{{193, 0, 1}, 5, -5},
                                           // Cutting the corner early, heading north-east.
                                           TurningCase{{194, 0, 4}, 30, -30}));

// Past the junction's centre and looking within 15 degrees of the way out,
// the turn is made: the cue goes on to what follows it, here the road up to
// the bay, rather than asking for a second turn.
TEST(GuidanceCue, ATurnMadeIsNoLongerAnnounced) {
  struct Case {
    Vec3 at;
    float lookingDegrees;
    CueState state;
    const char* instruction;
  };
  const Case cases[] = {
      {{199, 0, 5}, 10, CueState::FollowRoad, ""},
      {{199, 0, 5}, -14, CueState::FollowRoad, ""},
      {{199, 0, 5}, 16, CueState::Turn, "Turn left now"},
      {{200, 0, 11}, 0, CueState::FollowRoad, ""},
      {{200, 0, 11}, 30, CueState::Turn, "Turn left now"},  // still rounded off, and not lined up
  };
  for (const Case& c : cases) {
    GuidanceHarness h(smallGrid(), smallGridBays(), {0.0f, 0.0f, 0.0f});
    h.guidance.setDestination(1);
    for (float x = 10.0f; x < 190.0f; x += 10.0f) h.driveTo({x, 0.0f, 0.0f});
    h.driveTo({195.0f, 0.0f, 0.0f});
    h.driveTo(c.at);
    const nav::GuidanceCue cue = guidanceCue(h.guidance.route(), headingVector(c.lookingDegrees));
    EXPECT_EQ(cue.state, c.state) << c.at.z << " looking " << c.lookingDegrees;
    EXPECT_EQ(cue.instruction.view(), c.instruction) << c.at.z << " looking " << c.lookingDegrees;
  }
}

TEST(GuidanceCueDriving, OverTheLastFortyMetresTheArrowAimsAtTheBay) {
  const std::vector<Seen> seen = driveToBayOne(0.5f);
  const Vec2 bay{211.0f, 50.0f};
  int near = 0;
  for (const Seen& s : seen) {
    const float along = glm::distance(nav::groundPoint(s.at), bay);
    if (s.cue.state != CueState::NearDestination) continue;
    ++near;
    // Aimed at the bay from the vehicle, in the driver's view.
    const float want = nav::headingDifference(nav::headingOf(s.looking), nav::headingOf(bay - nav::groundPoint(s.at)));
    EXPECT_NEAR(s.cue.arrowRadians, want, 1e-4f) << s.at.x << "," << s.at.z;
    EXPECT_EQ(s.cue.bendRadians, 0.0f);
    EXPECT_LE(s.cue.distance, 40.0f + 0.01f);
    EXPECT_GE(s.cue.distance, along - 0.01f);
    // On the road the bay is on the side the route turns off; in the
    // forecourt, driving straight at it, it is ahead.
    EXPECT_EQ(s.cue.instruction, s.at.x > 200.0f ? "Bay ahead" : "Bay on the right") << s.at.x << "," << s.at.z;
  }
  EXPECT_GT(near, 60);
  // 41 m along the route is not yet the last stretch; 39 m is.
  EXPECT_EQ(seenAt(seen, {200, 0, 20}).cue.state, CueState::FollowRoad);
  EXPECT_EQ(seenAt(seen, {200, 0, 22}).cue.state, CueState::NearDestination);
  // Two metres short the arrow still leads on; within a metre of the bay's
  // centre, where both its sensors see the engine, a stop sign.
  const Seen& short2 = seenAt(seen, {209, 0, 50});
  EXPECT_EQ(short2.cue.state, CueState::NearDestination);
  EXPECT_EQ(short2.cue.distanceText, "2 m");
  const Seen& in = seenAt(seen, {210.5f, 0, 50});
  EXPECT_EQ(in.cue.state, CueState::AtDestination);
  // Driven in across the road, so not lined up with the bay, which runs along it.
  EXPECT_TRUE(in.cue.instruction.view().ends_with("to line up")) << in.cue.instruction.view();
}

// On the last stretch the bay lies on the road's right. A driver who has
// turned in towards it, or left the road for the forecourt, is told where
// the arrow points instead: the bay is then ahead, or on whichever side the
// picture shows it, never "on the right" of a driver already heading past it.
TEST(GuidanceCue, TurnedInTowardsTheBayTheSideFollowsTheArrow) {
  struct Case {
    const char* what;
    Vec3 at;
    float lookingDegrees;
    const char* instruction;
  };
  const Case cases[] = {
      {"along the road", {200, 0, 30}, 0, "Bay on the right"},
      {"a lane over, along the road", {203, 0, 30}, 0, "Bay on the right"},
      {"turning in a little", {200, 0, 30}, 10, "Bay on the right"},
      {"turned in towards it", {200, 0, 30}, 40, "Bay ahead"},
      {"turned in too far", {200, 0, 30}, 75, "Bay on the left"},
      {"on the forecourt, looking up the road", {207, 0, 30}, 0, "Bay ahead"},
      {"turned the other way", {200, 0, 30}, -40, "Bay on the right"},
  };
  for (const Case& c : cases) {
    GuidanceHarness h(smallGrid(), smallGridBays(), {0.0f, 0.0f, 0.0f});
    h.guidance.setDestination(1);
    for (float x = 10.0f; x <= 200.0f; x += 10.0f) h.driveTo({x, 0.0f, 0.0f});
    for (float z = 5.0f; z <= 25.0f; z += 5.0f) h.driveTo({200.0f, 0.0f, z});
    h.driveTo(c.at);
    const nav::GuidanceCue cue = guidanceCue(h.guidance.route(), headingVector(c.lookingDegrees));
    EXPECT_EQ(cue.state, CueState::NearDestination) << c.what;
    EXPECT_EQ(cue.instruction.view(), c.instruction) << c.what;
  }
}

// In the bay, which runs north along its road: lined up either way, or not.
struct LineUpCase {
  float lookingDegrees;
  const char* instruction;
};
class InTheBay : public ::testing::TestWithParam<LineUpCase> {};

TEST_P(InTheBay, TellsToStopOnlyWhenLinedUp) {
  GuidanceHarness h(smallGrid(), smallGridBays(), {0.0f, 0.0f, 0.0f});
  h.guidance.setDestination(1);
  h.driveAlongRoute(2.0f);
  h.driveTo({211.3f, 0.0f, 50.4f});
  EXPECT_EQ(nav::groundPoint(h.guidance.route().roadAtDestination), (Vec2{0.0f, 1.0f}));
  const nav::GuidanceCue cue = guidanceCue(h.guidance.route(), headingVector(GetParam().lookingDegrees));
  EXPECT_EQ(cue.state, CueState::AtDestination);
  EXPECT_EQ(cue.instruction.view(), GetParam().instruction) << GetParam().lookingDegrees;
}

INSTANTIATE_TEST_SUITE_P(Views, InTheBay,
                         ::testing::Values(LineUpCase{0, "Stop in the bay"}, LineUpCase{15, "Stop in the bay"},
                                           LineUpCase{180, "Stop in the bay"}, LineUpCase{-170, "Stop in the bay"},
                                           LineUpCase{30, "Turn left to line up"},
                                           LineUpCase{-60, "Turn right to line up"},
                                           LineUpCase{-135, "Turn left to line up"}));

// In line with the bay (which runs north along its road, centre (211, 50))
// the driver is told how far to move, by the bay's own lines: either end is
// a way in, and a stop is only asked for where the engine counts as parked.
TEST(GuidanceCueDriving, InLineWithTheBayTheDirectionsGoByItsLines) {
  struct Case {
    const char* what;
    Vec3 at;
    float lookingDegrees;
    CueState state;
    const char* instruction;
  };
  const Case cases[] = {
      {"short of it, facing in", {211, 0, 46}, 0, CueState::Parking, "Forward 4 m"},
      {"past it", {211, 0, 53}, 0, CueState::Parking, "Back up 3 m"},
      {"short of the other end, facing in", {211, 0, 54.4f}, 180, CueState::Parking, "Forward 4 m"},
      {"a metre and a half short", {211.8f, 0, 48.5f}, 5, CueState::Parking, "Forward 2 m"},
      {"short of it, turned right", {211, 0, 47}, 35, CueState::Parking, "Turn left to line up"},
      {"short of it, turned left", {211, 0, 47}, -30, CueState::Parking, "Turn right to line up"},
      {"inside, a little off its middle", {212, 0, 50.8f}, -12, CueState::AtDestination, "Stop in the bay"},
      {"inside, facing the other way", {210.2f, 0, 49.3f}, 175, CueState::AtDestination, "Stop in the bay"},
      {"inside but across it", {211, 0, 50.5f}, 60, CueState::AtDestination, "Turn left to line up"},
      {"beside it, not in line", {213.5f, 0, 48}, 0, CueState::NearDestination, "Bay on the left"},
  };
  for (const Case& c : cases) {
    GuidanceHarness h(smallGrid(), smallGridBays(), {0.0f, 0.0f, 0.0f});
    h.guidance.setDestination(1);
    h.driveAlongRoute(2.0f);
    h.driveTo(c.at);
    const nav::GuidanceCue cue = guidanceCue(h.guidance.route(), headingVector(c.lookingDegrees));
    EXPECT_EQ(cue.state, c.state) << c.what;
    EXPECT_EQ(cue.instruction.view(), c.instruction) << c.what;
    // The arrow points at the bay's centre, ahead or behind as it lies.
    const Vec2 toCentre = Vec2{211.0f, 50.0f} - nav::groundPoint(c.at);
    EXPECT_NEAR(cue.arrowRadians,
                nav::headingDifference(nav::headingOf(headingVector(c.lookingDegrees)), nav::headingOf(toCentre)),
                1e-3f)
        << c.what;
  }
}

TEST(GuidanceCueDriving, AtTheBayWithoutARoadStopIsAllThereIsToSay) {
  // Planned from the bay itself: no road, no way the bay runs.
  GuidanceHarness h(smallGrid(), smallGridBays(), smallGridBays()[2]);
  h.guidance.setDestination(2);
  const nav::GuidanceCue cue = guidanceCue(h.guidance.route(), {1.0f, 1.0f});
  EXPECT_EQ(cue.state, CueState::AtDestination);
  EXPECT_EQ(cue.instruction, "Stop in the bay");
}

TEST(GuidanceCueDriving, ACutCornerIsNeverPointedBackTo) {
  // Diagonally across the bay's forecourt from the road, missing the road
  // point beside the bay by far more than its reach.
  GuidanceHarness h(smallGrid(), smallGridBays(), {0.0f, 0.0f, 0.0f});
  h.guidance.setDestination(1);
  for (float x = 5.0f; x <= 200.0f; x += 5.0f) h.driveTo({x, 0.0f, 0.0f});
  for (float z = 5.0f; z <= 30.0f; z += 5.0f) h.driveTo({200.0f, 0.0f, z});
  const Vec2 bay{211.0f, 50.0f};
  for (float k = 0.1f; k <= 0.9f; k += 0.1f) {
    const Vec2 p = Vec2{200.0f, 30.0f} + (bay - Vec2{200.0f, 30.0f}) * k;
    h.driveTo({p.x, 0.0f, p.y});
    const Vec2 looking = bay - Vec2{200.0f, 30.0f};
    const nav::GuidanceCue cue = guidanceCue(h.guidance.route(), looking);
    EXPECT_NE(cue.state, CueState::TurnAround) << k;
    EXPECT_LT(std::abs(cue.arrowRadians), 0.2f) << k;
    // Near the bay the distance is to the bay itself, however the route ran.
    const float toBay = glm::distance(p, bay);
    if (toBay < 20.0f) {
      EXPECT_NEAR(cue.distance, toBay, 1e-3f) << k;
    }
  }
  EXPECT_EQ(h.guidance.nextWaypoint(), smallGridBays()[1]);
}

TEST(GuidanceCueDriving, ABayBehindTheDriverIsSaidToBe) {
  GuidanceHarness h(smallGrid(), smallGridBays(), {0.0f, 0.0f, 0.0f});
  h.guidance.setDestination(1);
  h.driveAlongRoute(2.0f);
  // Past the bay's road point and on north, 25 m beyond.
  h.driveTo({200.0f, 0.0f, 75.0f});
  const nav::GuidanceCue cue = guidanceCue(h.guidance.route(), {0.0f, 1.0f});
  EXPECT_EQ(cue.state, CueState::NearDestination);
  EXPECT_EQ(cue.instruction, "Bay behind you");
  EXPECT_GT(std::abs(cue.arrowRadians), 110.0f * kDeg);
}

// Come at the bay another way than the route's (across the block south of
// it): the text names the side the arrow points to, not the road's.
TEST(GuidanceCueDriving, TheBaysSideIsTheArrowsWhenComingAnotherWay) {
  GuidanceHarness h(smallGrid(), smallGridBays(), {0.0f, 0.0f, 0.0f});
  h.guidance.setDestination(1);
  for (float x = 5.0f; x <= 200.0f; x += 5.0f) h.driveTo({x, 0.0f, 0.0f});
  for (float z = 5.0f; z <= 30.0f; z += 5.0f) h.driveTo({200.0f, 0.0f, z});
  // Onto the block east of the road, then north: the bay lies ahead on the left.
  for (float x = 205.0f; x <= 225.0f; x += 5.0f) h.driveTo({x, 0.0f, 30.0f});
  h.driveTo({225.0f, 0.0f, 38.0f});
  const nav::GuidanceCue cue = guidanceCue(h.guidance.route(), {0.0f, 1.0f});
  ASSERT_EQ(cue.state, CueState::NearDestination);
  EXPECT_LT(cue.arrowRadians, -30.0f * kDeg);
  EXPECT_EQ(cue.instruction, "Bay on the left");
}

TEST(GroundForward, FlattensTheLookingDirection) {
  const Vec2 f = nav::groundForward(eulerDegrees(30.0f, 90.0f, 0.0f));  // looking down and to +x
  EXPECT_NEAR(f.x, 1.0f, 1e-5f);
  EXPECT_NEAR(f.y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace fc::testing

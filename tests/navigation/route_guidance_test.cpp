// Route guidance on a small hand-made road grid: planning to a bay, following
// the route, planning again after a wrong turn, and the numbers it refuses.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "navigation/guidance_fixture.h"

namespace fc::testing {
namespace {

constexpr Vec3 kCorner{0.0f, 0.0f, 0.0f};

float distanceToRoad(const nav::RoadGraph& graph, Vec3 p) {
  return graph.nearestRoadPoint(nav::groundPoint(p))->distance;
}

TEST(RoadGuidance, NoDestinationMeansNoRoute) {
  GuidanceHarness h(smallGrid(), smallGridBays(), kCorner);
  h.ctx.frames(3);
  EXPECT_EQ(h.guidance.destination(), -1);
  EXPECT_FALSE(h.guidance.hasRoute());
  EXPECT_TRUE(h.guidance.remainingRoute().empty());
  EXPECT_EQ(h.guidance.remainingDistance(), 0.0f);
  EXPECT_FALSE(h.guidance.arrived());
}

TEST(RoadGuidance, NoProviderMeansNoRouteButTheDestinationIsKept) {
  TestContext ctx;
  RouteGuidance& guidance = ctx.object("Navigation").addComponent<RouteGuidance>();
  guidance.setDestination(2);
  ctx.frames(2);
  EXPECT_EQ(guidance.destination(), 2);
  EXPECT_FALSE(guidance.hasRoute());
  EXPECT_TRUE(guidance.remainingRoute().empty());
}

// Each bay from the corner: the route starts at the vehicle, keeps to the
// roads and ends at the bay itself, and its length is the remaining distance.
struct PlanCase {
  int routePoint;
  float expectedLength;  // along the grid from (0, 0), then the 11 m into the bay
};
void PrintTo(const PlanCase& c, std::ostream* os) { *os << "route point " << c.routePoint; }

class PlansToTheBay : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlansToTheBay, RouteEndsAtTheBayAndKeepsToTheRoads) {
  const PlanCase c = GetParam();
  const auto graph = smallGrid();
  GuidanceHarness h(graph, smallGridBays(), kCorner);
  h.guidance.setDestination(c.routePoint);
  ASSERT_TRUE(h.guidance.hasRoute());
  const std::vector<Vec3> route = h.remaining();
  ASSERT_GE(route.size(), 2u);
  EXPECT_EQ(route.front(), kCorner);
  EXPECT_EQ(route.back(), smallGridBays()[static_cast<size_t>(c.routePoint)]);
  for (size_t i = 0; i + 1 < route.size(); ++i) EXPECT_LT(distanceToRoad(*graph, route[i]), 0.01f) << i;
  EXPECT_NEAR(groundLength(route), c.expectedLength, 0.01f);
  EXPECT_NEAR(h.guidance.remainingDistance(), c.expectedLength, 0.01f);
  EXPECT_FALSE(h.guidance.arrived());
  // The corner is a crossing within reach, so the guidance already points on.
  EXPECT_NE(h.guidance.nextWaypoint(), kCorner);
  EXPECT_EQ(h.guidance.nextWaypoint(), route[1]);
}

INSTANTIATE_TEST_SUITE_P(SmallGrid, PlansToTheBay,
                         ::testing::Values(PlanCase{0, 200.0f + 150.0f + 11.0f},
                                           PlanCase{1, 200.0f + 50.0f + 11.0f},
                                           PlanCase{2, 100.0f + 50.0f + 11.0f}));

TEST(RoadGuidance, PlansOnlyOnceTheFollowedObjectIsKnown) {
  GuidanceHarness h(smallGrid(), smallGridBays(), kCorner);
  h.guidance.follow = {};
  h.guidance.setDestination(1);
  h.ctx.frames(2);
  EXPECT_FALSE(h.guidance.hasRoute());
  h.guidance.follow = refOf(h.vehicle.transform());
  h.ctx.frames(1);
  ASSERT_TRUE(h.guidance.hasRoute());
  EXPECT_EQ(h.remaining().back(), smallGridBays()[1]);
}

TEST(RoadGuidance, DrivingAlongTheRouteAdvancesToArrival) {
  GuidanceHarness h(smallGrid(), smallGridBays(), kCorner);
  h.guidance.setDestination(0);
  const size_t waypoints = h.provider->roadRoute().waypoints().size();
  const int passed = h.driveAlongRoute(2.0f);
  // The corner was passed when the route was planned; the bay stays ahead.
  EXPECT_EQ(passed, static_cast<int>(waypoints) - 2);
  EXPECT_TRUE(h.guidance.arrived());
  EXPECT_TRUE(h.guidance.remainingRoute().empty());
  EXPECT_EQ(h.guidance.remainingDistance(), 0.0f);
  EXPECT_EQ(h.guidance.nextWaypoint(), smallGridBays()[0]);
}

TEST(RoadGuidance, TheNextWaypointMovesOnWhenTheVehicleReachesIt) {
  GuidanceHarness h(smallGrid(), smallGridBays(), kCorner);
  h.guidance.setDestination(1);  // east along z = 0, then north up x = 200
  EXPECT_EQ(h.guidance.nextWaypoint(), (Vec3{100.0f, 0.0f, 0.0f}));
  h.driveTo({90.0f, 0.0f, 0.0f});
  EXPECT_EQ(h.guidance.nextWaypoint(), (Vec3{100.0f, 0.0f, 0.0f}));
  EXPECT_NEAR(h.guidance.remainingDistance(), 10.0f + 100.0f + 50.0f + 11.0f, 0.01f);
  h.driveTo({97.0f, 0.0f, 0.0f});
  EXPECT_EQ(h.guidance.nextWaypoint(), (Vec3{200.0f, 0.0f, 0.0f}));
  EXPECT_EQ(h.remaining().front(), (Vec3{97.0f, 0.0f, 0.0f}));
  EXPECT_NEAR(h.guidance.remainingDistance(), 103.0f + 50.0f + 11.0f, 0.01f);
}

// The vehicle leaves the first leg (z = 0, x 0..100) sideways by `offset`.
struct StrayCase {
  float offset;
  bool replans;
};
void PrintTo(const StrayCase& c, std::ostream* os) { *os << c.offset << " m off the route"; }

class Straying : public ::testing::TestWithParam<StrayCase> {};

TEST_P(Straying, PlansAgainOnlyWhenFarFromTheRoute) {
  const StrayCase c = GetParam();
  GuidanceHarness h(smallGrid(), smallGridBays(), kCorner);
  h.guidance.setDestination(1);
  const Vec3 away{50.0f, 0.0f, c.offset};
  h.driveTo(away);
  EXPECT_EQ(h.guidance.route().replans, c.replans ? 1 : 0);
  ASSERT_TRUE(h.guidance.hasRoute());
  EXPECT_EQ(h.remaining().front(), away);
  EXPECT_EQ(h.remaining().back(), smallGridBays()[1]);
  if (c.replans) {
    // The new route starts from the road nearest the vehicle, not back at
    // the first leg.
    const auto& waypoints = h.provider->roadRoute().waypoints();
    EXPECT_NEAR(waypoints.front().y, c.offset < 50.0f ? 0.0f : 100.0f, 0.01f) << waypoints.front().x;
    EXPECT_EQ(waypoints.front().x, 50.0f);
  } else {
    EXPECT_EQ(h.guidance.nextWaypoint(), (Vec3{100.0f, 0.0f, 0.0f}));
  }
  // Standing still does not plan again and again.
  h.ctx.frames(5);
  EXPECT_EQ(h.guidance.route().replans, c.replans ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(SmallGrid, Straying,
                         ::testing::Values(StrayCase{-10.0f, false}, StrayCase{29.0f, false}, StrayCase{31.0f, true},
                                           StrayCase{-45.0f, true}, StrayCase{70.0f, true}));

TEST(RoadGuidance, AWrongTurnIsPlannedRoundAndStillEndsAtTheBay) {
  GuidanceHarness h(smallGrid(), smallGridBays(), kCorner);
  h.guidance.setDestination(1);  // the way is east; the player drives north
  // Past 30 m up the wrong road the way is planned again, back south through
  // the corner; past 30 m from that, north round by z = 100 is shorter.
  for (float z = 5.0f; z <= 100.0f; z += 5.0f) h.driveTo({0.0f, 0.0f, z});
  EXPECT_EQ(h.guidance.route().replans, 2);
  EXPECT_EQ(h.guidance.nextWaypoint(), (Vec3{100.0f, 0.0f, 100.0f}));
  EXPECT_NEAR(h.guidance.remainingDistance(), 200.0f + 50.0f + 11.0f, 0.01f);
  EXPECT_EQ(h.remaining().back(), smallGridBays()[1]);
  h.driveAlongRoute(2.0f);
  EXPECT_TRUE(h.guidance.arrived());
  EXPECT_EQ(h.guidance.route().replans, 2);
}

// Driving the wrong way up the west road, a metre a frame, while the route to
// bay 1 runs east. The distance shown rises with the way driven wrong (it
// counts the stray beyond half a road) and never leaps up when the route is
// planned again; it drops only when a clearly shorter way is taken.
TEST(RoadGuidance, PlanningAgainNeverMakesTheDistanceLeap) {
  GuidanceHarness h(smallGrid(), smallGridBays(), kCorner);
  h.guidance.setDestination(1);
  float last = h.guidance.remainingDistance();
  int replans = 0;
  int drops = 0;
  for (float z = 1.0f; z <= 100.0f; z += 1.0f) {
    h.driveTo({0.0f, 0.0f, z});
    const float now = h.guidance.remainingDistance();
    EXPECT_LE(now - last, 1.0f + nav::RoadRoute::kOnRoute + 0.05f) << "at z = " << z;
    // Coming round a corner the place on the route moves on a little faster
    // than the vehicle; more than twice as fast would be a leap.
    if (now < last - 2.05f) {
      ++drops;
      // Only a new way, clearly shorter than going back, lowers it.
      EXPECT_GT(h.guidance.route().replans, replans) << "at z = " << z;
      EXPECT_LE(now, last - nav::RoadGuidanceProvider::kClearlyShorterMetres) << "at z = " << z;
    }
    replans = h.guidance.route().replans;
    last = now;
  }
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(h.guidance.nextWaypoint(), (Vec3{100.0f, 0.0f, 100.0f}));
  EXPECT_NEAR(h.guidance.remainingDistance(), 200.0f + 50.0f + 11.0f, 0.01f);
}

// The same wrong way: at 62 m up the west road, going on north round by
// z = 100 is 299 m, going back through the corner 323 m — not clearly shorter,
// so the guidance keeps to the way back. At 93 m north is far shorter.
TEST(RoadGuidance, AWayOnlyABitShorterDoesNotReplaceTheWayBack) {
  GuidanceHarness h(smallGrid(), smallGridBays(), kCorner);
  h.guidance.setDestination(1);
  for (float z = 1.0f; z <= 80.0f; z += 1.0f) h.driveTo({0.0f, 0.0f, z});
  EXPECT_EQ(h.guidance.route().replans, 2);
  EXPECT_EQ(h.guidance.nextWaypoint(), kCorner);
  const auto& back = h.provider->roadRoute().waypoints();
  EXPECT_EQ(back.front(), (Vec2{0.0f, 62.0f}));
  EXPECT_EQ(back[1], (Vec2{0.0f, 0.0f}));
  // 323 m from where it was planned, and the 18 m driven on beyond half a road.
  EXPECT_NEAR(h.guidance.remainingDistance(), 62.0f + 261.0f + (18.0f - nav::RoadRoute::kOnRoute), 0.01f);

  for (float z = 81.0f; z <= 93.0f; z += 1.0f) h.driveTo({0.0f, 0.0f, z});
  EXPECT_EQ(h.guidance.route().replans, 3);
  EXPECT_EQ(h.guidance.nextWaypoint(), (Vec3{0.0f, 0.0f, 100.0f}));
  EXPECT_NEAR(h.guidance.remainingDistance(), 7.0f + 261.0f, 0.01f);
}

void expectSameView(const RouteView& a, const RouteView& b, const std::string& where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(a.planned, b.planned);
  EXPECT_EQ(a.arrived, b.arrived);
  EXPECT_EQ(a.replans, b.replans);
  EXPECT_EQ(a.nextWaypoint, b.nextWaypoint);
  EXPECT_EQ(std::vector<Vec3>(a.remaining.begin(), a.remaining.end()),
            std::vector<Vec3>(b.remaining.begin(), b.remaining.end()));
  EXPECT_EQ(a.remainingDistance, b.remainingDistance);
  EXPECT_EQ(a.onRoute, b.onRoute);
  EXPECT_EQ(a.offRoute, b.offRoute);
  EXPECT_EQ(a.direction, b.direction);
  EXPECT_EQ(a.nextTurn.degrees, b.nextTurn.degrees);
  EXPECT_EQ(a.nextTurn.distance, b.nextTurn.distance);
  EXPECT_EQ(a.nextTurn.remainingDegrees, b.nextTurn.remainingDegrees);
  EXPECT_EQ(a.nextTurn.at, b.nextTurn.at);
  EXPECT_EQ(a.arrivalDegrees, b.arrivalDegrees);
  EXPECT_EQ(a.roadAtDestination, b.roadAtDestination);
}

// Planning keeps its working storage from one route to the next. A route
// planned after others (longer ones, a way back after an early turn, a fresh
// way after a wrong one) must be the very route planned by a new provider,
// and followed the same way.
TEST(RoadGuidance, ARoutePlannedAfterOthersIsTheOnePlannedAfresh) {
  const auto graph = smallGrid();
  nav::RoadGuidanceProvider used(graph, smallGridBays());
  used.routeTo(0);
  used.follow(kCorner);
  used.routeTo(1);
  for (float x = 5.0f; x <= 100.0f; x += 5.0f) used.follow({x, 0.0f, 0.0f});
  for (float z = 5.0f; z <= 35.0f; z += 5.0f) used.follow({100.0f, 0.0f, z});  // sent back to the route
  for (float z = 40.0f; z <= 190.0f; z += 5.0f) used.follow({100.0f, 0.0f, z});  // on north: a fresh way
  ASSERT_GE(used.view().replans, 2);

  const std::vector<Vec3> drive{{100.0f, 0.0f, 190.0f}, {100.0f, 0.0f, 170.0f}, {100.0f, 0.0f, 130.0f},
                                {100.0f, 0.0f, 100.0f}, {80.0f, 0.0f, 100.0f},  {55.0f, 0.0f, 100.0f}};
  nav::RoadGuidanceProvider fresh(graph, smallGridBays());
  used.routeTo(2);
  fresh.routeTo(2);
  for (size_t i = 0; i < drive.size(); ++i) {
    used.follow(drive[i]);
    fresh.follow(drive[i]);
    expectSameView(used.view(), fresh.view(), "step " + std::to_string(i));
    EXPECT_EQ(used.roadRoute().waypoints(), fresh.roadRoute().waypoints());
    EXPECT_EQ(used.roadRoute().track().points(), fresh.roadRoute().track().points());
    EXPECT_EQ(used.roadRoute().nextIndex(), fresh.roadRoute().nextIndex());
  }
  EXPECT_TRUE(fresh.view().planned);
}

TEST(RoadGuidance, AnEarlyTurnIsSentBackToTheRoute) {
  // The route to bay 1 runs on east over the crossing at x = 100; the player
  // turns north there. Going back is shorter than round by z = 100, and the
  // way back joins the route at that crossing.
  GuidanceHarness h(smallGrid(), smallGridBays(), kCorner);
  h.guidance.setDestination(1);
  for (float x = 5.0f; x <= 100.0f; x += 5.0f) h.driveTo({x, 0.0f, 0.0f});
  for (float z = 5.0f; z <= 35.0f; z += 5.0f) h.driveTo({100.0f, 0.0f, z});
  ASSERT_EQ(h.guidance.route().replans, 1);
  const auto& way = h.provider->roadRoute().waypoints();
  ASSERT_EQ(way.size(), 5u);
  EXPECT_EQ(way[0], (Vec2{100.0f, 35.0f}));
  EXPECT_EQ(way[1], (Vec2{100.0f, 0.0f}));
  EXPECT_EQ(way[2], (Vec2{200.0f, 0.0f}));
  EXPECT_NEAR(h.guidance.remainingDistance(), 35.0f + 100.0f + 50.0f + 11.0f, 0.01f);
  EXPECT_EQ(h.remaining().back(), smallGridBays()[1]);
  h.driveAlongRoute(2.0f);
  EXPECT_TRUE(h.guidance.arrived());
}

// Bay 1 by the route east along z = 0: straight over the crossing at x = 100,
// left at (200, 0) up to the road point beside the bay, then right into it.
struct TurnCase {
  float x;  // the vehicle at (x, 0) on the way east
  float distance;
  float remainingDegrees;
};
class TurnAhead : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnAhead, IsTheNextJunctionWhereTheRouteBends) {
  const TurnCase c = GetParam();
  GuidanceHarness h(smallGrid(), smallGridBays(), kCorner);
  h.guidance.setDestination(1);
  h.driveTo({c.x, 0.0f, 0.0f});
  const RouteTurn& turn = h.guidance.route().nextTurn;
  EXPECT_FLOAT_EQ(turn.degrees, -90.0f);  // left
  EXPECT_NEAR(turn.distance, c.distance, 0.01f);
  EXPECT_NEAR(turn.remainingDegrees, c.remainingDegrees, 0.01f);
  EXPECT_EQ(turn.at, (Vec3{200.0f, 0.0f, 0.0f}));
  EXPECT_FLOAT_EQ(h.guidance.route().arrivalDegrees, 90.0f);  // the bay is on the right
}

// The corner is rounded over 12 m each side: the turn still to make falls
// from the whole of it to nothing as the vehicle comes round.
INSTANTIATE_TEST_SUITE_P(SmallGrid, TurnAhead,
                         ::testing::Values(TurnCase{5, 195, -90}, TurnCase{99, 101, -90}, TurnCase{150, 50, -90},
                                           TurnCase{188, 12, -90}));

TEST(RoadGuidance, TheTurnStraightensRoundTheCornerAndIsThenBehind) {
  GuidanceHarness h(smallGrid(), smallGridBays(), kCorner);
  h.guidance.setDestination(1);
  for (float x = 10.0f; x <= 200.0f; x += 10.0f) h.driveTo({x, 0.0f, 0.0f});
  // At the crossing's centre, half way round the rounded corner.
  EXPECT_FLOAT_EQ(h.guidance.route().nextTurn.degrees, -90.0f);
  EXPECT_NEAR(h.guidance.route().nextTurn.distance, 0.0f, 0.01f);
  EXPECT_NEAR(h.guidance.route().nextTurn.remainingDegrees, -45.0f, 0.5f);
  // Three quarters round the arc (12 m radius about (188, 12)).
  h.driveTo({188.0f + 12.0f * 0.92388f, 0.0f, 12.0f - 12.0f * 0.38268f});
  EXPECT_NEAR(h.guidance.route().nextTurn.remainingDegrees, -22.5f, 0.1f);
  h.driveTo({200.0f, 0.0f, 13.0f});
  // Round the corner: no junction is left before the bay.
  EXPECT_EQ(h.guidance.route().nextTurn.degrees, 0.0f);
  EXPECT_NEAR(nav::headingOf(nav::groundPoint(h.guidance.route().direction)), 0.0f, 1e-4f);  // north
}

TEST(RoadGuidance, TurningOntoTheRoadFromAForecourtIsATurn) {
  // Twelve metres south of the bottom road, facing it: out onto it, then east.
  GuidanceHarness h(smallGrid(), smallGridBays(), {50.0f, 0.0f, -12.0f});
  h.guidance.setDestination(1);
  EXPECT_FLOAT_EQ(h.guidance.route().nextTurn.degrees, 90.0f);
  EXPECT_NEAR(h.guidance.route().nextTurn.distance, 12.0f, 0.01f);
  // Two metres off the road the way onto it says nothing of the turn.
  GuidanceHarness near(smallGrid(), smallGridBays(), {50.0f, 0.0f, -2.0f});
  near.guidance.setDestination(1);
  EXPECT_FLOAT_EQ(near.guidance.route().nextTurn.degrees, -90.0f);
  EXPECT_EQ(near.guidance.route().nextTurn.at, (Vec3{200.0f, 0.0f, 0.0f}));
}

TEST(RoadGuidance, TheViewTellsWhereTheVehicleIsOnTheRoute) {
  GuidanceHarness h(smallGrid(), smallGridBays(), kCorner);
  h.guidance.setDestination(1);
  h.driveTo({60.0f, 0.0f, 4.0f});
  const RouteView v = h.guidance.route();
  EXPECT_EQ(v.position, (Vec3{60.0f, 0.0f, 4.0f}));
  EXPECT_EQ(v.destination, smallGridBays()[1]);
  EXPECT_NEAR(v.onRoute.x, 60.0f, 1e-3f);
  EXPECT_NEAR(v.onRoute.z, 0.0f, 1e-3f);
  EXPECT_NEAR(v.offRoute, 4.0f, 1e-3f);
  EXPECT_NEAR(v.direction.x, 1.0f, 1e-5f);
  EXPECT_NEAR(v.remainingDistance, 140.0f + 50.0f + 11.0f, 0.01f);
}

TEST(RoadGuidance, ANewDestinationReplacesTheRoute) {
  GuidanceHarness h(smallGrid(), smallGridBays(), kCorner);
  h.guidance.setDestination(0);
  h.driveTo({0.0f, 0.0f, -70.0f});  // off the grid, away from the way to bay 0
  ASSERT_EQ(h.guidance.route().replans, 1);
  h.guidance.setDestination(2);
  EXPECT_EQ(h.guidance.destination(), 2);
  EXPECT_EQ(h.guidance.route().replans, 0);
  EXPECT_EQ(h.remaining().front(), (Vec3{0.0f, 0.0f, -70.0f}));
  EXPECT_EQ(h.remaining().back(), smallGridBays()[2]);
}

TEST(RoadGuidance, ParkedAtTheBayHasArrived) {
  GuidanceHarness h(smallGrid(), smallGridBays(), smallGridBays()[2]);
  h.guidance.setDestination(2);
  EXPECT_TRUE(h.guidance.hasRoute());
  EXPECT_TRUE(h.guidance.arrived());
  EXPECT_TRUE(h.guidance.remainingRoute().empty());
  EXPECT_EQ(h.guidance.nextWaypoint(), smallGridBays()[2]);
}

TEST(RoadGuidance, UnreachableRoutePointGivesNoRoute) {
  // A second, separate road far away holds the only bay.
  const std::vector<nav::RoadLine> lines{{{0.0f, 0.0f}, {100.0f, 0.0f}}, {{500.0f, 500.0f}, {600.0f, 500.0f}}};
  GuidanceHarness h(std::make_shared<const nav::RoadGraph>(nav::RoadGraph::build(lines)),
                    {{550.0f, 0.0f, 511.0f}}, kCorner);
  h.guidance.setDestination(0);
  h.ctx.frames(3);
  EXPECT_EQ(h.guidance.destination(), 0);
  EXPECT_FALSE(h.guidance.hasRoute());
  EXPECT_TRUE(h.guidance.remainingRoute().empty());
}

class OutsideTheList : public ::testing::TestWithParam<int> {};

TEST_P(OutsideTheList, IsIgnoredWithOneErrorLine) {
  GuidanceHarness h(smallGrid(), smallGridBays(), kCorner);
  h.guidance.setDestination(1);
  const std::vector<Vec3> before = h.remaining();
  const size_t errors = h.ctx.log().errorCount();
  EXPECT_TRUE(h.guidance.call("setDestination", Value{GetParam()}));
  h.ctx.frames(2);
  EXPECT_EQ(h.ctx.log().errorCount(), errors + 1);
  EXPECT_TRUE(h.ctx.log().contains("no route point " + std::to_string(GetParam())));
  EXPECT_EQ(h.guidance.destination(), 1);
  EXPECT_EQ(h.guidance.destinationChanges(), 1);
  EXPECT_EQ(h.remaining(), before);
}

INSTANTIATE_TEST_SUITE_P(SmallGrid, OutsideTheList, ::testing::Values(-1, 3, 26, -100));

TEST(RoadGuidance, AGoneVehicleLeavesTheRouteStandingStill) {
  GuidanceHarness h(smallGrid(), smallGridBays(), kCorner);
  h.guidance.setDestination(1);
  h.driveTo({50.0f, 0.0f, 0.0f});
  const std::vector<Vec3> before = h.remaining();
  h.ctx.engine().destroy(h.vehicle);
  h.ctx.frames(3);
  EXPECT_EQ(h.remaining(), before);
  EXPECT_EQ(h.guidance.route().replans, 0);
}

}  // namespace
}  // namespace fc::testing

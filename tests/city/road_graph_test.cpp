// Road graph on small hand-made networks: how lines become nodes and edges,
// the nearest road point, and shortest routes.
#include "sdk/navigation/road_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

namespace fc::nav {
namespace {

// Takes the lines by value so that the tests can pass nested braces straight in.
RoadGraph graphOf(std::vector<RoadLine> lines) { return RoadGraph::build(lines); }

TEST(RoadGraphBuild, LinesAreCutWhereTheyMeet) {
  struct Case {
    const char* name;
    std::vector<RoadLine> lines;
    size_t nodes;
    size_t edges;
  };
  // The counts follow from cutting each line at its meeting points. The X has four ends and one
  // crossing, so 5 nodes and 4 edges. The overlapping pair has nodes at 0, 50, 100 and 150, with
  // the stretch from 50 to 100 stored once, so 3 edges. In the grid each of the six lines is cut
  // into two, which gives 12 edges between 9 nodes.
  const Case cases[] = {
      {"single line", {{{0, 0}, {100, 0}}}, 2, 1},
      {"X crossing", {{{-50, 0}, {50, 0}}, {{0, -50}, {0, 50}}}, 5, 4},
      {"T junction", {{{-50, 0}, {50, 0}}, {{0, 0}, {0, 50}}}, 4, 3},
      {"T ending within tolerance", {{{-50, 0}, {50, 0}}, {{0, 0.3f}, {0, 50}}}, 4, 3},
      {"corner", {{{0, 0}, {50, 0}}, {{50, 0}, {50, 50}}}, 3, 2},
      {"overlapping lines share edges", {{{0, 0}, {100, 0}}, {{50, 0}, {150, 0}}}, 4, 3},
      {"same line twice", {{{0, 0}, {100, 0}}, {{100, 0}, {0, 0}}}, 2, 1},
      {"zero length ignored", {{{5, 5}, {5, 5}}}, 0, 0},
      {"apart", {{{0, 0}, {10, 0}}, {{0, 5}, {10, 5}}}, 4, 2},
      {"grid 3 by 3", {{{0, 0}, {20, 0}}, {{0, 10}, {20, 10}}, {{0, 20}, {20, 20}},
                       {{0, 0}, {0, 20}}, {{10, 0}, {10, 20}}, {{20, 0}, {20, 20}}}, 9, 12},
  };
  for (const Case& c : cases) {
    const RoadGraph g = graphOf(c.lines);
    EXPECT_EQ(g.nodes().size(), c.nodes) << c.name;
    EXPECT_EQ(g.edges().size(), c.edges) << c.name;
  }
}

TEST(RoadGraphBuild, EdgesJoinTheirNodesWithTheirLengths) {
  const RoadGraph g = graphOf({{{-50, 0}, {50, 0}}, {{0, 0}, {0, 30}}});
  float total = 0;
  for (size_t e = 0; e < g.edges().size(); ++e) {
    const auto& edge = g.edges()[e];
    EXPECT_NEAR(edge.length, glm::distance(g.nodes()[edge.from], g.nodes()[edge.to]), 1e-4f);
    total += edge.length;
    // An edge has to be listed at both of its ends, or a search could travel it in one direction
    // only.
    for (int n : {edge.from, edge.to}) {
      const auto& at = g.edgesAt(n);
      EXPECT_NE(std::find(at.begin(), at.end(), static_cast<int>(e)), at.end());
    }
  }
  // 100 m of through road, cut in two at the junction, plus the 30 m branch: cutting neither loses
  // nor doubles length.
  EXPECT_NEAR(total, 130.0f, 1e-3f);
}

TEST(RoadGraphNearest, FindsTheClosestPointOnAnyRoad) {
  const RoadGraph g = graphOf({{{0, 0}, {100, 0}}, {{100, 0}, {100, 100}}});
  struct Case {
    Vec2 from;
    Vec2 expected;
    float distance;
  };
  // Beyond an end the nearest point is the end itself. Off the corner, (120, -20) is 20 m away
  // from (100, 0) on both axes, so the distance is 20 times the root of 2, or 28.2843.
  const Case cases[] = {
      {{30, 7}, {30, 0}, 7},          // beside the first road
      {{30, -4}, {30, 0}, 4},         // the other side
      {{-10, 0}, {0, 0}, 10},         // beyond the road's end
      {{110, 50}, {100, 50}, 10},     // beside the second road
      {{120, -20}, {100, 0}, 28.2843f},  // off the corner
      {{50, 0}, {50, 0}, 0},          // on the road
  };
  for (const Case& c : cases) {
    const auto p = g.nearestRoadPoint(c.from);
    // Ends the test here when no point was found, since the checks below dereference it.
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->position.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(p->position.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(p->distance, c.distance, 1e-3f);
  }
}

TEST(RoadGraphNearest, EqualDistancesGoToTheLowerEdge) {
  const RoadGraph g = graphOf({{{0, 0}, {100, 0}}, {{0, 10}, {100, 10}}});
  // The point is 5 m from both roads, so only the tie rule decides. The expected along is a
  // fraction of the edge, not metres: 50 of 100 m is 0.5.
  const auto p = g.nearestRoadPoint({50, 5});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->edge, 0);
  EXPECT_NEAR(p->along, 0.5f, 1e-5f);
}

TEST(RoadGraphNearest, AnEmptyGraphHasNoRoad) {
  // A default-built graph has no edge to snap to, so both queries must return an empty result
  // rather than a made-up point.
  EXPECT_FALSE(RoadGraph{}.nearestRoadPoint({0, 0}));
  EXPECT_FALSE(RoadGraph{}.shortestRoute({0, 0}, {1, 1}));
}

// A ring 100 by 10: the short way from the lower side to the upper side is
// round the nearer end.
RoadGraph ring() {
  return graphOf({{{0, 0}, {100, 0}}, {{100, 0}, {100, 10}}, {{100, 10}, {0, 10}}, {{0, 10}, {0, 0}}});
}

TEST(RoadGraphRoute, TakesTheShorterWayRoundARing) {
  struct Case {
    Vec2 from;
    Vec2 to;
    std::vector<Vec2> expected;
  };
  // Both ends are first moved to their nearest road points. From (20, 0) the way round the west
  // end is 20 + 10 + 20 = 50 m, against 80 + 10 + 80 = 170 m round the east. The node-to-node case
  // is a tie, 110 m either way, so its expected points also pin down which of the two is chosen.
  const Case cases[] = {
      {{20, -3}, {20, 13}, {{20, 0}, {0, 0}, {0, 10}, {20, 10}}},
      {{80, -3}, {80, 13}, {{80, 0}, {100, 0}, {100, 10}, {80, 10}}},
      {{10, -1}, {60, -1}, {{10, 0}, {60, 0}}},           // along one edge
      {{60, 1}, {10, 1}, {{60, 0}, {10, 0}}},             // and back
      {{-5, -5}, {105, 15}, {{0, 0}, {100, 0}, {100, 10}}},  // from a node: no repeat
      {{30, 0}, {30, 0}, {{30, 0}}},                      // already there
  };
  for (const Case& c : cases) {
    const auto route = ring().shortestRoute(c.from, c.to);
    ASSERT_TRUE(route);
    // The sizes must agree before the loop indexes both lists in step.
    ASSERT_EQ(route->size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_NEAR((*route)[i].x, c.expected[i].x, 1e-3f) << i;
      EXPECT_NEAR((*route)[i].y, c.expected[i].y, 1e-3f) << i;
    }
  }
}

TEST(RoadGraphRoute, PrefersTheShorterOfTwoPaths) {
  // Two ways from A to B: straight on (200 m) or by a short cut (about 141 m).
  const RoadGraph g = graphOf({{{0, 0}, {100, 100}}, {{100, 100}, {200, 0}},  // short cut
                               {{0, 0}, {0, -50}}, {{0, -50}, {200, -50}}, {{200, -50}, {200, 0}}});
  const auto route = g.shortestRoute({0, 0}, {200, 0});
  ASSERT_TRUE(route);
  // The two diagonals come to about 282.8 m, while the other three lines take 50 + 200 + 50 = 300
  // m. The route with fewer metres must win.
  EXPECT_NEAR(polylineLength(*route), 2 * std::sqrt(2.0f) * 100, 0.01f);
}

TEST(RoadGraphRoute, NoRouteBetweenSeparateNetworks) {
  const RoadGraph g = graphOf({{{0, 0}, {10, 0}}, {{0, 50}, {10, 50}}});
  EXPECT_FALSE(g.shortestRoute({0, 1}, {0, 49}));
  // A route within one of the networks still works, so the failure above comes from the gap
  // between them.
  EXPECT_TRUE(g.shortestRoute({0, 1}, {10, 1}));
}

TEST(RoadGraphRoute, EqualRoutesAreChosenTheSameWayEveryTime) {
  const std::vector<RoadLine> grid = {{{0, 0}, {40, 0}}, {{0, 20}, {40, 20}}, {{0, 40}, {40, 40}},
                                      {{0, 0}, {0, 40}}, {{20, 0}, {20, 40}}, {{40, 0}, {40, 40}}};
  const auto first = RoadGraph::build(grid).shortestRoute({0, 0}, {40, 40});
  ASSERT_TRUE(first);
  EXPECT_NEAR(polylineLength(*first), 80.0f, 1e-3f);
  // Every route that only heads towards the goal is 80 m long, so several tie. The graph is built
  // anew each time and the points are compared exactly, which shows up any choice that varies
  // between builds or searches.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(RoadGraph::build(grid).shortestRoute({0, 0}, {40, 40}), first);
}

// A ring of four 100 m roads and a spur east from its south-east corner.
TEST(RoadGraphReach, CostsEveryNodeFromAPointAndLeadsBackToIt) {
  const RoadGraph g = graphOf({{{0, 0}, {100, 0}},
                               {{100, 0}, {100, 100}},
                               {{100, 100}, {0, 100}},
                               {{0, 100}, {0, 0}},
                               {{100, 0}, {200, 0}}});
  const auto reach = g.reachFrom({30, -4});  // beside the south road, 30 m from its west end
  ASSERT_TRUE(reach);
  EXPECT_NEAR(glm::distance(reach->entry.position, Vec2{30, 0}), 0.0f, 1e-4f);
  // Dereferences the node lookup unchecked, so it may only be given points where the graph has a
  // node.
  const auto costTo = [&](Vec2 p) { return reach->cost[static_cast<size_t>(*g.nodeNear(p))]; };
  // Costs count from the entry point on the road, leaving out the 4 m from the query point to it.
  // The entry splits its 100 m edge into 30 and 70, and further nodes add whole edges: (100, 100)
  // costs 70 + 100 = 170 by the east, less than 30 + 100 + 100 = 230 by the west.
  EXPECT_FLOAT_EQ(costTo({0, 0}), 30.0f);
  EXPECT_FLOAT_EQ(costTo({100, 0}), 70.0f);
  EXPECT_FLOAT_EQ(costTo({0, 100}), 130.0f);
  EXPECT_FLOAT_EQ(costTo({100, 100}), 170.0f);
  EXPECT_FLOAT_EQ(costTo({200, 0}), 170.0f);
  // The way starts at the entry point, not at a node, and ends at the node asked for.
  const std::vector<Vec2> way = g.wayTo(*reach, *g.nodeNear({100, 100}));
  const std::vector<Vec2> want{{30, 0}, {100, 0}, {100, 100}};
  ASSERT_EQ(way.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(glm::distance(way[i], want[i]), 0.0f, 1e-4f) << i;
  // The same reach answers the route, as shortestRoute from the point does.
  EXPECT_EQ(g.shortestRoute(*reach, {150, 9}), g.shortestRoute({30, -4}, {150, 9}));
  // The middle of the ring is 50 m from its nearest roads, and no node lies there.
  EXPECT_FALSE(g.nodeNear({50, 50}));
  EXPECT_FALSE(graphOf({}).reachFrom({0, 0}));
}

TEST(RoadGraphReach, NodesNoRoadLeadsToHaveNoWay) {
  const RoadGraph g = graphOf({{{0, 0}, {100, 0}}, {{500, 0}, {600, 0}}});
  const auto reach = g.reachFrom({10, 1});
  ASSERT_TRUE(reach);
  const int far = *g.nodeNear({600, 0});
  // An unreachable node keeps an infinite cost, which callers can test before asking for a way.
  // The way itself is empty, as it is for an index of -1.
  EXPECT_TRUE(std::isinf(reach->cost[static_cast<size_t>(far)]));
  EXPECT_TRUE(g.wayTo(*reach, far).empty());
  EXPECT_TRUE(g.wayTo(*reach, -1).empty());
}

TEST(RoadGraphRoute, PolylineLengthSumsTheLegs) {
  EXPECT_EQ(polylineLength(std::vector<Vec2>{}), 0.0f);
  EXPECT_EQ(polylineLength(std::vector<Vec2>{{3, 4}}), 0.0f);
  // The legs are 5 (a 3-4-5 triangle) and 6, so 11. With fewer than two points there is no leg to
  // add.
  EXPECT_NEAR(polylineLength(std::vector<Vec2>{{0, 0}, {3, 4}, {3, 10}}), 11.0f, 1e-5f);
}

}  // namespace
}  // namespace fc::nav

// The route track: corners rounded off, the nearest point of the track, and
// points and directions along it.
#include "sdk/navigation/route_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

namespace fc::nav {
namespace {

constexpr float kPi = 3.14159265f;

// East 100 m, then a left turn north 60 m: +z is left of +x.
RouteTrack leftTurn() {
  const std::vector<Vec2> points{{0, 0}, {100, 0}, {100, 60}};
  return RouteTrack(points, 12.0f);
}

TEST(RouteTrack, MeasuresAlongThePolylineAndKnowsItsTurns) {
  const RouteTrack t = leftTurn();
  ASSERT_EQ(t.points().size(), 3u);
  EXPECT_FLOAT_EQ(t.length(), 160.0f);
  EXPECT_FLOAT_EQ(t.alongAt(1), 100.0f);
  EXPECT_NEAR(t.turnAt(1), -kPi / 2, 1e-5f);  // anticlockwise: to the left
  EXPECT_EQ(t.turnAt(0), 0.0f);
  EXPECT_EQ(t.turnAt(2), 0.0f);
  EXPECT_FLOAT_EQ(t.cornerReachAt(1), 12.0f);
}

TEST(RouteTrack, TheArcJoinsTheLegsWhereItsReachEnds) {
  const RouteTrack t = leftTurn();
  // Straight up to 12 m before the corner and from 12 m after it.
  EXPECT_NEAR(glm::distance(t.pointAt(88.0f), Vec2(88, 0)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(t.pointAt(112.0f), Vec2(100, 12)), 0.0f, 1e-3f);
  // Half way round, the arc's middle: 12 m radius about (88, 12).
  const Vec2 middle = t.pointAt(100.0f);
  EXPECT_NEAR(glm::distance(middle, Vec2(88, 12)), 12.0f, 1e-3f);
  EXPECT_NEAR(middle.x - 88.0f, middle.y * -1.0f + 12.0f, 1e-3f);  // on the diagonal
  // The direction turns evenly from east to north over the arc.
  const struct {
    float along;
    float heading;  // degrees
  } directions[] = {{50, 90}, {88, 90}, {94, 67.5f}, {100, 45}, {106, 22.5f}, {112, 0}, {150, 0}};
  for (const auto& d : directions)
    EXPECT_NEAR(headingOf(t.directionAt(d.along)) * 180.0f / kPi, d.heading, 1e-2f) << d.along;
}

TEST(RouteTrack, ThePlaceBesideAVehicleMovesSmoothlyRoundTheInsideOfACorner) {
  // Across the inside of the corner, where a vehicle cutting it drives: on a
  // sharp polyline the nearest point would leap from one leg to the next
  // where the two are equally near; round the arc it slides on.
  const RouteTrack t = leftTurn();
  float last = -1.0f;
  for (float s = -6.0f; s <= 6.0f; s += 0.05f) {
    const RouteTrack::Place p = t.nearest(Vec2{96.0f + s * 0.7071f, 4.0f + s * 0.7071f});
    if (last >= 0.0f) {
      EXPECT_GE(p.along, last) << s;
      EXPECT_LE(p.along - last, 0.1f) << s;
    }
    last = p.along;
  }
  // A point on the diagonal is beside the middle of the corner.
  EXPECT_NEAR(t.nearest(Vec2{96, 4}).along, 100.0f, 1e-2f);
}

struct NearestCase {
  const char* what;
  Vec2 p;
  float from;
  float along;
  float distance;
};
void PrintTo(const NearestCase& c, std::ostream* os) { *os << c.what; }
class Nearest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(Nearest, FindsThePlaceAndHowFarItIs) {
  const NearestCase& c = GetParam();
  const RouteTrack::Place p = leftTurn().nearest(c.p, c.from);
  EXPECT_NEAR(p.along, c.along, 0.01f);
  EXPECT_NEAR(p.distance, c.distance, 0.01f);
  EXPECT_NEAR(glm::distance(p.point, c.p), c.distance, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Nearest,
    ::testing::Values(NearestCase{"beside the first leg", {40, 3}, 0, 40, 3},
                      NearestCase{"before the start", {-20, 0}, 0, 0, 20},
                      NearestCase{"beyond the end", {100, 75}, 0, 160, 15},
                      NearestCase{"beside the second leg", {97, 30}, 0, 130, 3},
                      // Not behind where the vehicle was last found.
                      NearestCase{"behind `from`", {40, 3}, 60, 60, glm::distance(Vec2(40, 3), Vec2(60, 0))},
                      // The arc's middle is 12 (√2 - 1) m inside the corner.
                      NearestCase{"over the corner", {100, 0}, 0, 100, 12.0f * (std::sqrt(2.0f) - 1.0f)}));

TEST(RouteTrack, ShortLegsKeepTheirCornersApart) {
  const std::vector<Vec2> points{{0, 0}, {50, 0}, {50, 10}, {100, 10}};
  const RouteTrack t(points, 12.0f);
  EXPECT_FLOAT_EQ(t.cornerReachAt(1), 5.0f);
  EXPECT_FLOAT_EQ(t.cornerReachAt(2), 5.0f);
  // The two arcs meet in the middle of the short leg.
  EXPECT_NEAR(glm::distance(t.pointAt(55.0f), Vec2(50, 5)), 0.0f, 1e-3f);
}

TEST(RouteTrack, StraightOnAndHairpinsAreNotRounded) {
  const std::vector<Vec2> straight{{0, 0}, {50, 0}, {100, 0}};
  EXPECT_EQ(RouteTrack(straight).cornerReachAt(1), 0.0f);
  const std::vector<Vec2> back{{0, 0}, {50, 0}, {0, 0.5f}};
  const RouteTrack hairpin(back);
  EXPECT_EQ(hairpin.cornerReachAt(1), 0.0f);
  EXPECT_NEAR(glm::distance(hairpin.pointAt(50.0f), Vec2(50, 0)), 0.0f, 1e-3f);
}

TEST(RouteTrack, RepeatedPointsAreKeptOnce) {
  const std::vector<Vec2> points{{0, 0}, {0, 0}, {10, 0}, {10, 0.0001f}, {10, 10}};
  const RouteTrack t(points);
  EXPECT_EQ(t.points().size(), 3u);
  EXPECT_FLOAT_EQ(t.length(), 20.0f);
}

TEST(RouteTrack, EmptyAndSinglePointTracks) {
  const RouteTrack empty;
  EXPECT_EQ(empty.length(), 0.0f);
  EXPECT_EQ(empty.nearest({3, 4}).point, (Vec2{3, 4}));
  const std::vector<Vec2> one{{1, 1}};
  const RouteTrack single(one);
  EXPECT_NEAR(single.nearest({4, 5}).distance, 5.0f, 1e-5f);
  EXPECT_EQ(single.pointAt(10.0f), (Vec2{1, 1}));
  EXPECT_EQ(single.directionAt(0.0f), (Vec2{0, 1}));
}

TEST(Headings, AreClockwiseFromPlusZ) {
  EXPECT_NEAR(headingOf({0, 1}), 0.0f, 1e-6f);
  EXPECT_NEAR(headingOf({1, 0}), kPi / 2, 1e-6f);
  EXPECT_NEAR(headingOf({-1, 0}), -kPi / 2, 1e-6f);
  EXPECT_NEAR(headingDifference(0.1f, -0.1f), -0.2f, 1e-6f);
  EXPECT_NEAR(headingDifference(3.0f, -3.0f), 2 * kPi - 6.0f, 1e-5f);  // the short way round
  EXPECT_NEAR(headingDifference(0.0f, kPi), kPi, 1e-6f);
}

}  // namespace
}  // namespace fc::nav

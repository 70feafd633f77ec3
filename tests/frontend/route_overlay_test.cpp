#include "frontend/route_overlay.h"

#include <gtest/gtest.h>

#include <vector>

namespace fc::frontend {
namespace {

constexpr float kPi = 3.14159265f;

struct ArrowCase {
  const char* what;
  float cameraYaw;  // degrees
  Vec3 waypoint;
  float want;  // radians, clockwise
};

class ArrowAngles : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowAngles, PointsFromTheHeadingToTheWaypoint) {
  const auto& c = GetParam();
  Camera cam;
  cam.position = Vec3{0.0f, 5.0f, 0.0f};
  cam.rotation = eulerDegrees(20.0f, c.cameraYaw, 0.0f);  // looking down a little: height is ignored
  EXPECT_NEAR(guidanceArrowAngle(cam, c.waypoint), c.want, 1e-3f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrowAngles,
                         ::testing::Values(ArrowCase{"straight ahead", 0, {0, 0, 10}, 0.0f},
                                           ArrowCase{"to the right", 0, {10, 0, 0}, kPi / 2},
                                           ArrowCase{"to the left", 0, {-10, 0, 0}, -kPi / 2},
                                           ArrowCase{"ahead after turning right", 90, {10, 0, 0}, 0.0f},
                                           ArrowCase{"left after turning right", 90, {0, 0, 10}, -kPi / 2},
                                           ArrowCase{"behind", 0, {0.001f, 0, -10}, kPi}));

TEST(RouteMap, FitsTheRouteInsideTheMarginNorthUp) {
  const std::vector<Vec3> route = {{0, 0, 0}, {100, 0, 0}, {100, 0, 50}};
  const auto pts = fitRouteToMap(route, Vec2{1000, 400}, Vec2{1220, 570}, 10.0f);
  ASSERT_EQ(pts.size(), 3u);
  for (const Vec2& p : pts) {
    EXPECT_GE(p.x, 1010.0f - 1e-3f);
    EXPECT_LE(p.x, 1210.0f + 1e-3f);
    EXPECT_GE(p.y, 410.0f - 1e-3f);
    EXPECT_LE(p.y, 560.0f + 1e-3f);
  }
  // The wider extent fills the width; +z is up the map; one scale for both axes.
  EXPECT_NEAR(pts[1].x - pts[0].x, 200.0f, 1e-3f);
  EXPECT_NEAR(pts[2].y - pts[1].y, 100.0f, 1e-3f);
}

TEST(RouteMap, NeedsTwoPoints) {
  const std::vector<Vec3> one = {{3, 0, 4}};
  EXPECT_TRUE(fitRouteToMap(one, Vec2{0}, Vec2{100}, 5).empty());
}

}  // namespace
}  // namespace fc::frontend

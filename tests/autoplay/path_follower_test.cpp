// The autopilot's steering controller, driving a simple model of a fire
// engine (bicycle steering, limited pull and brakes) along paths like the
// city's: it keeps to the road, slows for the turn and stops on its mark.
#include "app/autoplay/path_follower.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/autoplay/approach_path.h"

namespace fc::autoplay {
namespace {

constexpr float kRadians = 3.14159265f / 180.0f;

float distanceToPath(Vec2 p, const std::vector<Vec2>& path) {
  float best = 1e30f;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const Vec2 a = path[i], ab = path[i + 1] - path[i];
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    best = std::min(best, glm::distance(p, a + ab * t));
  }
  return best;
}

struct DriveResult {
  Vec2 end{0.0f};
  float endSpeed = 0.0f;
  float worstOffPath = 0.0f;
  float fastestNear = 0.0f;  // top speed within 4 m of `near`
  int steps = 0;
};

// A vehicle that pulls at up to 3 m/s², brakes at up to 7 m/s², reverses
// from standing on the brake and steers its front wheels up to 35 degrees
// over a 3.6 m wheelbase, stepped at 50 Hz.
DriveResult drive(PathFollower& follower, Vec2 start, Vec2 heading, Vec2 near, int maxSteps = 5000) {
  DriveResult r;
  VehiclePose pose{start, glm::normalize(heading), 0.0f};
  float steer = 0.0f;
  const float dt = 0.02f;
  for (; r.steps < maxSteps; ++r.steps) {
    const DriveAxes axes = follower.update(pose);
    EXPECT_LE(std::abs(axes.vertical), 1.0f);
    EXPECT_LE(std::abs(axes.horizontal), 1.0f);
    float accel = 0.0f;
    if (axes.vertical > 0.0f) accel = pose.speed < -0.5f ? 7.0f * axes.vertical : 3.0f * axes.vertical;
    else if (axes.vertical < 0.0f) accel = pose.speed > 0.5f ? 7.0f * axes.vertical : 1.5f * axes.vertical;
    else accel = -std::clamp(pose.speed, -0.15f, 0.15f) / dt * 0.02f;  // rolling resistance
    pose.speed += accel * dt;
    steer += std::clamp(axes.horizontal - steer, -4.0f * dt, 4.0f * dt);
    const float yawRate = pose.speed * std::tan(steer * 35.0f * kRadians) / 3.6f;
    const float c = std::cos(yawRate * dt), s = std::sin(yawRate * dt);
    // Turning right (positive) takes +z towards +x.
    pose.forward = glm::normalize(Vec2{pose.forward.x * c + pose.forward.y * s, -pose.forward.x * s + pose.forward.y * c});
    pose.position += pose.forward * pose.speed * dt;
    r.worstOffPath = std::max(r.worstOffPath, distanceToPath(pose.position, follower.path()));
    if (glm::distance(pose.position, near) < 4.0f) r.fastestNear = std::max(r.fastestNear, pose.speed);
    if (follower.distanceToStop() < 0.3f && std::abs(pose.speed) < 0.05f) break;
  }
  r.end = pose.position;
  r.endSpeed = pose.speed;
  return r;
}

TEST(PathFollowerTest, TurnsAreSignedRightPositive) {
  EXPECT_NEAR(turnDegrees({0, 1}, {1, 0}), 90.0f, 1e-3f);
  EXPECT_NEAR(turnDegrees({0, 1}, {-1, 0}), -90.0f, 1e-3f);
  EXPECT_NEAR(turnDegrees({1, 0}, {1, 0}), 0.0f, 1e-3f);
}

TEST(PathFollowerTest, ThePedalNeverReversesWhenAStopIsWanted) {
  EXPECT_EQ(pedalFor(0.0f, 0.2f, 0.5f), 0.0f);   // standing: the brake would reverse
  EXPECT_LT(pedalFor(0.0f, 5.0f, 0.5f), 0.0f);   // rolling: brake
  EXPECT_GT(pedalFor(10.0f, 2.0f, 0.5f), 0.0f);  // speed up
  EXPECT_LT(pedalFor(-1.0f, 0.0f, 0.5f), 0.0f);  // reverse from standing
  EXPECT_EQ(pedalFor(-1.0f, -0.2f, 0.0f), 0.0f);
  // A pedal that acts is pressed past the driving input's dead zone.
  EXPECT_GE(std::abs(pedalFor(3.0f, 2.9f, 0.35f)), 0.15f);
}

TEST(PathFollowerTest, DrivesAnLShapedRouteSlowingForTheTurnAndStopsOnTheMark) {
  const std::vector<Vec2> path = {{0, 0}, {0, 80}, {50, 80}};
  PathFollower follower(path);
  const DriveResult r = drive(follower, {0, 0}, {0, 1}, {0, 80});
  EXPECT_LT(glm::distance(r.end, Vec2{50, 80}), 1.0f);
  EXPECT_NEAR(r.endSpeed, 0.0f, 0.1f);
  // Within the half-width of a 12 m road, and slowed down for the corner
  // from the cruising speed it reaches on the way there.
  EXPECT_LT(r.worstOffPath, 5.0f);
  EXPECT_LT(r.fastestNear, 0.6f * PathFollowerSettings{}.cruiseSpeed);
}

TEST(PathFollowerTest, PullsOffTheRoadIntoABayBesideIt) {
  // A road along +z with a bay 11 m to its right, its centre abreast of the
  // road point at z = 60.
  const std::vector<Vec3> route = {{0, 0, 0}, {0, 0, 30}, {0, 0, 60}, {11, 0, 60}};
  const BayPose bay{{11, 60}, {0, 1}};
  const ApproachPath approach = approachPath(route, bay);
  EXPECT_EQ(approach.parkingDirection, Vec2(0, 1));
  EXPECT_EQ(approach.points.back(), bay.centre);
  PathFollower follower(approach.points);
  const DriveResult r = drive(follower, {0, 0}, {0, 1}, {11, 60});
  // Both sensors of the bay are covered within about a metre of its centre.
  EXPECT_LT(std::abs(r.end.y - 60.0f), 0.8f);
  EXPECT_LT(std::abs(r.end.x - 11.0f), 1.0f);
  EXPECT_NEAR(r.endSpeed, 0.0f, 0.1f);
}

TEST(PathFollowerTest, ABayReachedFromTheOtherWayIsEnteredFacingThatWay) {
  const std::vector<Vec3> route = {{0, 0, 100}, {0, 0, 60}, {11, 0, 60}};
  const ApproachPath approach = approachPath(route, BayPose{{11, 60}, {0, 1}});
  EXPECT_EQ(approach.parkingDirection, Vec2(0, -1));
  // The swerve begins on the road, the straight run in the bay's line.
  ASSERT_GE(approach.points.size(), 3u);
  EXPECT_EQ(approach.points[approach.points.size() - 2].x, 11.0f);
  EXPECT_GT(approach.points[approach.points.size() - 2].y, 60.0f);
}

}  // namespace
}  // namespace fc::autoplay

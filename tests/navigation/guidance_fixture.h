#pragma once
// A route guidance on a scene object, following a "Vehicle" object, with a
// road guidance provider on a given road graph, and helpers to drive the
// vehicle along what the guidance shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/engine.h"
#include "platform/navigation.h"
#include "sdk/navigation/road_graph.h"
#include "sdk/navigation/road_guidance_provider.h"
#include "support/test_context.h"

namespace fc::testing {

// A 3 by 3 grid of roads 100 m apart, from (0, 0) to (200, 200) on the ground,
// with three bays 11 m off the road, between crossings.
inline std::shared_ptr<const nav::RoadGraph> smallGrid() {
  std::vector<nav::RoadLine> lines;
  for (float c : {0.0f, 100.0f, 200.0f}) {
    lines.push_back({{0.0f, c}, {200.0f, c}});
    lines.push_back({{c, 0.0f}, {c, 200.0f}});
  }
  return std::make_shared<const nav::RoadGraph>(nav::RoadGraph::build(lines));
}
inline std::vector<Vec3> smallGridBays() {
  return {{150.0f, 0.0f, 211.0f}, {211.0f, 0.0f, 50.0f}, {50.0f, 0.0f, 89.0f}};
}

class GuidanceHarness {
 public:
  GuidanceHarness(std::shared_ptr<const nav::RoadGraph> graph, std::vector<Vec3> routePoints, Vec3 start)
      : vehicle(ctx.object("Vehicle")),
        guidance(ctx.object("Navigation").addComponent<RouteGuidance>()),
        provider(std::make_shared<nav::RoadGuidanceProvider>(std::move(graph), std::move(routePoints))) {
    vehicle.transform().setPosition(start);
    guidance.provider = provider;
    guidance.follow = refOf(vehicle.transform());
  }

  // Puts the vehicle at `p` and runs one frame.
  void driveTo(Vec3 p) {
    vehicle.transform().setPosition(p);
    ctx.frames(1);
  }

  std::vector<Vec3> remaining() const {
    const auto r = guidance.remainingRoute();
    return {r.begin(), r.end()};
  }

  // Drives along the route shown now in steps of `step` metres, a frame a
  // step, checking at each that the guidance never points back along the
  // route, never adds to the distance and never plans again. Returns how many waypoints it passed.
  int driveAlongRoute(float step) {
    const std::vector<Vec3> route = remaining();
    int lastNext = static_cast<int>(provider->roadRoute().nextIndex());
    const int firstNext = lastNext;
    float lastDistance = guidance.remainingDistance();
    const int replans = guidance.route().replans;
    for (size_t i = 1; i < route.size(); ++i) {
      const Vec3 a = route[i - 1];
      const Vec3 b = route[i];
      const int steps = std::max(1, static_cast<int>(glm::distance(a, b) / step));
      for (int s = 1; s <= steps; ++s) {
        driveTo(a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps)));
        const int next = static_cast<int>(provider->roadRoute().nextIndex());
        EXPECT_GE(next, lastNext) << "leg " << i;
        EXPECT_LE(guidance.remainingDistance(), lastDistance + 0.01f) << "leg " << i;
        EXPECT_EQ(guidance.route().replans, replans) << "leg " << i;
        lastNext = next;
        lastDistance = guidance.remainingDistance();
      }
    }
    return lastNext - firstNext;
  }

  TestContext ctx;
  GameObject& vehicle;
  RouteGuidance& guidance;
  std::shared_ptr<nav::RoadGuidanceProvider> provider;
};

// Length of a polyline on the ground.
inline float groundLength(std::span<const Vec3> points) {
  float length = 0.0f;
  for (size_t i = 1; i < points.size(); ++i)
    length += glm::distance(nav::groundPoint(points[i - 1]), nav::groundPoint(points[i]));
  return length;
}

}  // namespace fc::testing

// Road graph speed on the city: the build done once per scene, and the
// queries route guidance makes when a mission starts and while driving.
#include <benchmark/benchmark.h>

#include <vector>

#include "scenes/city_layout.h"
#include "sdk/navigation/road_graph.h"
#include "sdk/navigation/road_route.h"

namespace {

using fc::Vec2;

void BM_BuildCityGraph(benchmark::State& state) {
  const auto lines = fc::city::roadLines(fc::city::cityLayout());
  for (auto _ : state) benchmark::DoNotOptimize(fc::nav::RoadGraph::build(lines));
}
BENCHMARK(BM_BuildCityGraph);

void BM_NearestRoadPoint(benchmark::State& state) {
  const auto& graph = fc::city::cityRoadGraph();
  float x = -290.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(graph.nearestRoadPoint({x, 17.0f}));
    x = x > 290.0f ? -290.0f : x + 7.3f;
  }
}
BENCHMARK(BM_NearestRoadPoint);

// Corner to corner: the longest route Dijkstra settles in the city.
void BM_ShortestRouteAcrossTheCity(benchmark::State& state) {
  const auto& graph = fc::city::cityRoadGraph();
  for (auto _ : state) benchmark::DoNotOptimize(graph.shortestRoute({-295.0f, -280.0f}, {295.0f, 280.0f}));
}
BENCHMARK(BM_ShortestRouteAcrossTheCity);

// The same route planned again while driving, as guidance does after a wrong
// turn: the search and the route kept from one plan to the next.
void BM_PlanAgainAcrossTheCity(benchmark::State& state) {
  const auto& graph = fc::city::cityRoadGraph();
  fc::nav::RoadReach reach;
  std::vector<Vec2> route;
  fc::nav::RoadRoute followed({}, fc::nav::RoadRoute::kDefaultReachRadius);
  for (auto _ : state) {
    graph.reachFrom({-295.0f, -280.0f}, reach);
    graph.shortestRoute(reach, {295.0f, 280.0f}, route);
    followed.assign({-295.0f, -280.0f}, route);
    benchmark::DoNotOptimize(followed.track().length());
  }
}
BENCHMARK(BM_PlanAgainAcrossTheCity);

// Start to every mission bay in turn, as the missions follow one another.
void BM_ShortestRouteToEachBay(benchmark::State& state) {
  const auto& city = fc::city::cityLayout();
  const auto& graph = fc::city::cityRoadGraph();
  const Vec2 start = fc::nav::groundPoint(city.spawn.position);
  size_t n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(graph.shortestRoute(start, fc::nav::groundPoint(city.routePoints[n])));
    n = (n + 1) % city.routePoints.size();
  }
}
BENCHMARK(BM_ShortestRouteToEachBay);

// The per-frame guidance step while driving.
void BM_NextWaypointAndRemaining(benchmark::State& state) {
  const auto& graph = fc::city::cityRoadGraph();
  const auto waypoints = graph.shortestRoute({-295.0f, -280.0f}, {295.0f, 280.0f});
  fc::nav::RoadRoute route(*waypoints);
  const Vec2 position{-200.0f, -300.0f};
  for (auto _ : state) {
    benchmark::DoNotOptimize(route.nextWaypoint(position));
    benchmark::DoNotOptimize(route.remainingDistance());
  }
}
BENCHMARK(BM_NextWaypointAndRemaining);

}  // namespace

BENCHMARK_MAIN();

// What the guidance costs each drawn frame in the city: following the route,
// the cue, and the minimap around the vehicle; and indexing the city's map
// once when the mission scene loads.
#include <benchmark/benchmark.h>

#include <memory>

#include "scenes/city_layout.h"
#include "sdk/navigation/guidance_cue.h"
#include "sdk/navigation/minimap.h"
#include "sdk/navigation/road_guidance_provider.h"

namespace {

using fc::Vec2;
using fc::Vec3;

std::shared_ptr<const fc::NavigationMap> cityMap() {
  return {std::shared_ptr<const fc::NavigationMap>{}, &fc::city::cityNavigationMap()};
}

void BM_IndexTheCityMap(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(fc::nav::Minimap(cityMap()));
}
BENCHMARK(BM_IndexTheCityMap);

// The vehicle driving east along the street in front of the fire station.
Vec2 along(int step) { return {-280.0f + static_cast<float>(step % 560), 60.0f}; }

void BM_MinimapFrameInTheCity(benchmark::State& state) {
  fc::nav::Minimap map(cityMap());
  fc::nav::MinimapFrame frame;
  const Vec3 route[] = {{-280, 0, 60}, {0, 0, 60}, {0, 0, 120}, {60, 0, 120}};
  int step = 0;
  for (auto _ : state) {
    fc::nav::MinimapView view;
    view.centre = along(step++);
    view.vehicleHeading = 1.5708f + 0.001f * static_cast<float>(step % 100);
    map.frame(view, route, Vec3{60, 0, 131}, frame);
    benchmark::DoNotOptimize(frame.areas.data());
  }
}
BENCHMARK(BM_MinimapFrameInTheCity);

// One frame of following a planned route across the city, then the cue.
void BM_FollowAndCue(benchmark::State& state) {
  const fc::city::CityLayout& city = fc::city::cityLayout();
  fc::nav::RoadGuidanceProvider provider({std::shared_ptr<const fc::nav::RoadGraph>{}, &fc::city::cityRoadGraph()},
                                         city.routePoints);
  provider.routeTo(19);
  provider.follow(city.spawn.position);
  const auto route = provider.view().remaining;
  const std::vector<Vec3> path(route.begin(), route.end());
  size_t leg = 1;
  float t = 0.0f;
  for (auto _ : state) {
    const Vec3 p = path[leg - 1] + (path[leg] - path[leg - 1]) * t;
    provider.follow(p);
    benchmark::DoNotOptimize(fc::nav::guidanceCue(provider.view(), {1.0f, 0.0f}));
    t += 0.05f;
    if (t > 1.0f) {
      t = 0.0f;
      if (++leg == path.size()) {
        leg = 1;
        provider.routeTo(19);
        provider.follow(path.front());
      }
    }
  }
}
BENCHMARK(BM_FollowAndCue);

}  // namespace

BENCHMARK_MAIN();

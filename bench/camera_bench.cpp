// What keeping the chase camera clear costs on the mission scene's city:
// indexing the standing shapes (once per scene), taking in a frame's moving
// shapes and emitters, one sweep of the camera's way back, the same against
// every shape without the index (what the index saves), the lines of sight
// from the camera to the points it keeps in view on the vehicle, and the camera's
// whole frame, with the heap allocations a steady frame makes (must be 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "app/camera_obstacles.h"
#include "app/game_camera.h"
#include "app/game_setup.h"
#include "app/sight_targets.h"
#include "frontend/scene_snapshot.h"
#include "platform/engine.h"
#include "scenes/city_layout.h"
#include "support/counting_allocator.h"

namespace fc {
namespace {

// The mission scene, started and standing at the spawn.
struct City {
  Engine engine;
  frontend::SceneSnapshot scene;

  City() {
    StoreOptions store;
    store.inMemory = true;
    app::installGame(engine, store, sdk::SdkSettings{});
    engine.loadSceneNow(1);
    for (int i = 0; i < 3; ++i) engine.frame();
    frontend::takeSnapshot(engine, scene);
  }
};

City& city() {
  static City c;
  return c;
}

// Camera ways along the city's roads: from 4.7 m above a lane back 9 m, in
// the four directions, near trees, lamp posts and buildings alike.
std::vector<std::pair<Vec3, Vec3>> roadWays() {
  std::vector<std::pair<Vec3, Vec3>> ways;
  for (float road = -300.0f; road <= 300.0f; road += 60.0f)
    for (float along = -290.0f; along <= 290.0f; along += 7.0f) {
      const Vec3 a{road + 3.0f, 4.7f, along}, b{along, 4.7f, road - 3.0f};
      ways.push_back({a, a + Vec3{0, 0, -9}});
      ways.push_back({b, b + Vec3{9, 0, 0}});
    }
  return ways;
}

void BM_IndexTheCity(benchmark::State& state) {
  const frontend::SceneSnapshot& scene = city().scene;
  for (auto _ : state) {
    app::CameraObstacles obstacles;
    obstacles.update(scene, nullptr);
    benchmark::DoNotOptimize(obstacles.standingCount());
  }
  app::CameraObstacles obstacles;
  obstacles.update(scene, nullptr);
  state.counters["standing"] = static_cast<double>(obstacles.standingCount());
  state.counters["drawn_static"] = static_cast<double>(scene.staticMeshes.size());
}
BENCHMARK(BM_IndexTheCity)->Unit(benchmark::kMillisecond);

void BM_TakeInAFramesMovingShapes(benchmark::State& state) {
  const frontend::SceneSnapshot& scene = city().scene;
  app::CameraObstacles obstacles;
  obstacles.update(scene, nullptr);
  for (auto _ : state) obstacles.update(scene, nullptr);
  state.counters["moving"] = static_cast<double>(obstacles.movingCount());
}
BENCHMARK(BM_TakeInAFramesMovingShapes)->Unit(benchmark::kMicrosecond);

void BM_SweepTheWayBack(benchmark::State& state) {
  app::CameraObstacles obstacles;
  obstacles.update(city().scene, nullptr);
  const auto ways = roadWays();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(obstacles.sweep(ways[i].first, ways[i].second, 0.5f));
    i = (i + 1) % ways.size();
  }
}
BENCHMARK(BM_SweepTheWayBack)->Unit(benchmark::kMicrosecond);

// The same ways tested against every shape, as a scan of the scene would.
void BM_SweepTheWayBackWithoutTheIndex(benchmark::State& state) {
  std::vector<app::Obstacle> all;
  for (const frontend::MeshItem& item : city().scene.staticMeshes)
    if (frontend::shapeBounds(item.model).max.y >= app::kKneeHeight)
      all.push_back(app::obstacleOf(item.shape, item.model));
  const auto ways = roadWays();
  size_t i = 0;
  for (auto _ : state) {
    float first = 1.0f;
    for (const app::Obstacle& o : all)
      if (const auto t = app::sweepSphere(o, ways[i].first, ways[i].second - ways[i].first, 0.5f))
        first = std::min(first, *t);
    benchmark::DoNotOptimize(first);
    i = (i + 1) % ways.size();
  }
}
BENCHMARK(BM_SweepTheWayBackWithoutTheIndex)->Unit(benchmark::kMicrosecond);

// The sight lines of one camera place: from 4.7 m above a lane and 9 m back
// to the top of an engine standing in the lane and the road ahead of it, and
// again a quarter of a second on at 15 m/s, as the camera asks per place it tries.
void BM_SeeTheVehicle(benchmark::State& state) {
  app::CameraObstacles obstacles;
  obstacles.update(city().scene, nullptr);
  const auto ways = roadWays();
  std::vector<std::pair<Vec3, app::SightTargets>> views;
  std::vector<Vec3> leads;
  for (const auto& [pivot, camera] : ways) {
    const Vec3 ahead = glm::normalize(pivot - camera);
    const Vec3 centre = pivot + Vec3{0, -3.4f, 0};
    const Vec3 across = glm::abs(Vec3{ahead.z, 0, ahead.x}) * 1.2f;
    const app::Obstacle body =
        app::boxBetween(centre - across - glm::abs(ahead) * 4.0f - Vec3{0, 1.05f, 0},
                        centre + across + glm::abs(ahead) * 4.0f + Vec3{0, 1.05f, 0});
    views.push_back({camera, app::sightTargets(body, pivot + Vec3{0, -2.8f, 0} + ahead * 3.0f)});
    leads.push_back(ahead * 3.75f);
  }
  size_t i = 0, seen = 0;
  for (auto _ : state) {
    const bool all = app::seesAll(obstacles, views[i].first, views[i].second, 0.05f, leads[i]);
    seen += all;
    benchmark::DoNotOptimize(all);
    i = (i + 1) % views.size();
  }
  state.counters["seen_share"] = static_cast<double>(seen) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SeeTheVehicle)->Unit(benchmark::kMicrosecond);

// The chase camera's frame at the spawn, the garage's wall right behind.
void BM_ChaseCameraFrame(benchmark::State& state) {
  City& c = city();
  app::GameCamera camera;
  for (int i = 0; i < 10; ++i) camera(c.engine, c.scene, 16.0f / 9.0f);  // placed, indexed
  const uint64_t before = testing::allocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(camera(c.engine, c.scene, 16.0f / 9.0f).position);
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(testing::allocationCount() - before) /
                                                          static_cast<double>(state.iterations()));
  state.counters["pulled_m"] = camera.pull();
}
BENCHMARK(BM_ChaseCameraFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fc

BENCHMARK_MAIN();

// A frame of the game's real scenes, built by the scene code on Bullet physics,
// with the heap allocations a steady frame makes:
// - the mission scene while the fire engine drives up and down its road;
// - the garage standing in its showroom;
// - the same drive played by a script through `firecrew run`'s runner, whose
//   per-frame work (ads clock, pointers, class notes) counts too.
// Each run builds its scene afresh and warms up first (starts, capacities,
// the briefing), so only steady frames are timed and counted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "app/game_setup.h"
#include "app/script/script_parser.h"
#include "app/script/script_runner.h"
#include "engine/bullet_physics.h"
#include "platform/engine.h"
#include "support/counting_allocator.h"

namespace fc {
namespace {

constexpr int kWarmUpFrames = 600;  // 10 s: the vehicle is rolling, every start has run

std::unique_ptr<Engine> gameEngine(int scene) {
  auto engine = std::make_unique<Engine>();
  StoreOptions store;
  store.inMemory = true;
  app::installGame(*engine, store, sdk::SdkSettings{});
  engine->loadSceneNow(scene);
  return engine;
}

// The driver's hands on a gamepad, by frame: 4 s on the throttle, half a
// second of it steering left, 3.5 s more throttle, then 6 s on the brake,
// which stops the engine and backs it up; over and over.
void drive(Engine& engine, int64_t frame) {
  constexpr int64_t kCycle = 14 * 60;
  const int64_t t = frame % kCycle;
  const bool throttle = t < 8 * 60;
  const bool steer = t >= 4 * 60 && t < 4 * 60 + 30;
  engine.input().setAxis("Vertical", throttle ? 1.0f : -1.0f);
  engine.input().setAxis("Horizontal", steer ? -1.0f : 0.0f);
}

double perFrame(uint64_t count, int64_t frames) { return static_cast<double>(count) / static_cast<double>(frames); }

void BM_MissionSceneDriving(benchmark::State& state) {
  std::unique_ptr<Engine> engine = gameEngine(1);
  int64_t frame = 0;
  for (; frame < kWarmUpFrames; ++frame) {
    drive(*engine, frame);
    engine->frame();
  }
  const uint64_t before = testing::allocationCount();
  for (auto _ : state) {
    drive(*engine, frame++);
    engine->frame();
  }
  state.counters["allocs_per_frame"] = perFrame(testing::allocationCount() - before, state.iterations());
  state.counters["objects"] = static_cast<double>(engine->objectCount());
  if (auto* bullet = dynamic_cast<BulletPhysics*>(&engine->physics())) {
    state.counters["colliders"] = static_cast<double>(bullet->activeColliderCount());
    state.counters["colliders_followed"] = static_cast<double>(bullet->colliderCount());
  }
}
// 50 s of driving a run: long enough for a steady figure, short enough that
// the vehicle stays on the roads it starts on.
BENCHMARK(BM_MissionSceneDriving)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(5);

void BM_GarageFrame(benchmark::State& state) {
  std::unique_ptr<Engine> engine = gameEngine(0);
  for (int i = 0; i < kWarmUpFrames; ++i) engine->frame();
  const uint64_t before = testing::allocationCount();
  for (auto _ : state) engine->frame();
  state.counters["allocs_per_frame"] = perFrame(testing::allocationCount() - before, state.iterations());
  state.counters["objects"] = static_cast<double>(engine->objectCount());
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(5);

// Swallows what the runner prints.
class NullBuffer final : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

// The drive of BM_MissionSceneDriving as a script: mission 0 from the
// garage's carousel, then the throttle and brake widgets held in turn, four
// times. The first time round warms up; the frames after it are timed and
// counted from the runner's frame hook.
void BM_ScriptedDrive(benchmark::State& state) {
  std::string text =
      "scene 0\nframes 2\nclick GarageManager.PlayBtn\nclick \"Mission 0 Button\"\nseconds 1.3\nframes 2\n";
  for (int i = 0; i < 4; ++i)
    text +=
        "press \"Throttle\"\nseconds 4\npress \"Steer Left\"\nseconds 0.5\nrelease \"Steer Left\"\nseconds 3.5\n"
        "release \"Throttle\"\npress \"Brake\"\nseconds 6\nrelease \"Brake\"\n";
  constexpr double kWarmUpSeconds = 1.4 + 14.0;  // the garage, loading, the mission's start, one round
  const script::Script parsed = script::parseScript(text, "drive.fcs");
  NullBuffer sink;
  std::ostream out(&sink);

  int64_t frames = 0;
  uint64_t allocations = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    Engine engine;
    StoreOptions store;
    store.inMemory = true;
    app::installGame(engine, store, sdk::SdkSettings{});
    script::ScriptRunner runner(engine, parsed, out, out);
    // From the end of the warm-up to the end of the last frame, so that the
    // runner's closing summary is not counted.
    int64_t steady = -1;
    uint64_t countAt = 0, countEnd = 0;
    std::chrono::steady_clock::time_point timeAt, timeEnd;
    runner.setFrameHook([&] {
      const uint64_t count = testing::allocationCount();
      const auto now = std::chrono::steady_clock::now();
      if (steady >= 0) {
        ++steady;
      } else if (engine.time().unscaledTime >= kWarmUpSeconds) {
        steady = 0;
        countAt = count;
        timeAt = now;
      }
      countEnd = count;
      timeEnd = now;
    });
    runner.run();
    seconds += std::chrono::duration<double>(timeEnd - timeAt).count();
    allocations += countEnd - countAt;
    frames += steady;
  }
  state.counters["allocs_per_frame"] = perFrame(allocations, frames);
  state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(frames);
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_ScriptedDrive)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
}  // namespace fc

BENCHMARK_MAIN();

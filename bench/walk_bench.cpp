// What walking on foot costs each frame in the garage's hall: the walker's
// step (a sweep up, across with sliding, and down through Bullet's world of
// the hall's walls, shelves and four fire engines), walking in the open and
// pressed sliding along a wall.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/bullet_physics.h"
#include "engine/memory_store.h"
#include "garage/walk_mode.h"
#include "input/character_control.h"
#include "platform/engine.h"
#include "scenes/game_scenes.h"
#include "scenes/garage_scene.h"

namespace {

struct Hall {
  Hall() {
    engine.setStore(std::make_unique<fc::MemoryStore>());
    engine.setPhysics(std::make_unique<fc::BulletPhysics>());
    fc::registerGameScenes(engine);
    engine.loadSceneNow(fc::kGarageSceneIndex);
    engine.frame();
    engine.click(*engine.findObject("Walk Button"));
    for (int i = 0; i < 5; ++i) engine.frame();
    walker = engine.findObjectOfType<fc::CharacterControl>();
  }
  fc::Engine engine;
  fc::CharacterControl* walker = nullptr;
};

// Walking across the open floor and over the turntable's edge, turning slowly.
void BM_WalkerStepInTheOpen(benchmark::State& state) {
  Hall hall;
  fc::Input& in = hall.engine.input();
  in.setAxis("Vertical", 1.0f);
  in.setAxis("Look X", 0.3f);
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 600 == 0) hall.walker->placeAt({8, 0.02f, -14}, 0.0f);
    hall.walker->lateUpdate();
    benchmark::DoNotOptimize(hall.walker->transform().position());
  }
}
BENCHMARK(BM_WalkerStepInTheOpen);

// Pressed into the hall's front wall at an angle: every step slides.
void BM_WalkerStepSlidingAlongAWall(benchmark::State& state) {
  Hall hall;
  hall.walker->placeAt({0, 0.02f, -19}, 150.0f);
  fc::Input& in = hall.engine.input();
  in.setAxis("Vertical", 1.0f);
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 600 == 0) hall.walker->placeAt({0, 0.02f, -19}, 150.0f);
    hall.walker->lateUpdate();
    benchmark::DoNotOptimize(hall.walker->transform().position());
  }
}
BENCHMARK(BM_WalkerStepSlidingAlongAWall);

}  // namespace

BENCHMARK_MAIN();

// One frame of a scene of 500 objects and 100 behaviours doing simple
// per-frame work (no physics), and the heap allocations a steady-state frame
// makes (the counter must read 0).
#include <benchmark/benchmark.h>

#include "support/counting_allocator.h"
#include "platform/engine.h"

namespace fc {
namespace {

// Turns its object a little each frame and, every tenth one, runs a sequence
// that waits in a loop: the usual load of a mission scene.
class Spinner final : public Behaviour {
  FC_BEHAVIOUR(Spinner)
 public:
  bool waits = false;
  int ticks = 0;

  void start() override {
    if (waits) startCoroutine(Tick());
  }
  void update() override {
    transform().rotateLocal(kUp, 90.0f * engine().time().deltaTime);
    transform().translate(transform().forward() * 0.01f);
  }
  Task Tick() {
    for (;;) {
      co_await WaitSeconds{0.1f};
      ++ticks;
    }
  }
};

const ClassInfo& Spinner::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Spinner>("Spinner").field("ticks", &Spinner::ticks).build();
  return info;
}

void buildScene(Engine& engine) {
  // 100 roots of five objects each; the root carries the behaviour.
  for (int i = 0; i < 100; ++i) {
    GameObject& root = engine.createObject("root");
    root.addComponent<Spinner>().waits = i % 10 == 0;
    GameObject* parent = &root;
    for (int j = 0; j < 4; ++j) parent = &engine.createObject("part", parent);
  }
}

void BM_Frame500Objects100Behaviours(benchmark::State& state) {
  Engine engine;
  buildScene(engine);
  for (int i = 0; i < 120; ++i) engine.frame();  // warm up: starts, capacities
  const uint64_t before = testing::allocationCount();
  for (auto _ : state) engine.frame();
  const uint64_t allocations = testing::allocationCount() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["objects"] = static_cast<double>(engine.objectCount());
}
BENCHMARK(BM_Frame500Objects100Behaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fc

BENCHMARK_MAIN();

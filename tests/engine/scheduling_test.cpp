// Timed calls and sequences against the time scale, calls by name, ways of
// stopping sequences, structural changes during a pass, and scenes by build
// index, immediate and in the background.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "support/test_context.h"

namespace fc {
namespace {

// A behaviour with a counter, a named operation and a few sequences.
class Worker final : public Behaviour {
  FC_BEHAVIOUR(Worker)
 public:
  int pings = 0;
  int updates = 0;
  std::vector<std::string> steps;
  int* updateSink = nullptr;  // counts on after the worker is gone
  bool stopSelf = false;

  void update() override {
    ++updates;
    if (updateSink) ++*updateSink;
  }
  void Ping() { ++pings; }
  void Add(int n) { pings += n; }

  // Waits twice; with stopSelf it stops itself between the waits.
  Task TwoWaits() {
    steps.push_back("begin");
    co_await WaitSeconds{0.5f};
    steps.push_back("middle");
    if (stopSelf) stopAllCoroutines();
    co_await WaitSeconds{0.5f};
    steps.push_back("end");
  }
};

const ClassInfo& Worker::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Worker>("Worker")
                                    .op("Ping", &Worker::Ping)
                                    .op("Add", &Worker::Add)
                                    .field("pings", &Worker::pings)
                                    .build();
  return info;
}

class Scheduling : public ::testing::Test {
 protected:
  Scheduling() : worker(ctx.object("worker").addComponent<Worker>()) { ctx.frames(1); }
  testing::TestContext ctx;
  Worker& worker;
};

TEST_F(Scheduling, TimedCallStandsStillAtTimeScaleZeroWhileFramesGoOn) {
  worker.invoke("Ping", 0.5f);
  ctx.frames(10);
  ctx.engine().setTimeScale(0.0f);
  const int updates = worker.updates;
  ctx.frames(300);
  EXPECT_EQ(worker.pings, 0);
  EXPECT_EQ(worker.updates, updates + 300);  // per-frame hooks do not stop
  ctx.engine().setTimeScale(1.0f);
  ctx.frames(19);
  EXPECT_EQ(worker.pings, 0);
  ctx.frames(1);  // 10 + 20 frames of 1/60 s make the 0.5 s
  EXPECT_EQ(worker.pings, 1);
  EXPECT_EQ(ctx.engine().pendingInvokeCount(), 0u);
}

TEST_F(Scheduling, CallsReachRegisteredOperationsByName) {
  EXPECT_TRUE(worker.call("Add", Value{3}));
  EXPECT_TRUE(worker.call("Ping"));
  EXPECT_FALSE(worker.call("Missing"));
  EXPECT_EQ(worker.pings, 4);
  worker.invoke("Missing", 0.0f);
  ctx.frames(1);
  EXPECT_EQ(ctx.log().count("Trying to invoke method: Worker.Missing couldn't be called.", Log::Level::Error), 1u);
}

struct StopCase {
  const char* name;
  // Runs while the first wait is pending.
  void (*stop)(Worker& w);
  std::vector<std::string> expected;
};

class StoppingSequences : public Scheduling, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppingSequences, StoppedSequencesNeverResume) {
  const StopCase& c = GetParam();
  worker.startCoroutine(worker.TwoWaits());
  worker.invoke("Ping", 0.2f);
  ctx.frames(6);
  c.stop(worker);
  ctx.simulate(2.0);
  worker.gameObject().setActive(true);
  ctx.simulate(2.0);
  EXPECT_EQ(worker.steps, c.expected);
  EXPECT_EQ(ctx.engine().runningCoroutineCount(), 0u);
  EXPECT_EQ(worker.pings, 1);  // timed calls go on in every case
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StoppingSequences,
    ::testing::Values(
        StopCase{"NotStopped", [](Worker&) {}, {"begin", "middle", "end"}},
        StopCase{"StoppedFromOutside", [](Worker& w) { w.stopAllCoroutines(); }, {"begin"}},
        StopCase{"StopsItself", [](Worker& w) { w.stopSelf = true; }, {"begin", "middle"}},
        StopCase{"ObjectDeactivated", [](Worker& w) { w.gameObject().setActive(false); }, {"begin"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Creates one object and destroys another in its per-frame hook.
class Spawner final : public Behaviour {
  FC_BEHAVIOUR(Spawner)
 public:
  ObjectRef victim;
  ObjectRef spawned;
  bool armed = false;
  void update() override {
    if (!armed || spawned) return;
    GameObject& g = engine().createObject("spawned");
    g.addComponent<Worker>();
    spawned = g.ref();
    if (GameObject* v = victim.get()) engine().destroy(*v);
  }
};

const ClassInfo& Spawner::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Spawner>("Spawner").build();
  return info;
}

TEST_F(Scheduling, ObjectsCreatedOrDestroyedInAPassDoNotDisturbIt) {
  auto& spawner = ctx.object("spawner").addComponent<Spawner>();
  GameObject& victim = ctx.object("victim");
  int lateUpdates = 0;
  auto& late = victim.addComponent<Worker>();
  late.updateSink = &lateUpdates;
  spawner.victim = victim.ref();
  const Ref<Worker> lateRef = refOf(late);
  ctx.frames(1);  // both start
  const int workerUpdates = worker.updates;
  ASSERT_EQ(lateUpdates, 1);
  spawner.armed = true;
  ctx.frames(1);  // the spawner acts
  ASSERT_TRUE(spawner.spawned);
  EXPECT_EQ(worker.updates, workerUpdates + 1);
  EXPECT_EQ(lateUpdates, 2);  // destroyed at the frame's end, after its own update
  EXPECT_FALSE(lateRef);
  auto* fresh = spawner.spawned->getComponent<Worker>();
  EXPECT_EQ(fresh->updates, 0);  // woken at once, starts next frame
  ctx.frames(1);
  EXPECT_EQ(fresh->updates, 1);
  EXPECT_EQ(worker.updates, workerUpdates + 2);
}

TEST(Scenes, LoadByBuildIndexReplacesTheScene) {
  testing::TestContext ctx;
  Engine& e = ctx.engine();
  e.registerScene(0, [](Engine& en) { en.createObject("garage").addComponent<Worker>(); });
  e.registerScene(1, [](Engine& en) { en.createObject("mission"); });
  e.loadSceneNow(0);
  const ObjectRef garage = e.findObject("garage")->ref();
  e.findObject("garage")->getComponent<Worker>()->invoke("Ping", 5.0f);
  ctx.frames(2);
  e.loadScene(1);  // outside a frame: at once
  EXPECT_EQ(e.activeSceneIndex(), 1);
  EXPECT_FALSE(garage);
  EXPECT_NE(e.findObject("mission"), nullptr);
  EXPECT_EQ(e.pendingInvokeCount(), 0u);  // the old scene's timed calls went with it

  e.loadScene(7);
  EXPECT_EQ(e.activeSceneIndex(), 1);
  EXPECT_TRUE(ctx.log().contains("Scene with build index 7 couldn't be loaded"));
}

TEST(Scenes, BackgroundLoadReportsProgressThenSwitchesAtTheFrameEnd) {
  testing::TestContext ctx;
  Engine& e = ctx.engine();
  e.registerScene(0, [](Engine& en) { en.createObject("garage"); });
  e.registerScene(1, [](Engine& en) { en.createObject("mission"); });
  e.loadSceneNow(0);
  const auto load = e.loadSceneAsync(1);
  const int frames = e.settings().backgroundLoadFrames;
  float last = load->progress;
  for (int i = 1; i < frames; ++i) {
    ctx.frames(1);
    EXPECT_GT(load->progress, last);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(e.activeSceneIndex(), 0);
    last = load->progress;
  }
  ctx.frames(1);
  EXPECT_TRUE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress, 1.0f);
  EXPECT_EQ(e.activeSceneIndex(), 1);
  EXPECT_EQ(e.findObject("garage"), nullptr);
}

}  // namespace
}  // namespace fc

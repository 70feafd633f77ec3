// The frame loop: the order of hooks within a frame, timed calls and sequences
// in scaled time, handles that read as empty after a delayed destroy.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "support/test_context.h"

namespace fc {
namespace {

// Records what the engine calls, in order.
class Recorder final : public Behaviour {
  FC_BEHAVIOUR(Recorder)
 public:
  std::vector<std::string>* events = nullptr;
  int pings = 0;

  void awake() override { add("awake"); }
  void start() override { add("start"); }
  void fixedUpdate() override { add("fixed"); }
  void update() override { add("update"); }
  void lateUpdate() override { add("late"); }
  void Ping() {
    ++pings;
    add("ping");
  }
  void Count(int n) { pings += n; }
  Task Sequence() {
    add("seq:begin");
    co_await WaitSeconds{0.5f};
    add("seq:after-wait");
    co_await WaitEndOfFrame{};
    add("seq:end-of-frame");
  }

 private:
  void add(std::string e) {
    if (events) events->push_back(std::move(e));
  }
};

const ClassInfo& Recorder::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Recorder>("Recorder")
                                    .op("Ping", &Recorder::Ping)
                                    .op("Count", &Recorder::Count)
                                    .field("pings", &Recorder::pings)
                                    .build();
  return info;
}

TEST(FrameLoop, HooksRunInTheDocumentedOrder) {
  testing::TestContext ctx;
  std::vector<std::string> events;
  auto& r = ctx.object("r").addComponent<Recorder>();
  r.events = &events;
  ctx.frames(1);  // wake at the frame start, then start, fixed (1/60 < 0.02: none), update, late
  EXPECT_EQ(events, (std::vector<std::string>{"awake", "start", "update", "late"}));
  events.clear();
  ctx.frames(1);  // 2/60 s passed: one fixed step of 0.02 s
  EXPECT_EQ(events, (std::vector<std::string>{"fixed", "update", "late"}));
}

// A behaviour that cannot start yet starts in the first frame after it can,
// however long it waited: its object or a parent activated, or the behaviour
// enabled, also when it was woken long before.
using Change = void (*)(GameObject& parent, GameObject& object, Recorder& r);
struct Readying {
  const char* name;
  Change hold, meanwhile, release;  // `meanwhile`, when set, 30 frames after `hold`
};

TEST(FrameLoop, AWaitingBehaviourStartsInTheFrameAfterItCan) {
  const Readying cases[] = {
      {"object activated", [](GameObject&, GameObject& o, Recorder&) { o.setActive(false); }, nullptr,
       [](GameObject&, GameObject& o, Recorder&) { o.setActive(true); }},
      {"parent activated", [](GameObject& p, GameObject&, Recorder&) { p.setActive(false); }, nullptr,
       [](GameObject& p, GameObject&, Recorder&) { p.setActive(true); }},
      {"enabled", [](GameObject&, GameObject&, Recorder& r) { r.setEnabled(false); }, nullptr,
       [](GameObject&, GameObject&, Recorder& r) { r.setEnabled(true); }},
      // Woken while disabled, enabled while its object is inactive.
      {"woken, enabled, then activated", [](GameObject&, GameObject&, Recorder& r) { r.setEnabled(false); },
       [](GameObject&, GameObject& o, Recorder& r) {
         o.setActive(false);
         r.setEnabled(true);
       },
       [](GameObject&, GameObject& o, Recorder&) { o.setActive(true); }},
  };
  for (const Readying& c : cases) {
    testing::TestContext ctx;
    GameObject& parent = ctx.object("parent");
    GameObject& object = ctx.object("object", &parent);
    std::vector<std::string> events;
    auto& r = object.addComponent<Recorder>();
    r.events = &events;
    c.hold(parent, object, r);
    ctx.object("another").addComponent<Recorder>();  // starts meanwhile
    ctx.frames(30);
    if (c.meanwhile) {
      c.meanwhile(parent, object, r);
      ctx.frames(30);
    }
    EXPECT_EQ(std::count(events.begin(), events.end(), "start"), 0) << c.name;
    c.release(parent, object, r);
    ctx.frames(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "start"), 1) << c.name;
    EXPECT_EQ(events.back(), "late") << c.name;  // it also ran the rest of that frame
  }
}

TEST(FrameLoop, SequenceWaitsScaledSecondsAndFreezesAtTimeScaleZero) {
  testing::TestContext ctx;
  std::vector<std::string> events;
  auto& r = ctx.object("r").addComponent<Recorder>();
  r.events = &events;
  ctx.frames(1);
  events.clear();
  r.startCoroutine(r.Sequence());
  EXPECT_EQ(events, (std::vector<std::string>{"seq:begin"}));
  ctx.engine().setTimeScale(0.0f);
  ctx.frames(120);
  EXPECT_EQ(std::count(events.begin(), events.end(), "seq:after-wait"), 0);
  ctx.engine().setTimeScale(1.0f);
  events.clear();
  ctx.frames(29);
  EXPECT_EQ(std::count(events.begin(), events.end(), "seq:after-wait"), 0);
  ctx.frames(1);  // the 30th frame at 1/60 s completes the 0.5 s
  EXPECT_EQ(std::count(events.begin(), events.end(), "seq:after-wait"), 1);
  EXPECT_EQ(events.back(), "seq:end-of-frame");
}

TEST(FrameLoop, TimedCallByNameAndHandlesEmptyAfterDelayedDestroy) {
  testing::TestContext ctx;
  GameObject& g = ctx.object("ball");
  auto& r = g.addComponent<Recorder>();
  ctx.frames(1);
  r.invoke("Ping", 0.1f);
  ctx.frames(5);
  EXPECT_EQ(r.pings, 0);
  ctx.frames(1);
  EXPECT_EQ(r.pings, 1);

  const ObjectRef handle = g.ref();
  const Ref<Recorder> rref = refOf(r);
  ctx.engine().destroy(g, 3.0f);
  ctx.simulate(2.9);
  EXPECT_TRUE(handle);
  ctx.simulate(0.2);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(rref);
}

TEST(FrameLoop, ToggleChangeFromCodeRaisesBindingsAndFillIsClamped) {
  testing::TestContext ctx;
  auto& r = ctx.object("r").addComponent<Recorder>();
  auto& toggle = ctx.object("toggle").addComponent<Toggle>();
  toggle.onValueChanged.push_back(Binding{refOf<Behaviour>(r), "Count", Value{3}});
  toggle.setIsOn(true);
  toggle.setIsOn(true);  // no change, no event
  toggle.setIsOn(false);
  EXPECT_EQ(r.pings, 6);

  auto& image = ctx.object("gauge").addComponent<Image>();
  image.setFillAmount(1.5f);
  EXPECT_EQ(image.fillAmount(), 1.0f);
  image.setFillAmount(-0.25f);
  EXPECT_EQ(image.fillAmount(), 0.0f);
}

TEST(FrameLoop, EmittersSetToPlayOnAwakeStartOnceTheirObjectIsComplete) {
  testing::TestContext ctx;
  auto& flames = ctx.object("flames").addComponent<ParticleSystem>();
  auto& spray = ctx.object("spray").addComponent<ParticleSystem>();
  spray.playOnAwake = false;  // set after addComponent, as scene code does
  EXPECT_FALSE(flames.isEmitting());
  ctx.frames(1);
  EXPECT_TRUE(flames.isEmitting());
  EXPECT_FALSE(spray.isEmitting());

  // A clone made during play starts at once.
  GameObject& copy = ctx.engine().instantiate(flames.gameObject(), Vec3{0.0f}, Quat{1, 0, 0, 0});
  EXPECT_TRUE(copy.getComponent<ParticleSystem>()->isEmitting());
}

}  // namespace
}  // namespace fc

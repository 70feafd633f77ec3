/*
 * Gives scripts and widget bindings C++ state they can reach by name, through a class table that
 * each behaviour builds once and then shares. Operations change fields directly, while the
 * trigger, pointer and quit hooks are called by the engine and leave counts or positions to be
 * read afterwards. The rewarded ad takes the longest path, from SDK callbacks through the engine's
 * queue into the store.
 */
#include "app/test_behaviours.h"

#include <fmt/format.h>

#include "platform/ads_sdk.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace fc::testing {

// The strings are what scripts and the bindings in the test scene use, so renaming one here breaks
// them without a compile error.
const ClassInfo& Counter::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Counter>("Counter")
                                    .op("Add", &Counter::Add)
                                    .op("Scale", &Counter::Scale)
                                    .op("Arm", &Counter::Arm)
                                    .op("Rename", &Counter::Rename)
                                    .op("ShowOn", &Counter::ShowOn)
                                    .op("Reset", &Counter::Reset)
                                    .field("count", &Counter::count)
                                    .field("speed", &Counter::speed)
                                    .field("armed", &Counter::armed)
                                    .field("label", &Counter::label)
                                    .field("steps", &Counter::steps)
                                    .field("tint", &Counter::tint)
                                    .field("partner", &Counter::partner)
                                    .field("display", &Counter::display)
                                    .build();
  return info;
}

void Counter::Add(int n) {
  count += n;
  engine().log().debug(fmt::format("Added {}", n));
}

// The text is written once, at the call: with count at 5 it reads "count 5" and a later Add does
// not refresh it. A null t clears display and writes nothing.
void Counter::ShowOn(Ref<Text> t) {
  display = t;
  if (t) t->text = fmt::format("count {}", count);
}

const ClassInfo& Sensor::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Sensor>("Sensor")
                                    .field("enters", &Sensor::enters)
                                    .field("stays", &Sensor::stays)
                                    .field("exits", &Sensor::exits)
                                    .field("lastOther", &Sensor::lastOther)
                                    .build();
  return info;
}

// lastOther changes only with a Player collider and keeps its name after the exit, so it tells who
// came in last.
void Sensor::onTriggerEnter(Collider& other) {
  if (other.gameObject().tag() != "Player") return;
  ++enters;
  lastOther = other.gameObject().name();
}
void Sensor::onTriggerStay(Collider& other) {
  if (other.gameObject().tag() == "Player") ++stays;
}
void Sensor::onTriggerExit(Collider& other) {
  if (other.gameObject().tag() == "Player") ++exits;
}

const ClassInfo& PadReader::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<PadReader>("PadReader")
                                    .field("pressed", &PadReader::pressed)
                                    .field("pointerId", &PadReader::pointerId)
                                    .field("downAt", &PadReader::downAt)
                                    .field("now", &PadReader::now)
                                    .field("touchCount", &PadReader::touchCount)
                                    .field("firstTouchPhase", &PadReader::firstTouchPhase)
                                    .field("mouse", &PadReader::mouse)
                                    .build();
  return info;
}

void PadReader::onPointerDown(const PointerEvent& e) {
  pressed = true;
  pointerId = e.pointerId;
  downAt = e.position;
}

// pointerId, downAt and now keep their values, so a script can still read them after the release.
void PadReader::onPointerUp(const PointerEvent&) { pressed = false; }

void PadReader::update() {
  const Input& in = engine().input();
  touchCount = in.touchCount();
  // The input fields are refreshed before the pressed check, so they follow each update even when
  // the pad is not held; now moves only while it is.
  firstTouchPhase = in.touch(0) ? static_cast<int>(in.touch(0)->phase) : -1;
  mouse = in.mousePosition();
  if (!pressed) return;
  // A press that has no touch at this index, such as one made with the mouse, falls back to the
  // mouse position.
  const Touch* t = in.touch(pointerId);
  now = t ? t->position : in.mousePosition();
}

const ClassInfo& Twin::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<Twin>("Twin").field("id", &Twin::id).build();
  return info;
}

const ClassInfo& AdWatcher::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<AdWatcher>("AdWatcher").op("ShowRewarded", &AdWatcher::ShowRewarded).build();
  return info;
}

// An AdsSdk must be set as a service before the call. The callbacks hold a Ref and not a plain
// pointer, because this behaviour may be destroyed while the ad loads or shows.
void AdWatcher::ShowRewarded() {
  AdsSdk* ads = engine().service<AdsSdk>();
  const Ref<AdWatcher> self = refOf(*this);
  // A failed load arrives without an ad and ends here, with nothing shown and no reward. Otherwise
  // showing the ad is posted to the engine and does not run inside the SDK's callback.
  ads->loadRewarded("test-unit", {}, [self](std::optional<AdHandle> ad, std::optional<AdError>) {
    if (!ad || !self) return;
    self->engine().post([self, ad] {
      if (!self) return;
      self->engine().service<AdsSdk>()->showRewarded(*ad, [self](AdReward reward) {
        self->engine().post([self, reward] {
          // Rewards add up: a stored 5 and a reward of 10 leave 15.
          if (self) self->engine().store().setInt("Reward", self->engine().store().getInt("Reward") +
                                                                static_cast<int>(reward.amount));
        });
      });
    });
  });
}

const ClassInfo& QuitNote::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<QuitNote>("QuitNote").build();
  return info;
}

// Adding to the stored number, not setting it to 1, makes a hook that is called twice show up as
// 2.
void QuitNote::onApplicationQuit() { engine().store().setInt("Quits", engine().store().getInt("Quits") + 1); }

}  // namespace fc::testing

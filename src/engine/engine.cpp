#include "platform/engine.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/memory_store.h"
#include "engine/null_physics.h"
#include "platform/effects.h"
#include "platform/physics.h"
#include "platform/widgets.h"

namespace fc {
namespace {

// Scaled-time comparisons allow for the rounding of summed frame times, so that
// a 0.5 s wait at 60 frames per second resumes on frame 30, not 31.
constexpr double kTimeEpsilon = 1e-7;

bool colliderLive(const Collider& c) { return c.enabled() && c.gameObject().activeInHierarchy(); }

}  // namespace

FixedStepPlan planFixedSteps(double accumulated, double scaledDelta, double step, int maxSteps) {
  FixedStepPlan plan;
  double acc = accumulated + scaledDelta;
  while (plan.steps < maxSteps && acc + kTimeEpsilon >= step) {
    acc -= step;
    ++plan.steps;
  }
  // Falling behind by more than the step cap drops the rest instead of
  // spiralling; a tiny negative remainder from the epsilon is clamped.
  if (plan.steps == maxSteps && acc >= step) acc = std::fmod(acc, step);
  plan.remainder = std::max(acc, 0.0);
  return plan;
}

Engine::Engine(EngineSettings settings)
    : settings_(std::move(settings)),
      table_(std::make_unique<ObjectTable>()),
      random_(settings_.seed),
      numberFormat_(settings_.locale),
      store_(std::make_unique<MemoryStore>()),
      physics_(std::make_unique<NullPhysics>()) {
  behaviours_.reserve(1024);
  objects_.reserve(1024);
}

Engine::~Engine() {
  unloadScene();
  // Services such as the ads SDK may run worker threads that post back; they
  // stop while the posted-call queue still exists.
  services_.clear();
}

void Engine::setStore(std::unique_ptr<ProgressStore> store) { store_ = std::move(store); }

void Engine::noteMissingService(std::type_index type) const {
  std::lock_guard lock(missingMutex_);
  if (std::find(missingServices_.begin(), missingServices_.end(), type) == missingServices_.end())
    missingServices_.push_back(type);
}

std::vector<std::type_index> Engine::missingServices() const {
  std::lock_guard lock(missingMutex_);
  return missingServices_;
}
void Engine::setPhysics(std::unique_ptr<PhysicsBackend> physics) {
  if (physics_) physics_->clear();
  physics_ = std::move(physics);
}

// ---- objects ---------------------------------------------------------------

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  const uint32_t index = table_->insert(std::move(object));
  ref.self_ = ObjectRef(table_.get(), index, table_->generation(index));
  ref.sceneOrder_ = objectOrder_++;
  objects_.push_back(ref.self_);
  ++objectsVersion_;
  ++activeVersion_;
  if (parent) ref.setParent(parent);
  return ref;
}

GameObject& Engine::instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
  const bool wasBuilding = building_;
  building_ = true;  // wake the copy once it is complete
  // Depth-first copy: the object, then its children under it.
  std::function<GameObject&(const GameObject&, GameObject*)> copy = [&](const GameObject& src,
                                                                         GameObject* under) -> GameObject& {
    GameObject& dst = createObject(src.name(), under);
    dst.setTag(src.tag());
    dst.transform().setLocalPosition(src.transform().localPosition());
    dst.transform().setLocalRotation(src.transform().localRotation());
    dst.transform().setLocalScale(src.transform().localScale());
    for (size_t i = 1; i < src.components().size(); ++i) dst.attach(src.components()[i]->clone());
    for (const GameObject* c : src.children()) copy(*c, &dst);
    dst.setActive(src.activeSelf());
    return dst;
  };
  GameObject& clone = copy(original, parent);
  clone.setName(original.name() + " (Clone)");
  clone.transform().setPosition(position);
  clone.transform().setRotation(rotation);
  building_ = wasBuilding;
  if (!building_) flushWakes();
  return clone;
}

void Engine::destroy(GameObject& object, float delay) {
  destroys_.push_back(PendingDestroy{object.ref(), time_.time + std::max(0.0f, delay)});
}

template <class T, class Fill>
SceneList<T> Engine::keptList(KeptList<T>& list, uint64_t version, Fill fill) const {
  if (!list.items || list.version != version) {
    // A list still held by a caller (a loop over it that asked again) stays
    // as it was; otherwise the kept one is filled again in place.
    if (!list.items || list.items.use_count() > 1) {
      const size_t size = list.items ? list.items->size() : 0;
      list.items = std::make_shared<std::vector<T*>>();
      list.items->reserve(std::max(size, objects_.size()));
    }
    list.items->clear();
    fill(*list.items);
    list.version = version;
  }
  return SceneList<T>(list.items);
}

SceneList<Behaviour> Engine::behaviours() const {
  return keptList(behaviourList_, behavioursVersion_, [&](std::vector<Behaviour*>& out) {
    for (const auto& e : behaviours_)
      if (e.owner) out.push_back(e.behaviour);
  });
}

SceneList<GameObject> Engine::objects(bool includeInactive) const {
  auto fill = [&](std::vector<GameObject*>& out) {
    for (const auto& r : objects_)
      if (GameObject* g = r.get(); g && (includeInactive || g->activeInHierarchy())) out.push_back(g);
  };
  return includeInactive ? keptList(allObjects_, objectsVersion_, fill) : keptList(activeObjects_, activeVersion_, fill);
}

GameObject* Engine::findObject(std::string_view name) const {
  for (const auto& r : objects_)
    if (GameObject* g = r.get(); g && g->name() == name) return g;
  return nullptr;
}

void Engine::registerComponent(GameObject& owner, Component& c) {
  ++componentsAdded_;
  physics_->componentAdded(owner, c);
  if (auto* emitter = dynamic_cast<ParticleSystem*>(&c)) {
    pendingEmitters_.push_back(Ref<ParticleSystem>(owner.ref(), emitter));
    return;
  }
  auto* b = c.asBehaviour();
  if (!b) return;
  behaviours_.push_back(BehaviourEntry{owner.ref(), b});
  ++behavioursVersion_;
  ++behavioursAttached_;
  // Fields are filled after addComponent returns, so waking waits for the end
  // of the scene build, the clone, or the start of the next frame.
  b->wakeQueued_ = true;
  pendingWake_.push_back(b);
}

void Engine::wake(Behaviour& b) {
  if (b.awoken_) return;
  b.awoken_ = true;
  startsPending_ = true;
  b.awake();
  if (b.isActiveAndEnabled()) b.onEnable();
}

void Engine::flushWakes() {
  // Like behaviours, emitters are set up after addComponent returns; one that
  // plays on awake starts emitting once its object is complete.
  for (const Ref<ParticleSystem>& e : pendingEmitters_)
    if (e && e->playOnAwake) e->emitting_ = true;
  pendingEmitters_.clear();
  if (pendingWake_.empty()) return;
  std::vector<Behaviour*> batch;
  batch.swap(pendingWake_);
  std::stable_sort(batch.begin(), batch.end(),
                   [](const Behaviour* a, const Behaviour* b) { return a->wakeOrder() < b->wakeOrder(); });
  // The batch only holds behaviours of live objects: destroying an object
  // removes its behaviours from the queue.
  for (Behaviour* b : batch) {
    b->wakeQueued_ = false;
    // A behaviour on an inactive object wakes when the object is first activated.
    if (b->gameObject().activeInHierarchy()) wake(*b);
  }
}

void Engine::activeStateChanged(GameObject& object, bool nowActive) {
  ++activeVersion_;
  if (nowActive) startsPending_ = true;
  physics_->activeChanged(object, nowActive);
  for (const auto& c : object.components()) {
    auto* b = c->asBehaviour();
    if (!b || b->wakeQueued_) continue;
    if (nowActive) {
      if (!b->awoken_) wake(*b);
      else if (b->enabled()) b->onEnable();
    } else {
      // Deactivating an object stops its sequences; its timed calls go on.
      stopAllCoroutines(*b);
      if (b->awoken_ && b->enabled()) b->onDisable();
    }
  }
}

void Engine::behaviourEnabledChanged(Behaviour& b) {
  startsPending_ = true;
  if (b.wakeQueued_ || !b.gameObject().activeInHierarchy()) return;
  if (!b.awoken_) {
    if (b.enabled()) wake(b);
    return;
  }
  if (b.enabled()) b.onEnable();
  else b.onDisable();
}

void Engine::destroyNow(GameObject& object) {
  // Children first, so that every handle in the subtree reads as empty.
  while (!object.children().empty()) destroyNow(*object.children().back());
  for (const auto& c : object.components()) {
    auto* b = c->asBehaviour();
    if (!b) continue;
    if (b->awoken_ && b->isActiveAndEnabled()) b->onDisable();
    stopAllCoroutines(*b);
    cancelInvoke(*b);
    if (b->wakeQueued_) std::erase(pendingWake_, b);
  }
  physics_->forget(object);
  if (object.parent()) object.setParent(nullptr);
  needsCompact_ = true;
  table_->release(object.ref().index());
  ++objectsVersion_;
  ++activeVersion_;
  ++behavioursVersion_;
}

void Engine::compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  std::erase_if(behaviours_, [](const BehaviourEntry& e) { return !e.owner; });
  std::erase_if(objects_, [](const ObjectRef& r) { return !r; });
  std::erase_if(overlapsLast_, [](const TriggerPair& p) { return !p.selfObject || !p.otherObject; });
}

// ---- frames ----------------------------------------------------------------

void Engine::frame() { runFrame(settings_.frameTime); }
void Engine::frame(double realSeconds) { runFrame(realSeconds); }

void Engine::runFrame(double realSeconds) {
  inFrame_ = true;
  // 1. Input was fed before the call; callbacks from other threads now.
  drainPosted();
  flushWakes();

  // 2. The clock.
  time_.unscaledDeltaTime = static_cast<float>(realSeconds);
  const double scaled = realSeconds * time_.timeScale;
  time_.deltaTime = static_cast<float>(scaled);
  time_.time += scaled;
  time_.unscaledTime += realSeconds;
  ++time_.frameCount;

  // 3. Start hooks.
  runStarts();

  // 4. Fixed steps.
  const FixedStepPlan plan =
      planFixedSteps(fixedAccumulator_, scaled, time_.fixedDeltaTime, settings_.maxFixedStepsPerFrame);
  fixedAccumulator_ = plan.remainder;
  if (plan.steps > 0) {
    const float frameDelta = time_.deltaTime;
    time_.deltaTime = time_.fixedDeltaTime;
    for (int s = 0; s < plan.steps; ++s) fixedStep();
    time_.deltaTime = frameDelta;
  }

  // 5. Per-frame hooks.
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    const BehaviourEntry e = behaviours_[i];
    if (e.owner && e.behaviour->started_ && e.behaviour->isActiveAndEnabled()) e.behaviour->update();
  }

  // 6. Timed calls, then sequences.
  runTimedCalls();
  runSequences(sequences_, false);

  // 7. Late per-frame hooks.
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    const BehaviourEntry e = behaviours_[i];
    if (e.owner && e.behaviour->started_ && e.behaviour->isActiveAndEnabled()) e.behaviour->lateUpdate();
  }

  // 8. Drawing.
  if (drawHook_) drawHook_(*this);

  // 9. End-of-frame sequences.
  runSequences(endOfFrame_, true);

  // 10. Delayed destroys.
  runDestroys();
  compact();
  input_.endFrame();
  inFrame_ = false;

  // 11. Scene change.
  if (backgroundLoad_) {
    backgroundLoad_->progress =
        std::min(1.0f, backgroundLoad_->progress + 1.0f / std::max(1, settings_.backgroundLoadFrames));
    if (backgroundLoad_->progress >= 1.0f) {
      backgroundLoad_->isDone = true;
      requestedScene_ = backgroundLoad_->buildIndex;
      backgroundLoad_.reset();
    }
  }
  if (requestedScene_ >= 0) {
    const int next = std::exchange(requestedScene_, -1);
    loadSceneNow(next);
  }
}

void Engine::drainPosted() {
  {
    std::lock_guard lock(postedMutex_);
    postedScratch_.swap(posted_);
  }
  for (auto& fn : postedScratch_) fn();
  postedScratch_.clear();
}

void Engine::post(std::function<void()> fn) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(fn));
}

void Engine::runStarts() {
  // Only a behaviour woken, activated or enabled since the last look can be
  // ready to start; without one the scene is not looked through. A start hook
  // that readies another one asks for the next look itself.
  if (!startsPending_) return;
  startsPending_ = false;
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    const BehaviourEntry e = behaviours_[i];
    if (!e.owner || e.behaviour->started_ || !e.behaviour->awoken_ || !e.behaviour->isActiveAndEnabled()) continue;
    e.behaviour->started_ = true;
    e.behaviour->start();
  }
}

void Engine::fixedStep() {
  physics_->step(*this, time_.fixedDeltaTime);
  updateTriggers();
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    const BehaviourEntry e = behaviours_[i];
    if (e.owner && e.behaviour->started_ && e.behaviour->isActiveAndEnabled()) e.behaviour->fixedUpdate();
  }
}

void Engine::quit() {
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    const BehaviourEntry e = behaviours_[i];
    if (e.owner && e.behaviour->isActiveAndEnabled()) e.behaviour->onApplicationQuit();
  }
  store_->checkpoint();
}

// ---- timed calls and sequences ------------------------------------------------

void Engine::invoke(Behaviour& b, std::string operation, float delay) {
  timedCalls_.push_back(
      TimedCall{b.gameObject().ref(), &b, std::move(operation), time_.time + std::max(0.0f, delay), order_++});
}

void Engine::cancelInvoke(Behaviour& b) {
  std::erase_if(timedCalls_, [&](const TimedCall& c) { return c.behaviour == &b; });
}

size_t Engine::pendingInvokeCount() const { return timedCalls_.size(); }
size_t Engine::runningCoroutineCount() const { return sequences_.size() + endOfFrame_.size(); }

void Engine::runTimedCalls() {
  if (timedCalls_.empty()) return;
  dueCalls_.clear();
  const double now = time_.time + kTimeEpsilon;
  for (auto& c : timedCalls_)
    if (c.due <= now) dueCalls_.push_back(std::move(c));
  std::erase_if(timedCalls_, [&](const TimedCall& c) { return c.due <= now; });
  std::stable_sort(dueCalls_.begin(), dueCalls_.end(), [](const TimedCall& a, const TimedCall& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& c : dueCalls_) {
    if (!c.owner) continue;  // destroyed meanwhile
    if (!c.behaviour->call(c.operation))
      log_.error(fmt::format("Trying to invoke method: {}.{} couldn't be called.", c.behaviour->classInfo().name,
                             c.operation));
  }
  dueCalls_.clear();
}

void Engine::startCoroutine(Behaviour& b, Task task) {
  Task::Handle h = task.release();
  if (!h) return;
  if (!b.gameObject().activeInHierarchy()) {
    log_.error(fmt::format("Coroutine couldn't be started because the game object '{}' is inactive!",
                           b.gameObject().name()));
    h.destroy();
    return;
  }
  Sequence s{b.gameObject().ref(), &b, h, 0.0, order_++};
  resume(s, false);
}

// Runs a sequence to its next wait and files it under that wait, or ends it.
void Engine::resume(Sequence& s, bool /*endOfFrame*/) {
  Task::Handle prev = std::exchange(running_, s.handle);
  Behaviour* prevOwner = std::exchange(runningOwner_, s.behaviour);
  const bool prevKill = std::exchange(killRunning_, false);
  s.handle.promise().wait = WaitKind::None;
  s.handle.resume();
  const bool killed = killRunning_ || !s.owner;
  running_ = prev;
  runningOwner_ = prevOwner;
  killRunning_ = prevKill;
  if (s.handle.done() || killed) {
    s.handle.destroy();
    return;
  }
  auto& promise = s.handle.promise();
  if (promise.wait == WaitKind::EndOfFrame) {
    endOfFrame_.push_back(s);
  } else {
    s.resumeAt = time_.time + promise.seconds;
    sequences_.push_back(s);
  }
}

void Engine::runSequences(std::vector<Sequence>& list, bool endOfFrame) {
  if (list.empty()) return;
  resumeScratch_.clear();
  const double now = time_.time + kTimeEpsilon;
  if (endOfFrame) {
    resumeScratch_.swap(list);
  } else {
    for (const auto& s : list)
      if (s.resumeAt <= now) resumeScratch_.push_back(s);
    std::erase_if(list, [&](const Sequence& s) { return s.resumeAt <= now; });
  }
  // Resuming may start or stop sequences; work on a private batch so that
  // stopAllCoroutines() can strike entries out of it by nulling their handle.
  std::vector<Sequence> batch;
  batch.swap(resumeScratch_);
  for (auto& s : batch) {
    if (!s.handle) continue;
    if (!s.owner) {
      s.handle.destroy();
      continue;
    }
    activeBatch_ = &batch;
    resume(s, endOfFrame);
    activeBatch_ = nullptr;
  }
  batch.clear();
  resumeScratch_.swap(batch);  // keep the capacity
}

void Engine::stopAllCoroutines(Behaviour& b) {
  auto strike = [&](std::vector<Sequence>& list) {
    for (auto& s : list)
      if (s.behaviour == &b && s.handle && s.handle != running_) {
        s.handle.destroy();
        s.handle = {};
      }
  };
  strike(sequences_);
  strike(endOfFrame_);
  if (activeBatch_) strike(*activeBatch_);
  std::erase_if(sequences_, [](const Sequence& s) { return !s.handle; });
  std::erase_if(endOfFrame_, [](const Sequence& s) { return !s.handle; });
  // A sequence of this behaviour that is running right now ends when it next waits.
  if (running_ && runningOwner_ == &b) killRunning_ = true;
}

void Engine::runDestroys() {
  if (destroys_.empty()) return;
  const double now = time_.time + kTimeEpsilon;
  for (size_t i = 0; i < destroys_.size(); ++i) {
    if (destroys_[i].due > now) continue;
    const ObjectRef r = destroys_[i].object;
    if (GameObject* g = r.get()) destroyNow(*g);
  }
  std::erase_if(destroys_, [&](const PendingDestroy& d) { return d.due <= now || !d.object; });
}

// ---- scenes ------------------------------------------------------------------

void Engine::registerScene(int buildIndex, SceneBuilder builder) { scenes_[buildIndex] = std::move(builder); }
bool Engine::hasScene(int buildIndex) const { return scenes_.count(buildIndex) != 0; }

void Engine::loadScene(int buildIndex) {
  if (inFrame_) requestedScene_ = buildIndex;
  else loadSceneNow(buildIndex);
}

std::shared_ptr<const SceneLoad> Engine::loadSceneAsync(int buildIndex) {
  backgroundLoad_ = std::make_shared<SceneLoad>();
  backgroundLoad_->buildIndex = buildIndex;
  return backgroundLoad_;
}

void Engine::loadSceneNow(int buildIndex) {
  auto it = scenes_.find(buildIndex);
  if (it == scenes_.end()) {
    log_.error(fmt::format("Scene with build index {} couldn't be loaded: it is not in the build.", buildIndex));
    return;
  }
  unloadScene();
  store_->checkpoint();
  building_ = true;
  it->second(*this);
  building_ = false;
  activeScene_ = buildIndex;
  flushWakes();
  if (sceneLoadedHook_) sceneLoadedHook_(*this, buildIndex);
}

void Engine::unloadScene() {
  // Sequences and timed calls belong to the scene's behaviours.
  for (auto* list : {&sequences_, &endOfFrame_})
    for (auto& s : *list)
      if (s.handle) s.handle.destroy();
  sequences_.clear();
  endOfFrame_.clear();
  timedCalls_.clear();
  destroys_.clear();
  overlapsLast_.clear();
  overlapsNow_.clear();
  backgroundLoad_.reset();
  pendingWake_.clear();
  pendingEmitters_.clear();
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
    GameObject* g = it->get();
    if (!g || g->parent()) continue;  // children go with their roots
    destroyNow(*g);
  }
  objects_.clear();
  behaviours_.clear();
  ++objectsVersion_;
  ++activeVersion_;
  ++behavioursVersion_;
  if (physics_) physics_->clear();
}

// ---- pointer events --------------------------------------------------------------

void Engine::pointerDown(GameObject& widget, const PointerEvent& e) {
  if (!widget.activeInHierarchy()) return;
  for (const auto& c : widget.components())
    if (auto* b = c->asBehaviour(); b && b->isActiveAndEnabled()) b->onPointerDown(e);
  if (auto* pb = widget.getComponent<PointerBindings>()) fire(pb->onPointerDown);
}

void Engine::pointerUp(GameObject& widget, const PointerEvent& e) {
  if (!widget.activeInHierarchy()) return;
  for (const auto& c : widget.components())
    if (auto* b = c->asBehaviour(); b && b->isActiveAndEnabled()) b->onPointerUp(e);
  if (auto* pb = widget.getComponent<PointerBindings>()) fire(pb->onPointerUp);
}

void Engine::pointerEnter(GameObject& widget) {
  if (!widget.activeInHierarchy()) return;
  if (auto* pb = widget.getComponent<PointerBindings>()) fire(pb->onPointerEnter);
}

void Engine::pointerExit(GameObject& widget) {
  if (!widget.activeInHierarchy()) return;
  if (auto* pb = widget.getComponent<PointerBindings>()) fire(pb->onPointerExit);
}

void Engine::fire(const Bindings& bindings, const Value& eventValue) {
  // A binding may change the list or destroy the widget it belongs to (a
  // press between frames that loads a scene does so at once), so a copy is
  // fired. The copies are filled by assignment and never shrink, so that once
  // a level has held its longest list a press allocates nothing.
  if (firingDepth_ == firing_.size()) firing_.emplace_back();
  Bindings& copy = firing_[firingDepth_];
  const size_t count = bindings.size();
  if (copy.size() < count) copy.resize(count);
  std::copy(bindings.begin(), bindings.end(), copy.begin());
  ++firingDepth_;
  struct Leave {
    size_t& depth;
    ~Leave() { --depth; }
  } leave{firingDepth_};
  for (size_t i = 0; i < count; ++i) copy[i].fire(eventValue);
}

void Engine::click(GameObject& widget) {
  if (!widget.activeInHierarchy()) return;
  const ObjectRef guard = widget.ref();
  if (auto* button = widget.getComponent<Button>()) button->click();
  // A click between frames may load another scene at once, widget and all.
  if (!guard) return;
  if (auto* toggle = widget.getComponent<Toggle>(); toggle && toggle->interactable) toggle->setIsOn(!toggle->isOn());
}

// ---- triggers -----------------------------------------------------------------

void Engine::raiseTrigger(Collider& self, Collider& other, TriggerPhase phase) {
  if (!colliderLive(self) || !colliderLive(other)) return;
  dispatchTrigger(self, other, phase);
  dispatchTrigger(other, self, phase);
}

void Engine::dispatchTrigger(Collider& self, Collider& other, TriggerPhase phase) {
  GameObject& g = self.gameObject();
  const ObjectRef guard = g.ref();
  for (size_t i = 0; i < g.components().size(); ++i) {
    if (!guard || !colliderLive(self) || !other.gameObject().ref()) return;
    auto* b = g.components()[i]->asBehaviour();
    if (!b || !b->started_ || !b->isActiveAndEnabled()) continue;
    switch (phase) {
      case TriggerPhase::Enter: b->onTriggerEnter(other); break;
      case TriggerPhase::Stay: b->onTriggerStay(other); break;
      case TriggerPhase::Exit: b->onTriggerExit(other); break;
    }
  }
}

void Engine::updateTriggers() {
  rawOverlaps_.clear();
  physics_->overlaps(*this, rawOverlaps_);
  overlapsNow_.clear();
  for (auto [a, b] : rawOverlaps_)
    overlapsNow_.push_back(TriggerPair{a->gameObject().ref(), b->gameObject().ref(), a, b});

  // Compare with the last step: new pairs enter, kept pairs stay, lost pairs
  // leave — unless a collider was switched off, deactivated or destroyed,
  // which ends the overlap without a report.
  for (const TriggerPair& p : overlapsNow_) {
    const bool known = std::find(overlapsLast_.begin(), overlapsLast_.end(), p) != overlapsLast_.end();
    if (p.selfObject && p.otherObject) raiseTrigger(*p.self, *p.other, known ? TriggerPhase::Stay : TriggerPhase::Enter);
  }
  for (const TriggerPair& p : overlapsLast_) {
    if (std::find(overlapsNow_.begin(), overlapsNow_.end(), p) != overlapsNow_.end()) continue;
    if (p.selfObject && p.otherObject) raiseTrigger(*p.self, *p.other, TriggerPhase::Exit);
  }
  overlapsLast_.swap(overlapsNow_);
}

}  // namespace fc

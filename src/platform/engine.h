#pragma once
// The engine: scene objects, the frame loop, time, timed calls and sequences,
// scenes by build index, physics stepping and the services game code uses.
//
// One frame, in this order (counts in the game depend on it: the payout
// count-up takes 25 frames, a fuel-station fill 1001 physics steps):
//   1. pointer and input events (front ends feed Input and call pointerDown/
//      pointerUp/click before frame()), then callbacks posted from other
//      threads (post()), drained once per frame;
//   2. the clock advances by the frame time times the time scale;
//   3. start hooks of behaviours that have not started and are active;
//   4. fixed steps of 0.02 s of scaled time (none while the time scale is 0),
//      each: physics, trigger reports (enter, stay once per step for each
//      collider inside, leave), fixed-step hooks;
//   5. per-frame hooks;
//   6. due timed calls, then resumed timed sequences;
//   7. late per-frame hooks;
//   8. drawing (the front end's draw hook);
//   9. end-of-frame sequences;
//  10. due delayed destroys;
//  11. a requested scene change (immediate or a finished background load).
// Objects created during a pass are woken at once and start on the next frame;
// destruction always waits for step 10.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/number_format.h"
#include "platform/progress_store.h"
#include "platform/quality.h"
#include "platform/random.h"
#include "platform/task.h"
#include "platform/time.h"
#include "platform/widgets.h"

namespace fc {

class Collider;
class ParticleSystem;
class PhysicsBackend;

// Engine settings, with the defaults of a headless run.
struct EngineSettings {
  double frameTime = 1.0 / 60.0;  // real seconds per frame in headless runs
  uint64_t seed = 1;
  std::string locale;              // "N0" format; empty = en-US style
  int backgroundLoadFrames = 20;   // frames a background scene load takes
  int maxFixedStepsPerFrame = 8;
};
inline EngineSettings defaultEngineSettings() { return EngineSettings{}; }

// Progress of a background scene load; the new scene replaces the old one at
// the end of the frame in which progress reaches 1.
struct SceneLoad {
  int buildIndex = -1;
  float progress = 0.0f;
  bool isDone = false;
};

enum class TriggerPhase { Enter, Stay, Exit };

// The scene's objects or behaviours in scene order, as they stood when the
// engine was asked. The engine keeps these lists and builds one again only
// after the scene changed (an object made, destroyed, activated or
// deactivated, a behaviour attached), so asking every frame costs nothing.
// A list stays as it was while the scene changes during a loop over it.
template <class T>
class SceneList {
 public:
  using value_type = T*;
  using const_iterator = typename std::vector<T*>::const_iterator;
  using iterator = const_iterator;

  const_iterator begin() const { return items_->begin(); }
  const_iterator end() const { return items_->end(); }
  size_t size() const { return items_->size(); }
  bool empty() const { return items_->empty(); }
  T* operator[](size_t i) const { return (*items_)[i]; }
  T* front() const { return items_->front(); }
  T* back() const { return items_->back(); }
  // A copy to keep or change.
  operator std::vector<T*>() const { return *items_; }

 private:
  friend class Engine;
  explicit SceneList(std::shared_ptr<const std::vector<T*>> items) : items_(std::move(items)) {}
  std::shared_ptr<const std::vector<T*>> items_;
};

// How many fixed steps a frame runs: a pure function of the accumulated scaled
// time, the frame's scaled time step and the fixed step.
struct FixedStepPlan {
  int steps = 0;
  double remainder = 0.0;
};
FixedStepPlan planFixedSteps(double accumulated, double scaledDelta, double step, int maxSteps);

class Engine {
 public:
  using SceneBuilder = std::function<void(Engine&)>;

  explicit Engine(EngineSettings settings = defaultEngineSettings());
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- objects -----------------------------------------------------------
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Deep copy of an object and its children under `parent` (the scene root
  // when null), at a world position and rotation. Components are copied;
  // references they hold still point where the original's did.
  GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation,
                          GameObject* parent = nullptr);
  // Destroys the object and its children after `delay` scaled seconds, at the
  // end of the frame in which the delay has passed.
  void destroy(GameObject& object, float delay = 0.0f);

  // The one active, enabled behaviour of type T (the first in scene order).
  template <class T>
  T* findObjectOfType() const {
    for (const auto& e : behaviours_)
      if (e.owner && e.behaviour->isActiveAndEnabled())
        if (auto* t = dynamic_cast<T*>(e.behaviour)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& e : behaviours_)
      if (e.owner && e.behaviour->isActiveAndEnabled())
        if (auto* t = dynamic_cast<T*>(e.behaviour)) out.push_back(t);
    return out;
  }
  // Behaviours in scene order (creation order), including inactive ones.
  SceneList<Behaviour> behaviours() const;
  // Objects in scene order; `includeInactive` lists inactive ones too.
  SceneList<GameObject> objects(bool includeInactive = true) const;
  // Changes whenever objects are made or destroyed, change their active
  // state or are given a component: what a front end gathers from the active
  // objects (the audio sources, say) holds while it stays the same.
  uint64_t contentsVersion() const { return activeVersion_ + componentsAdded_; }
  // How many behaviours have been attached since the engine was made; it
  // only grows, so a caller sees from it whether any is new since it looked.
  uint64_t behavioursAttached() const { return behavioursAttached_; }
  GameObject* findObject(std::string_view name) const;
  size_t objectCount() const { return objects_.size(); }
  // Every change to a transform takes the next pose stamp, so a transform
  // whose worldPoseStamp() is below the clock read at some moment has not
  // moved since.
  uint64_t poseClock() const { return poseClock_; }
  uint64_t nextPoseStamp() { return ++poseClock_; }
  const ObjectTable& objectTable() const { return *table_; }

  // ---- frames ------------------------------------------------------------
  // Runs one frame of `frameTime` real seconds (the settings' frame time by default).
  void frame();
  void frame(double realSeconds);
  void setDrawHook(std::function<void(Engine&)> hook) { drawHook_ = std::move(hook); }
  const std::function<void(Engine&)>& drawHook() const { return drawHook_; }
  // Quit: application-quit hooks, then the store's checkpoint.
  void quit();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  void setTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }

  // ---- scenes ------------------------------------------------------------
  void registerScene(int buildIndex, SceneBuilder builder);
  bool hasScene(int buildIndex) const;
  // Loads at the end of the current frame (at once when no frame is running).
  void loadScene(int buildIndex);
  // Replaces the scene now; for start-up, tests and scripts between frames.
  void loadSceneNow(int buildIndex);
  std::shared_ptr<const SceneLoad> loadSceneAsync(int buildIndex);
  int activeSceneIndex() const { return activeScene_; }
  // Raised after each scene load, before the new scene's first frame.
  void setSceneLoadedHook(std::function<void(Engine&, int)> hook) { sceneLoadedHook_ = std::move(hook); }

  // ---- screen ------------------------------------------------------------
  // The screen canvas the widgets are laid out on (see RectTransform), in
  // canvas units. A window sets it from its size before each frame, so
  // hit-testing, scripts and drawing all use the same rectangles; headless
  // runs keep the reference size.
  Vec2 canvasSize() const { return canvasSize_; }
  void setCanvasSize(Vec2 size) { canvasSize_ = size; }

  // ---- timed calls and sequences ----------------------------------------
  void invoke(Behaviour& b, std::string operation, float delay);
  void cancelInvoke(Behaviour& b);
  void startCoroutine(Behaviour& b, Task task);
  void stopAllCoroutines(Behaviour& b);
  size_t pendingInvokeCount() const;
  size_t runningCoroutineCount() const;

  // Thread-safe: runs `fn` on the main thread at the start of the next frame.
  void post(std::function<void()> fn);

  // ---- pointer events (front ends, between frames) -----------------------
  void pointerDown(GameObject& widget, const PointerEvent& e);
  void pointerUp(GameObject& widget, const PointerEvent& e);
  void pointerEnter(GameObject& widget);
  void pointerExit(GameObject& widget);
  // A click on a button widget (fires only when interactable).
  void click(GameObject& widget);
  // Fires each binding of a widget's list in order (with `eventValue` for
  // those that pass it on).
  void fire(const Bindings& bindings, const Value& eventValue = {});

  // ---- triggers ----------------------------------------------------------
  // Reports an overlap phase between a collider and another; skipped when
  // either collider is disabled or its object is inactive. Behaviours on both
  // objects receive the report. Physics raises these itself; tests and
  // scripts may too.
  void raiseTrigger(Collider& self, Collider& other, TriggerPhase phase);
  void setPhysics(std::unique_ptr<PhysicsBackend> physics);
  PhysicsBackend& physics() { return *physics_; }

  // ---- services ----------------------------------------------------------
  Input& input() { return input_; }
  Log& log() { return log_; }
  const Log& log() const { return log_; }
  Random& random() { return random_; }
  QualitySettings& quality() { return quality_; }
  const NumberFormat& numberFormat() const { return numberFormat_; }
  void setNumberFormat(NumberFormat f) { numberFormat_ = std::move(f); }
  ProgressStore& store() { return *store_; }
  void setStore(std::unique_ptr<ProgressStore> store);
  const EngineSettings& settings() const { return settings_; }

  // Shared services by type: the vehicle package, the ads SDK, the consent SDK…
  template <class T>
  void setService(std::shared_ptr<T> s) { services_[typeid(T)] = std::move(s); }
  template <class T>
  T* service() const {
    auto it = services_.find(typeid(T));
    if (it == services_.end()) {
      noteMissingService(typeid(T));
      return nullptr;
    }
    return static_cast<T*>(it->second.get());
  }
  // Every service type asked for that was not installed, once each, in the
  // order first asked: a start-up that forgot one shows up here.
  std::vector<std::type_index> missingServices() const;

  // Engine-internal bookkeeping called by GameObject and Behaviour.
  void registerComponent(GameObject& owner, Component& c);
  void activeStateChanged(GameObject& object, bool nowActive);
  void behaviourEnabledChanged(Behaviour& b);

 private:
  struct BehaviourEntry {
    ObjectRef owner;
    Behaviour* behaviour;
  };
  struct TimedCall {
    ObjectRef owner;
    Behaviour* behaviour;
    std::string operation;
    double due;
    uint64_t order;
  };
  struct Sequence {
    ObjectRef owner;
    Behaviour* behaviour;
    Task::Handle handle;
    double resumeAt;
    uint64_t order;
  };
  // A list handed out by objects() or behaviours(), and the scene version it
  // was built at.
  template <class T>
  struct KeptList {
    std::shared_ptr<std::vector<T*>> items;
    uint64_t version = 0;
  };
  template <class T, class Fill>
  SceneList<T> keptList(KeptList<T>& list, uint64_t version, Fill fill) const;
  struct PendingDestroy {
    ObjectRef object;
    double due;
  };
  struct TriggerPair {
    ObjectRef selfObject, otherObject;
    Collider* self;
    Collider* other;
    friend bool operator==(const TriggerPair& a, const TriggerPair& b) {
      return a.self == b.self && a.other == b.other && a.selfObject == b.selfObject &&
             a.otherObject == b.otherObject;
    }
  };

  void runFrame(double realSeconds);
  void drainPosted();
  void runStarts();
  void fixedStep();
  void runTimedCalls();
  void runSequences(std::vector<Sequence>& list, bool endOfFrame);
  void resume(Sequence& s, bool endOfFrame);
  void runDestroys();
  void destroyNow(GameObject& object);
  void unloadScene();
  void buildScene(int buildIndex);
  void wake(Behaviour& b);
  void flushWakes();
  void notifyActive(GameObject& object, bool active);
  void updateTriggers();
  void dispatchTrigger(Collider& self, Collider& other, TriggerPhase phase);
  void compact();
  void noteMissingService(std::type_index type) const;

  EngineSettings settings_;
  std::unique_ptr<ObjectTable> table_;
  std::vector<ObjectRef> objects_;
  std::vector<BehaviourEntry> behaviours_;
  std::vector<TimedCall> timedCalls_;
  std::vector<TimedCall> dueCalls_;
  std::vector<Sequence> sequences_;
  std::vector<Sequence> endOfFrame_;
  std::vector<Sequence> resumeScratch_;
  std::vector<PendingDestroy> destroys_;
  std::vector<TriggerPair> overlapsNow_, overlapsLast_;
  std::vector<std::pair<Collider*, Collider*>> rawOverlaps_;
  // Copies of the binding lists being fired, one per level of a binding that
  // fires another list; a deque, so that a deeper level leaves the copies
  // above it where they are.
  std::deque<Bindings> firing_;
  size_t firingDepth_ = 0;
  uint64_t order_ = 0;
  uint64_t objectOrder_ = 0;
  // Versions of the scene's contents: bumped when objects are made or
  // destroyed, when any object's active state changes, when behaviours are
  // attached or go.
  uint64_t objectsVersion_ = 1, activeVersion_ = 1, behavioursVersion_ = 1;
  uint64_t behavioursAttached_ = 0;
  uint64_t componentsAdded_ = 0;
  uint64_t poseClock_ = 0;
  bool startsPending_ = false;  // a behaviour may be ready to start
  mutable KeptList<GameObject> allObjects_, activeObjects_;
  mutable KeptList<Behaviour> behaviourList_;
  bool inFrame_ = false;
  bool building_ = false;
  Task::Handle running_;
  Behaviour* runningOwner_ = nullptr;
  std::vector<Sequence>* activeBatch_ = nullptr;
  bool killRunning_ = false;
  std::vector<Behaviour*> pendingWake_;
  // Emitters created since the last wake point; they start if set to play on awake.
  std::vector<Ref<ParticleSystem>> pendingEmitters_;
  bool needsCompact_ = false;

  Time time_;
  Vec2 canvasSize_ = kReferenceCanvas;
  double fixedAccumulator_ = 0.0;
  Input input_;
  Log log_;
  Random random_;
  QualitySettings quality_;
  NumberFormat numberFormat_;
  std::unique_ptr<ProgressStore> store_;
  std::unique_ptr<PhysicsBackend> physics_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  mutable std::mutex missingMutex_;  // services may be asked for from SDK threads
  mutable std::vector<std::type_index> missingServices_;

  std::unordered_map<int, SceneBuilder> scenes_;
  int activeScene_ = -1;
  int requestedScene_ = -1;
  std::shared_ptr<SceneLoad> backgroundLoad_;
  std::function<void(Engine&)> drawHook_;
  std::function<void(Engine&, int)> sceneLoadedHook_;

  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_, postedScratch_;
};

}  // namespace fc

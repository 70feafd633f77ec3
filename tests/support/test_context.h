#pragma once
// A headless engine for tests: a memory store, fixed 1/60 s frames, and
// helpers to run frames and seconds.
#include <cmath>
#include <memory>
#include <string>

#include "engine/memory_store.h"
#include "platform/engine.h"

namespace fc::testing {

// How long one of the test context's frames lasts.
inline constexpr double kTestFrame = 1.0 / 60.0;

class TestContext {
 public:
  explicit TestContext(EngineSettings settings = defaultEngineSettings());

  Engine& engine() { return engine_; }
  ProgressStore& store() { return engine_.store(); }
  Log& log() { return engine_.log(); }

  void frames(int n);
  // Runs frames until at least `seconds` of real (unscaled) time have passed.
  void simulate(double seconds);

  // A scene object, optionally under a parent.
  GameObject& object(std::string name, GameObject* parent = nullptr);

 private:
  Engine engine_;
};

}  // namespace fc::testing

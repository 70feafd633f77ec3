/*
 * Starts one background scene load from the stored build index and keeps its handle in a coroutine
 * that wakes every frame until the progress reaches 1.
 */
#include "garage/load_manager.h"

#include <memory>

#include "platform/engine.h"
#include "progress/keys.h"

namespace fc {

const ClassInfo& LoadManager::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<LoadManager>("LoadManager").build();
  return info;
}

void LoadManager::start() { startCoroutine(loadrutin()); }

Task LoadManager::loadrutin() {
  std::shared_ptr<const SceneLoad> loadlevel = engine().loadSceneAsync(engine().store().getInt(keys::kGidilicekSahne));
  while (loadlevel->progress < 1.0f) co_await WaitEndOfFrame{};
}

}  // namespace fc

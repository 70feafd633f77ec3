#include "app/game_setup.h"

#include <filesystem>

#include "engine/engine_backends.h"
#include "scenes/game_scenes.h"

namespace fc::app {

void installGame(Engine& engine, const StoreOptions& store, sdk::SdkSettings sdks) {
  installEngineBackends(engine, store);
  if (!store.inMemory) {
    const std::filesystem::path path = store.path.empty() ? defaultStorePath() : store.path;
    sdks.consentFile = (path.parent_path() / "consent").string();
  }
  sdk::installSdks(engine, sdks);
  registerGameScenes(engine);
}

}  // namespace fc::app

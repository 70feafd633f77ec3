#include "app/game_setup.h"

#include <filesystem>
#include <memory>

#include "engine/engine_backends.h"
#include "platform/vehicle.h"
#include "scenes/game_scenes.h"

namespace fc::app {

void installGame(Engine& engine, const StoreOptions& store, sdk::SdkSettings sdks) {
  installEngineBackends(engine, store);
  if (!store.inMemory) {
    const std::filesystem::path path = store.path.empty() ? defaultStorePath() : store.path;
    sdks.consentFile = (path.parent_path() / "consent").string();
  }
  sdk::installSdks(engine, sdks);
  // The vehicle package's one global on-screen control layout, which the
  // mission scene's layout buttons switch and its driving input follows.
  engine.setService<DrivingControls>(std::make_shared<DrivingControls>());
  registerGameScenes(engine);
}

}  // namespace fc::app

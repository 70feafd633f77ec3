#pragma once
// Start-up shared by every way of running the game (the window, scripts and
// the autopilot): the progress store and Bullet physics, the local ads and
// consent SDKs, the vehicle package's driving-control layout, and the two
// scenes.
#include "engine/store_opening.h"
#include "platform/engine.h"
#include "sdk/ads/sdk_services.h"

namespace fc::app {

// Installs everything the game runs on into `engine`. The consent SDK keeps
// its answer in a small file beside the progress store; an in-memory store
// keeps no answer either.
void installGame(Engine& engine, const StoreOptions& store, sdk::SdkSettings sdks);

}  // namespace fc::app

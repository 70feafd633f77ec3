#pragma once
// Builds the local ads and consent SDKs from the command line's settings and
// hands them to the engine, which owns them from then on: the engine stops
// their worker threads while its main-thread queue still exists.
#include <memory>
#include <string>

#include "sdk/ads/ads_mode.h"
#include "sdk/ads/local_ads_sdk.h"
#include "sdk/ads/local_consent_sdk.h"

namespace fc {
class Engine;
}

namespace fc::sdk {

struct SdkSettings {
  AdsMode adsMode = AdsMode::Instant;  // --ads MODE
  std::string consentFile;             // beside the progress store; empty: not kept
  bool resetConsent = false;           // --reset-consent
  ConsentFailure consentFailure = ConsentFailure::None;
  bool adsOnFrameClock = false;  // async and slow delays count the frames' time (scripted runs)
};

struct LocalSdks {
  std::shared_ptr<LocalAdsSdk> ads;
  std::shared_ptr<LocalConsentSdk> consent;
};

LocalSdks makeLocalSdks(const SdkSettings& settings);
// Registers both SDKs as the engine's AdsSdk and ConsentSdk services.
void installSdks(Engine& engine, LocalSdks sdks);
void installSdks(Engine& engine, const SdkSettings& settings);

}  // namespace fc::sdk

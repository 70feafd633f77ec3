#include "sdk/ads/sdk_services.h"

#include "platform/engine.h"

namespace fc::sdk {

LocalSdks makeLocalSdks(const SdkSettings& settings) {
  LocalAdsSettings ads;
  ads.mode = settings.adsMode;
  ads.frameClock = settings.adsOnFrameClock;
#ifdef __EMSCRIPTEN__
  // The web build has no threads for the worker: the async and slow delays
  // run on the frame clock instead, which the window ticks with real time.
  ads.frameClock = true;
#endif
  LocalConsentSettings consent;
  consent.statusFile = settings.consentFile;
  consent.reset = settings.resetConsent;
  consent.failure = settings.consentFailure;
  auto consentSdk = std::make_shared<LocalConsentSdk>(consent);
  // The house ads honour the player's answer on the consent form, as a network
  // SDK reads what the consent SDK recorded.
  ads.personalisedAdsAllowed = [weak = std::weak_ptr<const LocalConsentSdk>(consentSdk)] {
    const auto sdk = weak.lock();
    return sdk && allowsPersonalisedAds(sdk->consentStatus(), sdk->consentChoice());
  };
  return LocalSdks{std::make_shared<LocalAdsSdk>(ads), std::move(consentSdk)};
}

void installSdks(Engine& engine, LocalSdks sdks) {
  engine.setService<AdsSdk>(std::move(sdks.ads));
  engine.setService<ConsentSdk>(std::move(sdks.consent));
}

void installSdks(Engine& engine, const SdkSettings& settings) { installSdks(engine, makeLocalSdks(settings)); }

}  // namespace fc::sdk

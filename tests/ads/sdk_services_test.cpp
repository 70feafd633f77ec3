/*
 * Checks the ads and consent SDKs as a pair, first installed into an engine and then built on
 * their own. A consent answer given on the form, or the lack of one, decides whether a later ad is
 * personalised, so each test sets the region with a consent update before it loads an ad. The load
 * callbacks fill local variables that are read straight after the call, so they have to run before
 * the load returns.
 */
#include "sdk/ads/sdk_services.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace fc::sdk {
namespace {

TEST(SdkServicesTest, InstallsBothSdksWithTheChosenModeAndResetsConsent) {
  const auto path = std::filesystem::temp_directory_path() / "fc_sdk_services_consent";
  // The consent file has to exist before the install, or the check that the reset removed it would
  // prove nothing.
  std::ofstream(path) << "3\n";
  Engine engine;
  SdkSettings settings;
  settings.adsMode = parseAdsMode("nofill");
  settings.consentFile = path.string();
  settings.resetConsent = true;
  installSdks(engine, settings);

  AdsSdk* ads = engine.service<AdsSdk>();
  ConsentSdk* consent = engine.service<ConsentSdk>();
  ASSERT_NE(ads, nullptr);
  ASSERT_NE(consent, nullptr);
  // The cast is unchecked and holds only while installSdks registers a LocalAdsSdk under the
  // AdsSdk interface.
  EXPECT_EQ(static_cast<LocalAdsSdk*>(ads)->settings().mode, AdsMode::NoFill);
  EXPECT_EQ(consent->consentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The two SDKs as the program builds them: the house ads follow the answer
// given on the consent form.
TEST(SdkServicesTest, TheHouseAdsHonourTheConsentAnswer) {
  struct Case {
    const char* what;
    void (*answer)(ConsentSdk&);
    bool nonPersonalised;
  };
  const Case cases[] = {
      {"do not consent", [](ConsentSdk& c) { c.pressDoNotConsent(); }, true},
      {"consent", [](ConsentSdk& c) { c.pressConsent(); }, false},
      {"closed without an answer", [](ConsentSdk& c) { c.pressClose(); }, true},
  };
  for (const Case& c : cases) {
    // A new pair for each case keeps one answer from carrying over into the next.
    LocalSdks sdks = makeLocalSdks(SdkSettings{});
    ConsentRequestParameters eea;
    eea.debugSettings.geography = DebugGeography::Eea;
    sdks.consent->update(eea, {});
    sdks.consent->loadForm([&](std::optional<ConsentFormHandle> form, std::optional<ConsentError>) {
      sdks.consent->showForm(*form, {});
    });
    ASSERT_TRUE(sdks.consent->formShowing());
    c.answer(*sdks.consent);

    std::optional<AdHandle> ad;
    sdks.ads->loadRewarded("unit", {}, [&](std::optional<AdHandle> a, std::optional<AdError>) { ad = a; });
    ASSERT_TRUE(ad) << c.what;
    sdks.ads->showRewarded(*ad, [](AdReward) {});
    EXPECT_EQ(sdks.ads->screen().fullScreenNonPersonalised, c.nonPersonalised) << c.what;
  }
}

TEST(SdkServicesTest, OutsideTheEeaAdsArePersonalisedWithoutAnAnswer) {
  LocalSdks sdks = makeLocalSdks(SdkSettings{});
  ConsentRequestParameters outside;
  outside.debugSettings.geography = DebugGeography::NotEea;
  sdks.consent->update(outside, {});
  std::optional<AdHandle> ad;
  sdks.ads->loadInterstitial("unit", {}, [&](std::optional<AdHandle> a, std::optional<AdError>) { ad = a; });
  ASSERT_TRUE(ad);
  // Outside the EEA no form is shown or answered, and the response still names the plain house ad.
  EXPECT_EQ(sdks.ads->responseInfo(*ad), "house ad for unit");
}

}  // namespace
}  // namespace fc::sdk

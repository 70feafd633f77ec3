#include "sdk/ads/sdk_services.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace fc::sdk {
namespace {

TEST(SdkServicesTest, InstallsBothSdksWithTheChosenModeAndResetsConsent) {
  const auto path = std::filesystem::temp_directory_path() / "fc_sdk_services_consent";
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
  EXPECT_EQ(static_cast<LocalAdsSdk*>(ads)->settings().mode, AdsMode::NoFill);
  EXPECT_EQ(consent->consentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace fc::sdk

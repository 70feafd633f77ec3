/*
 * Checks that an ads mode survives the trip to its name and back, and that other text is refused
 * with an error listing the accepted names.
 */
#include "sdk/ads/ads_mode.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace fc::sdk {
namespace {

TEST(AdsModeTest, EveryNameParsesToItsModeAndBack) {
  for (AdsMode mode : {AdsMode::Instant, AdsMode::Manual, AdsMode::Async, AdsMode::Slow, AdsMode::NoFill,
                       AdsMode::Error}) {
    EXPECT_EQ(parseAdsMode(adsModeName(mode)), mode) << adsModeName(mode);
  }
  EXPECT_EQ(parseAdsMode("nofill"), AdsMode::NoFill);
}

TEST(AdsModeTest, UnknownModeIsAnErrorNamingTheKnownOnes) {
  // Matching is exact: "Instant" fails on its capital and "no-fill" on its hyphen, though instant
  // and nofill are accepted.
  for (const char* text : {"", "Instant", "fast", "no-fill"}) {
    try {
      parseAdsMode(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("instant, manual, async, slow, nofill, error"), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace fc::sdk

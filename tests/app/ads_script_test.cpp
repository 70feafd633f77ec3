// `ad finish` and `ad close` with the game's own ads SDK: a rewarded ad pays
// when watched to its end, nothing when closed early, and its countdown runs
// with the frames the script runs.
#include <gtest/gtest.h>

#include "app/script_fixture.h"
#include "sdk/ads/local_ads_sdk.h"

namespace fc::testing {
namespace {

class AdsScriptTest : public ScriptFixture {
 protected:
  AdsScriptTest() { ctx.engine().setService<AdsSdk>(std::make_shared<sdk::LocalAdsSdk>()); }
};

TEST_F(AdsScriptTest, RewardFollowsHowTheAdEnds) {
  struct Case {
    const char* steps;
    int reward;
  };
  const Case cases[] = {
      {"ad finish\n", 1},
      {"ad close\n", 0},
      {"seconds 2\nad close\n", 0},
      {"seconds 5\nad close\n", 1},
  };
  for (const Case& c : cases) {
    TestContext fresh;
    registerTestScenes(fresh.engine());
    fresh.engine().setService<AdsSdk>(std::make_shared<sdk::LocalAdsSdk>());
    std::ostringstream out, err;
    const std::string script = std::string("scene 0\nframes 1\ncall AdWatcher.ShowRewarded\nframes 1\n") + c.steps +
                               "frames 1\nexpect key Reward == " + std::to_string(c.reward) + "\n";
    EXPECT_EQ(script::runScript(fresh.engine(), script, "t.fcs", out, err).exitCode(), 0)
        << c.steps << out.str() << err.str();
  }
}

TEST_F(AdsScriptTest, NoAdOnShowIsAFailedStep) {
  EXPECT_EQ(run("scene 0\nframes 1\nad close\n"), 1);
  EXPECT_EQ(out(), "t.fcs:3: expected a full-screen ad on show for `ad close`, got none\n0 passed, 1 failed\n");
}

}  // namespace
}  // namespace fc::testing

// `consent accept|refuse|close` with the game's own consent SDK: each press
// is the form's button of that name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/script_fixture.h"
#include "sdk/ads/local_consent_sdk.h"

namespace fc::testing {
namespace {

class ConsentScriptTest : public ScriptFixture {
 protected:
  // The member's initialiser has already run when this body executes, so the engine receives a
  // live SDK.
  ConsentScriptTest() { ctx.engine().setService<ConsentSdk>(consent); }
  // Brings the form up in the order update, load, show. The EEA setting makes consent required,
  // and the callback shows the form on whichever SDK the member currently holds.
  void showForm() {
    ConsentRequestParameters eea;
    eea.debugSettings.geography = DebugGeography::Eea;
    consent->update(eea, {});
    consent->loadForm([this](std::optional<ConsentFormHandle> form, std::optional<ConsentError>) {
      consent->showForm(*form, {});
    });
  }
  std::shared_ptr<sdk::LocalConsentSdk> consent = std::make_shared<sdk::LocalConsentSdk>();
};

TEST_F(ConsentScriptTest, EachAnswerIsItsButton) {
  struct Case {
    const char* answer;
    ConsentStatus status;
    ConsentChoice choice;
  };
  // Close dismisses the form without an answer, so the status stays Required and the choice None,
  // while both real answers give Obtained.
  for (const Case& c : {Case{"accept", ConsentStatus::Obtained, ConsentChoice::Consented},
                        Case{"refuse", ConsentStatus::Obtained, ConsentChoice::Refused},
                        Case{"close", ConsentStatus::Required, ConsentChoice::None}}) {
    // Each case needs an unanswered SDK. It must be registered again as well, or the script would
    // press buttons on the previous one while the checks read this one.
    consent = std::make_shared<sdk::LocalConsentSdk>();
    ctx.engine().setService<ConsentSdk>(consent);
    showForm();
    ASSERT_TRUE(consent->formShowing());
    EXPECT_EQ(run(std::string("consent ") + c.answer + "\n"), 0) << c.answer << err();
    EXPECT_FALSE(consent->formShowing()) << c.answer;
    EXPECT_EQ(consent->consentStatus(), c.status) << c.answer;
    EXPECT_EQ(consent->consentChoice(), c.choice) << c.answer;
  }
}

TEST_F(ConsentScriptTest, NoFormOnShowIsAFailedStep) {
  // No form was opened, so the step fails and the run returns 1.
  EXPECT_EQ(run("consent refuse\n"), 1);
  EXPECT_EQ(out(), "t.fcs:1: expected the consent form on show for `consent refuse`, got none\n0 passed, 1 failed\n");
}

}  // namespace
}  // namespace fc::testing

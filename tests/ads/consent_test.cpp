/*
 * Tests the path of a consent answer from the form on screen to the status file and back. The flow
 * tests put a GDPRScript in front of a LocalConsentSdk, run frames so that its steps can happen,
 * press the form's buttons, and then compare the SDK, the script, the log and the file. The SDK
 * has to be registered as a service before the script is added. Other tests use the SDK, the file
 * class or the personalisation rule alone, without a scene.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ads/gdpr_script.h"
#include "platform/engine.h"
#include "sdk/ads/consent_file.h"
#include "sdk/ads/local_consent_sdk.h"
#include "support/test_context.h"

namespace fc {
namespace {

using sdk::ConsentFailure;
using sdk::LocalConsentSdk;

// The rest stays at its defaults, so the failure is the one departure from a normal run.
sdk::LocalConsentSettings failing(ConsentFailure failure) {
  sdk::LocalConsentSettings settings;
  settings.failure = failure;
  return settings;
}

// A consent status file of its own in a fresh temporary folder.
class ConsentFileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder name, which keeps the tests of this fixture out of
    // each other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("fc_consent_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended before TearDown can have left a folder of the same name, and its old answer
    // would change what the flow does.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // This is just the path: no file exists there until a test, the SDK or a ConsentFile writes one.
  std::string path() const { return (dir_ / "consent").string(); }
  // The temporary stream closes at the end of the statement, so the content is on file before the
  // next read.
  void writeFile(const std::string& content) const { std::ofstream(path()) << content; }

  std::filesystem::path dir_;
};

// A scene with GDPRScript in front of a local consent SDK.
class ConsentFlowTest : public ConsentFileFixture {
 protected:
  // Replaces the caller's statusFile with the fixture's. The service is set before the script is
  // added so that the script can find it, and the five frames let the flow run until it shows a
  // form or ends without one.
  void start(sdk::LocalConsentSettings settings) {
    settings.statusFile = path();
    sdk_ = std::make_shared<LocalConsentSdk>(settings);
    ctx_.engine().setService<ConsentSdk>(sdk_);
    script_ = &ctx_.object("GDPR").addComponent<GDPRScript>();
    ctx_.frames(5);
  }
  testing::TestContext ctx_;
  std::shared_ptr<LocalConsentSdk> sdk_;
  // Not owned: the component lives in the engine inside ctx_. It stays null in a test that adds
  // its script without storing it here.
  GDPRScript* script_ = nullptr;
};

TEST_F(ConsentFlowTest, RequiredFormShowsAgainAfterCloseUntilConsentIsGiven) {
  start({});
  EXPECT_EQ(sdk_->consentStatus(), ConsentStatus::Required);
  ASSERT_TRUE(sdk_->formShowing());
  sdk_->pressClose();
  // Gives the script frames to notice the close, load another form and show it.
  ctx_.frames(3);
  EXPECT_TRUE(sdk_->formShowing());
  EXPECT_EQ(sdk_->formsShown(), 2);
  sdk_->pressConsent();
  ctx_.frames(3);
  // The form is loaded once more, stored, and not shown.
  EXPECT_FALSE(sdk_->formShowing());
  EXPECT_EQ(sdk_->formsShown(), 2);
  EXPECT_EQ(sdk_->consentStatus(), ConsentStatus::Obtained);
  ASSERT_TRUE(script_->consentForm());
  // Forms are numbered as they are loaded: form 1 was closed, form 2 was answered and form 3 was
  // just stored. That is why the id is 3 while formsShown is 2.
  EXPECT_EQ(script_->consentForm()->id, 3u);
  EXPECT_EQ(ctx_.log().errorCount(), 0u);
  // Read through a separate ConsentFile, so the answer must have reached the disk and not just the
  // SDK's memory.
  EXPECT_EQ(sdk::ConsentFile(path()).read(), ConsentStatus::Obtained);
}

TEST_F(ConsentFlowTest, DoNotConsentIsAnAnswerThatEndsTheFormLikeConsent) {
  start({});
  ASSERT_TRUE(sdk_->formShowing());
  sdk_->pressDoNotConsent();
  ctx_.frames(3);
  // The flow reloads the form once more and, the status being obtained, keeps it unshown.
  EXPECT_FALSE(sdk_->formShowing());
  EXPECT_EQ(sdk_->formsShown(), 1);
  EXPECT_EQ(sdk_->consentStatus(), ConsentStatus::Obtained);
  EXPECT_EQ(sdk_->consentChoice(), ConsentChoice::Refused);
  ASSERT_TRUE(script_->consentForm());
  // One form shown and answered plus one reloaded afterwards gives id 2.
  EXPECT_EQ(script_->consentForm()->id, 2u);
  EXPECT_EQ(ctx_.log().errorCount(), 0u);
  // The status is obtained for a refusal too, so the choice has to be compared with it. The outer
  // parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((sdk::ConsentFile(path()).readRecord()), (sdk::ConsentRecord{ConsentStatus::Obtained, ConsentChoice::Refused}));

  // The next start of the scene (a new SDK reading the same file) asks nothing and keeps the refusal.
  testing::TestContext next;
  // The second context has its own engine and SDK; the status file is the one thing it shares with
  // the first.
  sdk::LocalConsentSettings settings;
  settings.statusFile = path();
  auto again = std::make_shared<LocalConsentSdk>(settings);
  next.engine().setService<ConsentSdk>(again);
  next.object("GDPR").addComponent<GDPRScript>();
  next.frames(5);
  EXPECT_EQ(again->formsShown(), 0);
  EXPECT_EQ(again->consentChoice(), ConsentChoice::Refused);
}

TEST_F(ConsentFlowTest, TheAnswerIsKeptForTheRunWithoutAFile) {
  // Built by hand because start() would set a status file. With none set, the answer can survive
  // only inside this SDK object.
  sdk_ = std::make_shared<LocalConsentSdk>(sdk::LocalConsentSettings{});
  ctx_.engine().setService<ConsentSdk>(sdk_);
  ctx_.object("GDPR").addComponent<GDPRScript>();
  ctx_.frames(5);
  ASSERT_TRUE(sdk_->formShowing());
  sdk_->pressDoNotConsent();
  ctx_.frames(3);
  // The scene starts again in the same run: the answer still holds.
  ctx_.object("GDPR again").addComponent<GDPRScript>();
  ctx_.frames(5);
  EXPECT_FALSE(sdk_->formShowing());
  // Still one form in total: the second script met an obtained status and did not ask again.
  EXPECT_EQ(sdk_->formsShown(), 1);
  EXPECT_EQ(sdk_->consentChoice(), ConsentChoice::Refused);
}

TEST_F(ConsentFlowTest, CloseAnswersNothingAndTheFormComesBack) {
  start({});
  sdk_->pressClose();
  ctx_.frames(3);
  EXPECT_TRUE(sdk_->formShowing());
  EXPECT_EQ(sdk_->consentStatus(), ConsentStatus::Required);
  // Closing is not stored as a refusal; the choice stays None, which leaves the question open.
  EXPECT_EQ(sdk_->consentChoice(), ConsentChoice::None);
  sdk_->pressDoNotConsent();
  ctx_.frames(3);
  ASSERT_FALSE(sdk_->formShowing());
  // An answer with no form on screen does nothing.
  sdk_->pressConsent();
  // Had the late press counted, the choice would now be Consented.
  EXPECT_EQ(sdk_->consentChoice(), ConsentChoice::Refused);
}

TEST_F(ConsentFlowTest, ConsentGivenEarlierLoadsTheFormButNeverShowsIt) {
  // A bare 3 is an obtained status with no word after it, which reads as consent.
  writeFile("3\n");
  start({});
  EXPECT_EQ(sdk_->consentStatus(), ConsentStatus::Obtained);
  // Loading and showing are separate steps: the script holds a form even when the status makes
  // showing it unnecessary.
  EXPECT_TRUE(script_->consentForm().has_value());
  EXPECT_EQ(sdk_->formsShown(), 0);
}

TEST_F(ConsentFlowTest, ResetForgetsTheStoredConsent) {
  writeFile("3\n");
  // The stored 3 would end the flow without a form, as in the test above. With reset set, the same
  // file leads back to Required and a form on screen.
  sdk::LocalConsentSettings settings;
  settings.reset = true;
  start(settings);
  EXPECT_EQ(sdk_->consentStatus(), ConsentStatus::Required);
  EXPECT_TRUE(sdk_->formShowing());
}

TEST_F(ConsentFlowTest, UpdateErrorGivesOneErrorLineAndNoForm) {
  start(failing(ConsentFailure::UpdateError));
  EXPECT_EQ(ctx_.log().errorCount(), 1u);
  // The error is also the last line in the log, so the flow wrote nothing after it.
  EXPECT_EQ(ctx_.log().lines().back().text, "FormError code 1: Consent information could not be updated.");
  EXPECT_FALSE(script_->consentForm());
  EXPECT_EQ(sdk_->formsShown(), 0);
}

TEST_F(ConsentFlowTest, LoadErrorGivesOneErrorLineAndNoForm) {
  start(failing(ConsentFailure::LoadError));
  EXPECT_EQ(ctx_.log().errorCount(), 1u);
  EXPECT_TRUE(ctx_.log().contains("The consent form could not be loaded."));
  EXPECT_FALSE(script_->consentForm());
  EXPECT_EQ(sdk_->formsShown(), 0);
}

TEST_F(ConsentFlowTest, WithoutAConsentSdkNothingHappens) {
  // start() is not used here because it would register a consent service.
  script_ = &ctx_.object("GDPR").addComponent<GDPRScript>();
  ctx_.frames(3);
  EXPECT_FALSE(script_->consentForm());
  EXPECT_EQ(ctx_.log().errorCount(), 0u);
}

TEST(ConsentRequestTest, AsksAsInTheEeaWithoutTestDevices) {
  const ConsentRequestParameters p = GDPRScript::requestParameters();
  EXPECT_FALSE(p.tagForUnderAgeOfConsent);
  EXPECT_EQ(p.debugSettings.geography, DebugGeography::Eea);
  // The list is absent, which differs from a list that is present but empty.
  EXPECT_FALSE(p.debugSettings.testDeviceIds.has_value());
}

// Eea and NotEea override where the device is, while Disabled falls back to deviceInEea. For
// example, NotEea with a device inside the EEA gives NotRequired, but Disabled with the same
// device gives Required.
TEST(LocalConsentSdkTest, GeographyDecidesWhetherConsentIsRequired) {
  struct Case {
    DebugGeography geography;
    bool deviceInEea;
    ConsentStatus expected;
  };
  for (const Case& c : {Case{DebugGeography::Eea, false, ConsentStatus::Required},
                        Case{DebugGeography::NotEea, true, ConsentStatus::NotRequired},
                        Case{DebugGeography::Disabled, false, ConsentStatus::NotRequired},
                        Case{DebugGeography::Disabled, true, ConsentStatus::Required}}) {
    sdk::LocalConsentSettings settings;
    settings.deviceInEea = c.deviceInEea;
    LocalConsentSdk sdk(settings);
    // Until update has run, the SDK knows neither the status nor a form, whatever its settings
    // say.
    EXPECT_EQ(sdk.consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(sdk.isConsentFormAvailable());
    ConsentRequestParameters p;
    p.debugSettings.geography = c.geography;
    bool called = false;
    // Becomes true only if the callback ran and carried no error. It is checked on the next line
    // without running frames, so update has to answer before it returns.
    sdk.update(p, [&](std::optional<ConsentError> e) { called = !e; });
    EXPECT_TRUE(called);
    EXPECT_EQ(sdk.consentStatus(), c.expected) << static_cast<int>(c.geography) << " " << c.deviceInEea;
    // A form is available even where consent is not required; whether to show it depends on the
    // status.
    EXPECT_TRUE(sdk.isConsentFormAvailable());
  }
}

TEST_F(ConsentFileFixture, KeepsTheAnswerWithAnObtainedStatus) {
  using sdk::ConsentRecord;
  struct Case {
    const char* content;
    ConsentRecord want;
  };
  // Each row is raw file text and the record it must give. A word after a status other than 3 is
  // dropped, and text that does not start with the digit gives the default record.
  for (const Case& c : {
           Case{"3 refused\n", {ConsentStatus::Obtained, ConsentChoice::Refused}},
           Case{"3 consented\n", {ConsentStatus::Obtained, ConsentChoice::Consented}},
           // Written when "Consent" was the only answer.
           Case{"3\n", {ConsentStatus::Obtained, ConsentChoice::Consented}},
           // An answer goes only with an obtained status.
           Case{"2 refused\n", {ConsentStatus::Required, ConsentChoice::None}},
           Case{"1\n", {ConsentStatus::NotRequired, ConsentChoice::None}},
           Case{"refused 3\n", {}},
       }) {
    writeFile(c.content);
    EXPECT_EQ(sdk::ConsentFile(path()).readRecord(), c.want) << c.content;
  }
  sdk::ConsentFile file(path());
  // The records go into the same file in turn, so each write must replace the one before. After
  // "consented", the Required record must not pick up a leftover word.
  for (const ConsentRecord& r : {ConsentRecord{ConsentStatus::Obtained, ConsentChoice::Refused},
                                 ConsentRecord{ConsentStatus::Obtained, ConsentChoice::Consented},
                                 ConsentRecord{ConsentStatus::Required, ConsentChoice::None}}) {
    ASSERT_TRUE(file.write(r));
    EXPECT_EQ(file.readRecord(), r);
  }
}

TEST(ConsentChoiceTest, PersonalisedAdsOnlyWithConsentOrWhereNoneIsNeeded) {
  struct Case {
    ConsentStatus status;
    ConsentChoice choice;
    bool allowed;
  };
  // The choice matters once the status is obtained. Required and Unknown both deny, so an
  // unanswered question counts as no.
  for (const Case& c : {Case{ConsentStatus::NotRequired, ConsentChoice::None, true},
                        Case{ConsentStatus::Obtained, ConsentChoice::Consented, true},
                        Case{ConsentStatus::Obtained, ConsentChoice::Refused, false},
                        Case{ConsentStatus::Required, ConsentChoice::None, false},
                        Case{ConsentStatus::Unknown, ConsentChoice::None, false}})
    EXPECT_EQ(allowsPersonalisedAds(c.status, c.choice), c.allowed)
        << static_cast<int>(c.status) << " " << static_cast<int>(c.choice);
}

TEST_F(ConsentFileFixture, ReadsOnlyAStatusDigit) {
  sdk::ConsentFile file(path());
  EXPECT_EQ(file.read(), ConsentStatus::Unknown);  // no file yet
  // Text that is not a known status digit reads as Unknown and is not reported as a failure.
  for (const char* bad : {"", "7", "-1", "yes"}) {
    writeFile(bad);
    EXPECT_EQ(file.read(), ConsentStatus::Unknown) << bad;
  }
  ASSERT_TRUE(file.write(ConsentStatus::Required));
  EXPECT_EQ(file.read(), ConsentStatus::Required);
  ASSERT_TRUE(file.clear());
  // Clearing removes the file itself instead of storing an Unknown status in it.
  EXPECT_FALSE(std::filesystem::exists(path()));
  // The parent folder does not exist, and write reports failure instead of creating it.
  EXPECT_FALSE(sdk::ConsentFile((dir_ / "missing" / "consent").string()).write(ConsentStatus::Obtained));
}

// A write that fails leaves no temporary file behind and keeps the answer
// given before: on a full disk (the temporary file lands on /dev/full) and
// when the rename cannot replace the file (a folder is in its place).
TEST_F(ConsentFileFixture, FailedWriteLeavesNoTemporaryFile) {
  // Has to match the temporary name ConsentFile writes to, or the link placed below would not be
  // in its way.
  const std::string temp = path() + ".tmp";
  sdk::ConsentFile file(path());
  ASSERT_TRUE(file.write(ConsentStatus::Obtained));

  if (std::filesystem::exists("/dev/full")) {
    // Writing through this link reaches a device that reports a full disk on every write. Systems
    // without that device skip this half.
    std::filesystem::create_symlink("/dev/full", temp);
    EXPECT_FALSE(file.write(ConsentStatus::Required));
    // symlink_status looks at the link itself and not at the device it points to.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp)));
    EXPECT_EQ(file.read(), ConsentStatus::Obtained);
  }

  const std::string blocked = (dir_ / "blocked").string();
  // The inner folder keeps the blocked one from being empty, so it cannot be replaced by a file or
  // removed by a plain delete.
  std::filesystem::create_directories(std::filesystem::path(blocked) / "inside");
  EXPECT_FALSE(sdk::ConsentFile(blocked).write(ConsentStatus::Obtained));
  EXPECT_FALSE(std::filesystem::exists(blocked + ".tmp"));
}

}  // namespace
}  // namespace fc

// The input, quit, locale and SDK-mode commands: each reaches the game the
// way a player's action or a change of the run's settings would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/script/script_parser.h"
#include "app/script_fixture.h"
#include "sdk/ads/local_ads_sdk.h"
#include "sdk/ads/local_consent_sdk.h"

namespace fc::testing {
namespace {

using ScriptCommandsTest = ScriptFixture;

// The steps cover a value in range and one past each end: 1.5 is held to 1 and -2 to 0. The order
// matters, because the final 0 is the baseline for the later runs. Those runs load no scene, so
// they work on the same bar this script left behind.
TEST_F(ScriptCommandsTest, ScrollSetsTheBarAsADragLeavesIt) {
  EXPECT_EQ(run(std::string(kStart) +
                "scroll \"Slider\" 0.6\n"
                "expect value \"Slider\" == 0.6\n"
                "scroll \"Slider\" 1.5\n"
                "expect value \"Slider\" == 1\n"
                "scroll \"Slider\" -2\n"
                "expect value \"Slider\" == 0\n"),
            0)
      << err() << out();
  // A hidden or switched-off bar cannot be dragged.
  ctx.engine().findObject("Slider")->setActive(false);
  // Dragging an unreachable bar is not a script error: the run still exits with 0, and the value
  // stays at the 0 left by the first script.
  EXPECT_EQ(run("scroll \"Slider\" 0.5\nexpect value \"Slider\" == 0\n"), 0) << err() << out();
  ctx.engine().findObject("Slider")->setActive(true);
  // The object is made active again first, so the component's own switch is what blocks this drag.
  ctx.engine().findObject("Slider")->getComponent<Scrollbar>()->setEnabled(false);
  EXPECT_EQ(run("scroll \"Slider\" 0.5\nexpect value \"Slider\" == 0\n"), 0) << err() << out();
  EXPECT_EQ(run("scroll \"Panel\" 0.5\n"), 2);
  EXPECT_EQ(err(), "t.fcs:1: \"Panel\" (\"Panel\") is not a scrollbar\n");
}

// The two ways of naming a target, a quoted object name and a bare class name, reach the same pad
// here. Counter.count must stay 0 because a press or release on this pad changes it, so hovering
// must not be passed on as a press.
TEST_F(ScriptCommandsTest, HoverFiresTheEnterAndExitBindings) {
  EXPECT_EQ(run(std::string(kStart) +
                "hover \"Pad\" on\n"
                "expect field Counter.armed == true\n"
                "hover PadReader off\n"
                "expect field Counter.armed == false\n"
                "expect field Counter.count == 0\n"),
            0)
      << err() << out();
  // Armed is false at this point, so an enter binding that still fired on the hidden pad would
  // show up as true.
  ctx.engine().findObject("Pad")->setActive(false);
  EXPECT_EQ(run("hover \"Pad\" on\nexpect field Counter.armed == false\n"), 0) << err() << out();
}

// The typed text is checked twice: in the Counter field that the input field's binding writes, and
// in the InputField itself, reached through its object. Updating the text without firing the
// binding would fail the first check.
TEST_F(ScriptCommandsTest, TypeEndsTheEditingOfAnInputField) {
  EXPECT_EQ(run(std::string(kStart) +
                "type \"Plate\" \"FIRE 112\"\n"
                "expect field Counter.label == \"FIRE 112\"\n"
                "expect field \"Plate\" InputField.text == \"FIRE 112\"\n"),
            0)
      << err() << out();
  ctx.engine().findObject("Plate")->setActive(false);
  EXPECT_EQ(run("type \"Plate\" \"other\"\nexpect field Counter.label == \"FIRE 112\"\n"), 0) << err() << out();
  EXPECT_EQ(run("type \"Panel\" \"x\"\n"), 2);
  EXPECT_EQ(err(), "t.fcs:1: \"Panel\" (\"Panel\") is not an input field\n");
  // Here the exit code 2 comes from the unquoted x, whereas the line before it is well formed and
  // fails on its target.
  EXPECT_EQ(run("type \"Panel\" x\n"), 2) << "the text is quoted";
}

// The draw hook takes one sample per frame, so the samples show both what each command feeds and
// how many frames it runs: wheel one, each hold two, the last command one, and scene, device and
// button none.
TEST_F(ScriptCommandsTest, WheelAndHoldFeedAxesForTheirFramesOnly) {
  struct Seen {
    float wheel, horizontal, mouseX;
    bool fire2;
    InputDevice device;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> frames;
  ctx.engine().setDrawHook([&](Engine& e) {
    frames.push_back(Seen{e.input().axis("Mouse ScrollWheel"), e.input().axis("Horizontal"),
                          e.input().axis("Mouse X"), e.input().button("Fire2"), e.input().lastDevice()});
  });
  EXPECT_EQ(run("scene 0\n"
                "wheel -0.5\n"
                "device keyboard\n"
                "hold Horizontal 0.75 2\n"
                "button Fire2 down\n"
                "device mouse\n"
                "hold \"Mouse X\" 4 2\n"
                "button Fire2 up\n"
                "frames 1\n"),
            0)
      << err() << out();
  using enum InputDevice;
  // A button or device command first shows in the next frame that runs. Fire2 goes down after the
  // Horizontal hold, so it is first seen in the fourth row. It goes up after the Mouse X hold, so
  // the sixth row no longer has it. The device stays as set until the next device command.
  const std::vector<Seen> want{
      {-0.5f, 0.0f, 0.0f, false, Touch},   {0.0f, 0.75f, 0.0f, false, Keyboard}, {0.0f, 0.75f, 0.0f, false, Keyboard},
      {0.0f, 0.0f, 4.0f, true, Mouse},     {0.0f, 0.0f, 4.0f, true, Mouse},      {0.0f, 0.0f, 0.0f, false, Mouse},
  };
  // The sizes must agree before the loop indexes both vectors.
  ASSERT_EQ(frames.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(frames[i] == want[i]) << "frame " << i;
}

TEST_F(ScriptCommandsTest, QuitRunsTheQuitHooksOnceAndOnlyChecksMayFollow) {
  // The script is parsed and run by hand because run() returns just the exit code, and this test
  // also needs the quit flag of the result.
  const script::Script s = script::parseScript(std::string(kStart) +
                                                   "quit\n"
                                                   "expect key Quits == 1\n"
                                                   "dump\n",
                                               "t.fcs");
  std::ostringstream printed, errors;
  script::ScriptRunner runner(ctx.engine(), s, printed, errors);
  const script::RunResult r = runner.run();
  EXPECT_EQ(r.exitCode(), 0) << printed.str() << errors.str();
  EXPECT_TRUE(r.quit) << "the caller must not run the hooks a second time";
  EXPECT_EQ(ctx.store().getInt("Quits"), 1);

  for (const char* after : {"frames 1", "set Para 1", "quit", "click \"Button\""}) {
    EXPECT_EQ(run(std::string("quit\n") + after + "\n"), 2) << after;
    EXPECT_EQ(err(), "t.fcs:2: only `expect` and `dump` may follow `quit`\n") << after;
  }
  // Quit is refused inside a repeat as well, even with nothing after it.
  EXPECT_EQ(run("repeat 2 quit\n"), 2);
  EXPECT_EQ(ctx.store().getInt("Quits"), 1) << "a malformed script runs nothing";
}

TEST_F(ScriptCommandsTest, LocaleSwitchesTheNumberFormat) {
  EXPECT_EQ(run("locale de_DE.UTF-8\n"), 0) << err();
  // The text is kept before the next run switches the format back. Without the German locale the
  // command still exits with 0 and the number comes out in en-US style, which the skip below
  // detects. The skip comes last so that the en-US half is checked on every machine.
  const std::string german = ctx.engine().numberFormat().n0(1234567);
  EXPECT_EQ(run("locale en-US\n"), 0) << err();
  EXPECT_EQ(ctx.engine().numberFormat().n0(1234567), "1,234,567");
  if (german == "1,234,567") GTEST_SKIP() << "no German locale installed";
  EXPECT_EQ(german, "1.234.567");
}

// The later scripts omit the scene command and go on with the AdWatcher loaded by the first one.
// With a step of 1/60 s, 2.9 seconds are 174 frames and the further 0.2 are 12, so the two checks
// fall on either side of the 180 frames that make three seconds.
TEST_F(ScriptCommandsTest, AdsModeServesLaterRequestsTheNewWay) {
  auto ads = std::make_shared<sdk::LocalAdsSdk>(sdk::LocalAdsSettings{.frameClock = true});
  ctx.engine().setService<AdsSdk>(ads);
  // nofill: the rewarded ad never comes, so there is nothing to end.
  EXPECT_EQ(run(std::string(kStart) + "ads nofill\ncall AdWatcher.ShowRewarded\nframes 1\nexpect ad == none\n"), 0)
      << err() << out();
  // slow: three seconds of the script's frames, then the ad is on show.
  EXPECT_EQ(run("ads slow\n"
                "call AdWatcher.ShowRewarded\n"
                "seconds 2.9\n"
                "expect ad == none\n"
                "seconds 0.2\n"
                "expect ad == rewarded\n"
                "ad close\n"
                "ads instant\n"
                "call AdWatcher.ShowRewarded\n"
                "frames 1\n"
                "expect ad == rewarded\n"),
            0)
      << err() << out();
  // Three expect lines and the `ad close` step make four; the ads and call lines are not counted.
  EXPECT_EQ(out(), "4 passed, 0 failed\n") << "a passing ad step counts as passed";
  EXPECT_EQ(run("ads sometimes\n"), 2);
  EXPECT_NE(err().find("t.fcs:1: "), std::string::npos) << err();
}

TEST_F(ScriptCommandsTest, ConsentModeMakesTheFailurePathsReachable) {
  auto consent = std::make_shared<sdk::LocalConsentSdk>();
  ctx.engine().setService<ConsentSdk>(consent);
  struct Case {
    const char* mode;
    bool updateFails, loadFails;
    ConsentStatus status;
  };
  // One SDK object serves all rows, so each mode must fully replace the one before it. The last
  // row shows this: after not-required, ok must bring the status back to Required.
  const Case cases[] = {
      {"update-error", true, true, ConsentStatus::Unknown},
      {"load-error", false, true, ConsentStatus::Required},
      {"not-required", false, false, ConsentStatus::NotRequired},
      {"ok", false, false, ConsentStatus::Required},
  };
  ConsentRequestParameters eea;
  eea.debugSettings.geography = DebugGeography::Eea;
  for (const Case& c : cases) {
    EXPECT_EQ(run(std::string("consent-mode ") + c.mode + "\n"), 0) << err();
    // No frame runs between the calls and the checks, so the failure rows pass only if the
    // callbacks have fired by the time update() and loadForm() return.
    bool updateFailed = false, loadFailed = false;
    consent->update(eea, [&](std::optional<ConsentError> e) { updateFailed = e.has_value(); });
    consent->loadForm(
        [&](std::optional<ConsentFormHandle>, std::optional<ConsentError> e) { loadFailed = e.has_value(); });
    EXPECT_EQ(updateFailed, c.updateFails) << c.mode;
    EXPECT_EQ(loadFailed, c.loadFails) << c.mode;
    // After a failed update the status is not compared, so the Unknown in the first row is a
    // placeholder.
    if (!c.updateFails) {
      EXPECT_EQ(consent->consentStatus(), c.status) << c.mode;
    }
  }
  EXPECT_EQ(run("consent-mode sometimes\n"), 2);
  EXPECT_NE(err().find("expected ok, update-error, load-error or not-required"), std::string::npos) << err();
}

}  // namespace
}  // namespace fc::testing

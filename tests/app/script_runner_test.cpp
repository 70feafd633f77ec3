// The script runner against the test scenes: each command does what it says
// through the engine, and expectations report passes and failures.
#include <gtest/gtest.h>

#include <iconv.h>

#include <memory>
#include <string>
#include <vector>

#include "app/fake_ads_sdk.h"
#include "app/script/dump.h"
#include "app/script/script_parser.h"
#include "app/script_fixture.h"
#include "app/test_behaviours.h"
#include "platform/widgets.h"

namespace fc::testing {
namespace {

using ScriptRunnerTest = ScriptFixture;

// A # starts a comment outside quotes but is ordinary text inside them, and \" inside a text
// stands for a quote.
TEST_F(ScriptRunnerTest, StoreCommandsAndCommentsRunWithoutAScene) {
  EXPECT_EQ(run("# a comment line\n"
                "set Para 5000   # trailing comment\n"
                "set-text Plaka \"A # B \\\"C\\\"\"\n"
                "expect key Para == 5000\n"
                "expect key Para < 5001\n"
                "expect text-key Plaka == \"A # B \\\"C\\\"\"\n"),
            0)
      << err();
  // The counts cover the expect lines; set and set-text add nothing.
  EXPECT_EQ(out(), "3 passed, 0 failed\n");
  // The store is read directly because the script's own check decodes its text the same way as
  // set-text, so a decoding mistake made in both places would still compare equal.
  EXPECT_EQ(ctx.store().getString("Plaka"), "A # B \"C\"");
}

// A failed expectation gives exit code 1 and the script carries on, in contrast to the 2 of a
// script that cannot be run.
TEST_F(ScriptRunnerTest, FailedExpectPrintsLineAndRunGoesOn) {
  EXPECT_EQ(run("set Para 3\n"
                "expect key Para == 4\n"
                "set Para 9\n"
                "expect key Para == 9\n"
                "expect text-key Plaka != \"\"\n"
                "expect timescale < 0.5 ~0.00005\n"),
            1);
  // The expectation is printed back as it was written: the tolerance stays 0.00005, where a plain
  // stream would print 5e-05. Plaka was never set and reads as an empty text.
  EXPECT_EQ(out(),
            "t.fcs:2: expected key Para == 4, got 3\n"
            "t.fcs:5: expected text-key Plaka != \"\", got \"\"\n"
            "t.fcs:6: expected timescale < 0.5 ~0.00005, got 1\n"
            "1 passed, 3 failed\n");
  EXPECT_EQ(ctx.store().getInt("Para"), 9);
}

TEST_F(ScriptRunnerTest, FloatComparisonsUseTheirTolerance) {
  struct Case {
    const char* line;
    bool passes;
  };
  // The rows place the default tolerances without naming them. For fill, a difference of 0.0000001
  // passes and 0.00001 does not; for position, 0.0005 passes and 0.01 does not, so positions are
  // compared more loosely. A written ~ value replaces the default. The whole number Counter.count,
  // 0 at the start, also gets a tolerance: 0.0000001 equals it and 0.1 does not.
  const Case cases[] = {
      {"expect fill \"Panel\" == 0.5", true},
      {"expect fill \"Panel\" == 0.5000001", true},
      {"expect fill \"Panel\" == 0.50001", false},
      {"expect fill \"Panel\" == 0.50001 ~0.0001", true},
      {"expect fill \"Panel\" != 0.6", true},
      {"expect fill \"Panel\" < 0.5", false},
      {"expect fill \"Panel\" <= 0.5", true},
      {"expect fill \"Panel\" > 0.4", true},
      {"expect fill \"Panel\" >= 0.51", false},
      {"expect position \"Label\" == 1 2 3.0005", true},
      {"expect position \"Label\" == 1 2 3.01", false},
      {"expect position \"Label\" == 1 2 3.01 ~0.1", true},
      {"expect colour \"Panel\" == 1 0 0 0.5", true},
      {"expect colour \"Panel\" != 1 0 0 0.5", false},
      {"expect colour \"Label\" == 1 1 1 1", true},
      {"expect timescale == 1", true},
      {"expect field Counter.speed == 1.5", true},
      {"expect field Counter.count == 0.0000001", true},
      {"expect field Counter.count == 0.1", false},
  };
  for (const Case& c : cases) {
    // Each row gets its own engine and scene, so no row depends on what an earlier one left
    // behind.
    TestContext fresh;
    registerTestScenes(fresh.engine());
    std::ostringstream out, err;
    const auto r = script::runScript(fresh.engine(), std::string(kStart) + c.line + "\n", "t.fcs", out, err);
    // A row meant to fail must give exactly 1; a line with a mistake in it would give 2 and be
    // caught.
    EXPECT_EQ(r.exitCode(), c.passes ? 0 : 1) << c.line << "\n" << out.str() << err.str();
  }
}

// Before any scene is loaded its index reads as -1. Loading a scene runs no frame and does not
// restart the frame count, so the total at the end spans both scenes. The 7 is the starting count
// of the Counter in scene 1, which shows that the objects were really replaced.
TEST_F(ScriptRunnerTest, ScenesFramesAndSeconds) {
  EXPECT_EQ(run("expect scene == -1\n"
                "scene 0\n"
                "expect scene == 0\n"
                "frames 3\n"
                "seconds 1\n"
                "scene 1\n"
                "expect scene == 1\n"
                "expect field Counter.count == 7\n"
                "seconds 0.5\n"),
            0)
      << err() << out();
  // 3 frames, 60 for one second, 30 for half a second, all of 1/60 s.
  EXPECT_EQ(ctx.engine().time().frameCount, 93u);
}

// With the time scale at 0, scaled time stands still, so a wait measured in it would never reach
// half a second. The total of 31 is the one frame of the opening plus 30 for the half second.
TEST_F(ScriptRunnerTest, SecondsCountUnscaledTime) {
  run(kStart);
  ctx.engine().setTimeScale(0.0f);
  EXPECT_EQ(run("seconds 0.5\nexpect timescale == 0\n"), 0) << out() << err();
  EXPECT_EQ(ctx.engine().time().frameCount, 31u);
}

// The order of the calls matters. ShowOn writes the current count, so it must follow Add 3 to give
// "count 3", and Reset comes last because it clears that count. Scale 2 shows a whole number
// accepted for a float argument: the speed goes from 1.5 to 3. An object argument is given by name
// and arrives as that object's text, and the field holding it compares equal to the object's name.
TEST_F(ScriptRunnerTest, CallPassesEachArgumentKind) {
  EXPECT_EQ(run(std::string(kStart) +
                "call Counter.Add 3\n"
                "call Counter.Scale 2\n"
                "call Counter.Arm true\n"
                "call Counter.Rename \"busy\"\n"
                "call Counter.ShowOn \"Label\"\n"
                "expect field Counter.count == 3\n"
                "expect field Counter.speed == 3\n"
                "expect field Counter.armed == true\n"
                "expect field Counter.label == \"busy\"\n"
                "expect text \"Label\" == \"count 3\"\n"
                "expect field Counter.display == \"Label\"\n"
                "call Counter.Reset\n"
                "expect field Counter#0.count == 0\n"),
            0)
      << err() << out();
}

// Vectors and colours are read like arrays: tint has four parts and downAt two. A field that
// refers to an object can be compared with the object's name, or can stand where a target is
// expected, as in `fill Counter.partner`. Instance numbers start at 0, so Twin#1 is the second
// one.
TEST_F(ScriptRunnerTest, FieldPathsReachArraysAndReferencedObjects) {
  EXPECT_EQ(run(std::string(kStart) +
                "expect field Counter.steps[1] == 20\n"
                "expect field Counter.steps.length == 3\n"
                "expect field Counter.tint[2] == 0.75\n"
                "expect field Counter.tint.length == 4\n"
                "expect field Counter.partner == \"Panel\"\n"
                "expect fill Counter.partner == 0.5\n"
                "expect active Counter.partner == true\n"
                "expect field Twin#1.id == 2\n"
                "expect field PadReader.downAt.length == 2\n"),
            0)
      << err() << out();
}

TEST_F(ScriptRunnerTest, ClickAndToggleGoThroughTheWidgetBindings) {
  EXPECT_EQ(run(std::string(kStart) +
                "click \"Button\"\n"
                "expect field Counter.count == 5\n"
                "expect interactable \"Button\" == true\n"
                "toggle \"Toggle\" on\n"
                "expect field Counter.armed == true\n"
                "toggle \"Toggle\" off\n"
                "expect field Counter.armed == false\n"),
            0)
      << err() << out();

  // A button that is not interactable, or a hidden one, does nothing.
  ctx.engine().findObject("Button")->getComponent<Button>()->interactable = false;
  // Clicking a button that cannot be used is not an error: the run exits with 0 and the count does
  // not move.
  EXPECT_EQ(run("click \"Button\"\nexpect field Counter.count == 5\nexpect interactable \"Button\" == false\n"), 0)
      << err() << out();
  ctx.engine().findObject("Toggle")->setActive(false);
  // The first script left the toggle off and armed false, so switching it on would be visible if
  // the hidden toggle still reacted.
  EXPECT_EQ(run("toggle \"Toggle\" on\nexpect field Counter.armed == false\n"), 0) << err() << out();
}

// Pressing adds 1 to the count and releasing adds 100, so 101 means one of each. The press calls
// the pad at once, but the touch shows from the next frame on. Each drag is relative to where the
// pointer is now and runs its own frame: 200, 100 moved by 30, -10 gives 230, 90, and another 5
// gives 235. "Pad" and PadReader reach the same held pointer. After the release the touch reads as
// ended for one frame and is gone in the next, and then its id 0 is free again.
TEST_F(ScriptRunnerTest, PressDragReleaseMoveOneHeldPointer) {
  // TouchPhase: 0 Began, 1 Moved, 2 Stationary, 3 Ended.
  EXPECT_EQ(run(std::string(kStart) +
                "press PadReader\n"
                "expect field Counter.count == 1\n"
                "expect field PadReader.pressed == true\n"
                "expect field PadReader.pointerId == 0\n"
                "expect field PadReader.downAt[0] == 200\n"
                "expect field PadReader.downAt[1] == 100\n"
                "frames 1\n"
                "expect field PadReader.touchCount == 1\n"
                "expect field PadReader.firstTouchPhase == 0\n"
                "expect field PadReader.mouse[0] == 200\n"
                "expect field PadReader.now[1] == 100\n"
                "frames 1\n"
                "expect field PadReader.firstTouchPhase == 2\n"
                "drag PadReader 30 -10\n"
                "expect field PadReader.firstTouchPhase == 1\n"
                "expect field PadReader.now[0] == 230\n"
                "expect field PadReader.now[1] == 90\n"
                "expect field PadReader.mouse[1] == 90\n"
                "drag \"Pad\" 5 5\n"
                "expect field PadReader.now[0] == 235\n"
                "release PadReader\n"
                "expect field Counter.count == 101\n"
                "expect field PadReader.pressed == false\n"
                "frames 1\n"
                "expect field PadReader.firstTouchPhase == 3\n"
                "frames 1\n"
                "expect field PadReader.touchCount == 0\n"
                "press PadReader\n"
                "expect field PadReader.pointerId == 0\n"),
            0)
      << err() << out();
}

// The pointer is held on an object that the reload replaces. The new PadReader still sees that
// touch end, in the first frame after the load. The second press then succeeds with id 0; were the
// pointer still held, it would be refused as already pressed.
TEST_F(ScriptRunnerTest, SceneChangeLiftsHeldPointers) {
  EXPECT_EQ(run(std::string(kStart) +
                "press PadReader\n"
                "scene 0\n"
                "frames 1\n"
                "expect field PadReader.touchCount == 1\n"
                "expect field PadReader.firstTouchPhase == 3\n"
                "press PadReader\n"
                "expect field PadReader.pointerId == 0\n"),
            0)
      << err() << out();
}

TEST_F(ScriptRunnerTest, DragRunsExactlyOneFrameAndFeedsMouseAxes) {
  std::vector<float> axisPerFrame;
  // The axes hold the move during the drag's frame only.
  ctx.engine().setDrawHook([&](Engine& e) { axisPerFrame.push_back(e.input().axis("Mouse X")); });
  EXPECT_EQ(run(std::string(kStart) + "press \"Pad\"\ndrag \"Pad\" 12 0\nframes 1\n"), 0) << err();
  // The samples are the opening frame, the drag's frame and the frame after it. A fourth would
  // mean that the press, or the drag, ran a frame too many.
  EXPECT_EQ(axisPerFrame, (std::vector<float>{0.0f, 12.0f, 0.0f}));
}

// Axes hold until set again, except the mouse's, which last one frame as the
// mouse's movement does; held buttons read as held until let go.
TEST_F(ScriptRunnerTest, AxesAndButtonsHoldAsKeysAndSticksWould) {
  struct Seen {
    float vertical, mouse;
    bool run;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> perFrame;
  ctx.engine().setDrawHook([&](Engine& e) {
    perFrame.push_back({e.input().axis("Vertical"), e.input().axis("Mouse X"), e.input().button("Run")});
  });
  EXPECT_EQ(run(std::string(kStart) +
                "axis Vertical 0.5\naxis \"Mouse X\" 3\nbutton Run down\nframes 2\n"
                "axis Vertical 0\nbutton Run up\nframes 1\n"),
            0)
      << err();
  // The first row is the opening frame, before anything is set. In the second and third, Vertical
  // and Run hold, while the 3 on Mouse X is gone after one frame. The last row follows the
  // explicit reset.
  EXPECT_EQ(perFrame, (std::vector<Seen>{{0, 0, false}, {0.5f, 3, true}, {0.5f, 0, true}, {0, 0, false}}));
}

TEST_F(ScriptRunnerTest, TriggersReachTheTargetsObjectThroughTheEngine) {
  EXPECT_EQ(run(std::string(kStart) +
                "trigger enter Sensor Player\n"
                "expect field Sensor.enters == 1\n"
                "expect field Sensor.lastOther == \"script probe (Player)\"\n"
                "repeat 5 trigger stay Sensor Player\n"
                "expect field Sensor.stays == 5\n"
                "trigger leave \"Bay\" Player \"Truck\"\n"
                "expect field Sensor.exits == 1\n"
                "trigger enter Sensor Player \"Truck\"\n"
                "expect field Sensor.lastOther == \"Truck\"\n"
                "trigger enter Sensor cat\n"
                "expect field Sensor.enters == 2\n"),
            0)
      << err() << out();

  // An inactive object or a disabled collider reports nothing.
  ctx.engine().findObject("Truck")->setActive(false);
  EXPECT_EQ(run("trigger enter Sensor Player \"Truck\"\nexpect field Sensor.enters == 2\n"), 0) << err() << out();
  // This case uses the probe rather than the truck, which is still inactive and would block the
  // report by itself, hiding whether the disabled collider does.
  ctx.engine().findObject("Bay")->getComponent<Collider>()->setEnabled(false);
  EXPECT_EQ(run("trigger enter \"Bay\" Player\nexpect field Sensor.enters == 2\n"), 0) << err() << out();
}

TEST_F(ScriptRunnerTest, ActiveCountsAndLog) {
  // Logged before the script starts, yet `expect errors` counts it, so that expectation covers the
  // whole log and not just the lines written during the run.
  ctx.log().error("boom");
  // `log contains` looks for part of a line, while `log count` compares whole lines: "Added 2" is
  // found twice and "Added" not at all. Text can be read from an inactive object, so the hidden
  // one still gives "secret".
  EXPECT_EQ(run(std::string(kStart) +
                "expect active \"Hidden\" == false\n"
                "expect active-self \"Hidden\" == false\n"
                "expect text \"Hidden\" == \"secret\"\n"
                "expect count Twin == 2\n"
                "expect count Counter == 1\n"
                "call Counter.Add 2\n"
                "call Counter.Add 2\n"
                "expect log contains \"Added\"\n"
                "expect log count \"Added 2\" == 2\n"
                "expect log count \"Added\" == 0\n"
                "expect errors == 1\n"
                "scene 1\n"
                "expect count Twin == 0\n"),
            0)
      << err() << out();

  // The object carrying the Counter of scene 1 is switched off, and `count` then gives 0, since it
  // leaves inactive objects out. That line passes; the exit code 1 comes from the log line.
  ctx.engine().findObject("Other")->setActive(false);
  EXPECT_EQ(run("expect count Counter == 0\nexpect log contains \"nothing like this\"\n"), 1);
  EXPECT_EQ(out(), "t.fcs:2: expected log contains \"nothing like this\", got no such debug line\n1 passed, 1 failed\n");
}

// Label is a child of Panel, so hiding the parent makes it inactive in the scene while its own
// flag stays on.
TEST_F(ScriptRunnerTest, ActiveInHierarchyDiffersFromOwnFlag) {
  run(kStart);
  ctx.engine().findObject("Panel")->setActive(false);
  EXPECT_EQ(run("expect active \"Label\" == false\nexpect active-self \"Label\" == true\n"), 0) << out() << err();
}

TEST_F(ScriptRunnerTest, DumpWritesEscapedJson) {
  ctx.log().debug("line \"one\"\n\ttwo");
  EXPECT_EQ(run(std::string(kStart) + "set Para 7\nset-text Plaka \"a\\\\b \\\"q\\\"\"\ndump\n"), 0) << err();
  const std::string json = out();
  EXPECT_NE(json.find("\"scene\": 0"), std::string::npos) << json;
  EXPECT_NE(json.find("\"Para\": 7"), std::string::npos) << json;
  EXPECT_NE(json.find("\"Plaka\": \"a\\\\b \\\"q\\\"\""), std::string::npos) << json;
  // The closing brace is part of the searched text, so this also fixes the order of the keys and
  // that no others follow for a plain label.
  EXPECT_NE(json.find("{\"name\": \"Label\", \"path\": \"Panel/Label\", \"position\": [1, 2, 3], \"text\": \"Ready\"}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"fill\": 0.5"), std::string::npos) << json;
  EXPECT_EQ(json.find("\"Hidden\""), std::string::npos) << "inactive objects are left out\n" << json;
  // Quotes, line breaks and tabs in a log line must come out escaped, or the JSON would be broken.
  EXPECT_NE(json.find("{\"level\": \"debug\", \"text\": \"line \\\"one\\\"\\n\\ttwo\"}"), std::string::npos) << json;
  // The summary follows the JSON in the same output, so a reader of the dump has to cut it off.
  // The dump itself does not count as a passed step.
  EXPECT_TRUE(json.ends_with("}\n0 passed, 0 failed\n")) << json;
}

TEST_F(ScriptRunnerTest, JsonStringEscapesControlCharacters) {
  EXPECT_EQ(script::jsonString(std::string("a\x01z\xc3\xa7", 5)), "\"a\\u0001z\xc3\xa7\"");
}

// Bytes that are not UTF-8 become one U+FFFD per ill-formed part; the valid
// letters around them are kept as they are.
TEST_F(ScriptRunnerTest, JsonStringReplacesWhatIsNotUtf8) {
  struct Case {
    std::string in, out;
  };
  // U+FFFD written as its three UTF-8 bytes.
  const std::string r = "\xEF\xBF\xBD";
  // How many replacements come out depends on how far the bytes could still begin a valid letter.
  // E2 82 is a proper start, so the pair gives one. E0 cannot be followed by 80, so E0 80 AF falls
  // apart into three single bytes and gives three. The literal "a\xFF" "b" is split because b is a
  // hex digit and would otherwise be read as part of the escape.
  const Case cases[] = {
      {"\xE2\x82\xAC \xF0\x9F\x94\xA5", "\xE2\x82\xAC \xF0\x9F\x94\xA5"},  // three- and four-byte letters
      {"a\xFF" "b", "a" + r + "b"},                               // never a UTF-8 byte
      {"\xC3", r},                                                // cut off at the end
      {"\xC3(", r + "("},                                         // cut off before ASCII
      {"\xE2\x82", r},                                             // one replacement for the cut-off part
      {"\xE2\x82\xC3\xA7", r + "\xC3\xA7"},                       // and the next letter is kept
      {"\x80\x80", r + r},                                         // stray continuation bytes, one each
      {"\xC0\xAF", r + r},                                         // overlong "/"
      {"\xE0\x80\xAF", r + r + r},                                  // overlong, three bytes
      {"\xED\xA0\x80", r + r + r},                                  // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},                           // past U+10FFFF
      {"\xF0\x9F\x94", r},                                         // four-byte letter cut off
  };
  for (const Case& c : cases)
    EXPECT_EQ(script::jsonString(c.in), "\"" + c.out + "\"") << ::testing::PrintToString(c.in);
}

// Whatever the bytes, the literal is valid UTF-8 (checked by the C library's
// own converter) with no raw control character in it.
TEST_F(ScriptRunnerTest, JsonStringIsValidUtf8ForAnyBytes) {
  // The converter is strict: it returns -1 for an ill-formed sequence and for one cut off at the
  // end, so reaching the end with no input left means the text is valid.
  const auto validUtf8 = [](const std::string& s) {
    iconv_t cd = iconv_open("UTF-32LE", "UTF-8");
    // The converter takes a pointer to writable characters and moves it along, so it works on a
    // copy.
    std::string in = s;
    // A byte of UTF-8 yields at most one code point, which takes four bytes in UTF-32, so the
    // buffer cannot run out and be mistaken for bad input.
    std::vector<char> out(in.size() * 4 + 4);
    char* inPtr = in.data();
    char* outPtr = out.data();
    size_t inLeft = in.size(), outLeft = out.size();
    const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
    iconv_close(cd);
    return ok;
  };
  // All triples of these 23 values make 12,167 inputs, few enough for every test run, where all
  // three-byte inputs would be over 16 million.
  const unsigned char edges[] = {0x00, 0x1F, 0x22, 0x5C, 0x7F, 0x80, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0,
                                 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 0x9F, 0xA0, 0x8F, 0x90, 0x41};
  std::string in(3, ' ');
  for (unsigned char a : edges)
    for (unsigned char b : edges)
      for (unsigned char c : edges) {
        in[0] = static_cast<char>(a), in[1] = static_cast<char>(b), in[2] = static_cast<char>(c);
        const std::string out = script::jsonString(in);
        ASSERT_TRUE(validUtf8(out)) << ::testing::PrintToString(in);
        // Where char is signed, bytes from 0x80 up are negative and would fail the comparison
        // without the cast.
        for (char ch : out) ASSERT_GE(static_cast<unsigned char>(ch), 0x20) << ::testing::PrintToString(in);
      }
}

TEST_F(ScriptRunnerTest, AdStepsEndTheAdOnShow) {
  auto ads = std::make_shared<FakeAdsSdk>();
  ctx.engine().setService<AdsSdk>(ads);
  ads->showing = FullScreenKind::Rewarded;
  EXPECT_EQ(run("ad finish\nframes 6\n"), 0) << err() << out();
  EXPECT_EQ(ads->finished, 1);
  // Six frames of 1/60 s add up to 0.1 s; the small margin allows for rounding in the sum.
  EXPECT_NEAR(ads->ticked, 0.1, 1e-9) << "the ad's countdown follows the frames run";

  ads->showing = FullScreenKind::Interstitial;
  EXPECT_EQ(run("ad close\n"), 0);
  EXPECT_EQ(ads->closed, 1);

  // With nothing on show the step fails like an expectation.
  EXPECT_EQ(run("ad finish\nexpect key Para == 0\n"), 1);
  // The run goes on after the failed step: the expect line behind it passes, as Para was never set
  // and reads as 0.
  EXPECT_EQ(out(), "t.fcs:1: expected a full-screen ad on show for `ad finish`, got none\n1 passed, 1 failed\n");
  // The count is still the 1 from the first script, so the failed step did not reach the SDK.
  EXPECT_EQ(ads->finished, 1);
}

// The runner is built by hand because the hook has to be set before run(). Two frames and 0.05 s,
// which is three more at 1/60 s, make five calls. The drag would have run a sixth frame, but
// nothing is pressed, so the script stops there first.
TEST_F(ScriptRunnerTest, FrameHookRunsAfterEveryFrame) {
  const script::Script s = script::parseScript("scene 0\nframes 2\nseconds 0.05\ndrag \"Pad\" 1 1\n", "t.fcs");
  std::ostringstream out, err;
  script::ScriptRunner runner(ctx.engine(), s, out, err);
  int hooks = 0;
  runner.setFrameHook([&] { ++hooks; });
  EXPECT_EQ(runner.run().exitCode(), 2) << "drag without press";
  EXPECT_EQ(hooks, 5);
}

}  // namespace
}  // namespace fc::testing

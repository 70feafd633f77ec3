// Scripts that cannot be run: exit code 2 with `SCRIPT:LINE: message`, before
// anything runs for a malformed line, at the failing line for a name that
// does not resolve.
#include <gtest/gtest.h>

#include "app/script_fixture.h"

namespace fc::testing {
namespace {

struct ErrorCase {
  const char* script;
  const char* message;  // the whole error output
};

// ScriptFixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base and make the class
// ambiguous.
class MalformedScriptTest : public ScriptFixture, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(MalformedScriptTest, StopsBeforeAnythingRuns) {
  const ErrorCase& c = GetParam();
  // A valid first line goes in front of each case. It fixes the reported line at 2 and leaves a
  // trace in the store if anything runs before the whole text has been parsed.
  EXPECT_EQ(run(std::string("set Ran 1\n") + c.script + "\n"), 2);
  EXPECT_EQ(err(), c.message);
  // Not even the line with the pass and fail counts is printed.
  EXPECT_EQ(out(), "");
  EXPECT_EQ(ctx.store().getInt("Ran"), 0) << "the first line must not have run";
}

// No scene is loaded here, so each of these errors must be found from the text alone. That
// includes the comparison rules: `active` takes true or false, `text` a quoted text and `position`
// three values, whatever the object turns out to be. In the last case the command inside a repeat
// is checked up front too, rather than when the repeat runs.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedScriptTest,
    ::testing::Values(
        ErrorCase{"jump 3", "t.fcs:2: unknown command 'jump'\n"},
        ErrorCase{"frames", "t.fcs:2: expected `frames N`\n"},
        ErrorCase{"frames -1", "t.fcs:2: a frame count must be at least 0, got -1\n"},
        ErrorCase{"seconds soon", "t.fcs:2: expected a number of seconds (a number), got 'soon'\n"},
        ErrorCase{"set Para \"5\"", "t.fcs:2: expected the value (a whole number), got '5'\n"},
        ErrorCase{"set-text Plaka \"open", "t.fcs:2: unterminated text: a closing \" is missing\n"},
        ErrorCase{"set-text Plaka bare", "t.fcs:2: expected the text in double quotes, got 'bare'\n"},
        ErrorCase{"toggle \"Toggle\" maybe", "t.fcs:2: expected on or off, got 'maybe'\n"},
        ErrorCase{"ad skip", "t.fcs:2: expected finish or close, got 'skip'\n"},
        ErrorCase{"axis Vertical", "t.fcs:2: expected `axis NAME VALUE`\n"},
        ErrorCase{"axis Vertical full", "t.fcs:2: expected an axis value (a number), got 'full'\n"},
        ErrorCase{"button Run", "t.fcs:2: expected `button NAME down|up`\n"},
        ErrorCase{"button Run pressed", "t.fcs:2: expected down or up, got 'pressed'\n"},
        ErrorCase{"consent later", "t.fcs:2: expected accept, refuse or close, got 'later'\n"},
        ErrorCase{"trigger hover Sensor Player", "t.fcs:2: expected enter, stay or leave, got 'hover'\n"},
        ErrorCase{"call Counter", "t.fcs:2: 'Counter': name the operation as Counter.Operation\n"},
        ErrorCase{"call Counter#x.Add", "t.fcs:2: 'Counter#x': after # comes the instance number, from 0\n"},
        ErrorCase{"expect field Counter.steps[a] == 1",
                  "t.fcs:2: 'steps[a]': the index must be a whole number from 0\n"},
        ErrorCase{"expect key Para = 3", "t.fcs:2: '=' is not a comparison (==, !=, <, <=, >, >=)\n"},
        ErrorCase{"expect key Para ==", "t.fcs:2: expected 1 value after ==\n"},
        ErrorCase{"expect active \"Panel\" < true",
                  "t.fcs:2: `active \"Panel\"` can only be compared with == or !=, not <\n"},
        ErrorCase{"expect text \"Label\" == 3",
                  "t.fcs:2: `text \"Label\"` is compared with a text in double quotes, got 3\n"},
        ErrorCase{"expect active \"Panel\" == true ~0.1",
                  "t.fcs:2: `active \"Panel\"` is not compared as a number, so it takes no ~tolerance\n"},
        ErrorCase{"expect position \"Panel\" == 1 2", "t.fcs:2: expected 3 values after ==\n"},
        ErrorCase{"expect weather == 3", "t.fcs:2: unknown expectation 'weather'\n"},
        ErrorCase{"repeat 3", "t.fcs:2: expected `repeat N COMMAND`\n"},
        ErrorCase{"repeat 2 fly", "t.fcs:2: unknown command 'fly'\n"}));

// A separate class is needed because a suite's parameters go to each TEST_P of that suite; sharing
// one class would run every case through both tests.
class UnresolvedTargetTest : public ScriptFixture, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(UnresolvedTargetTest, StopsAtTheLineWithoutASummary) {
  const ErrorCase& c = GetParam();
  EXPECT_EQ(run(std::string("scene 0\nframes 1\nset Ran 1\n") + c.script + "\nset Ran 2\n"), 2);
  EXPECT_EQ(err(), c.message);
  EXPECT_EQ(out(), "");
  EXPECT_EQ(ctx.store().getInt("Ran"), 1) << "lines before the error run, lines after it do not";
}

// These lines all parse; they fail against the loaded test scene, so changing that scene can
// change the messages. It holds two active Twin objects, which makes Twin ambiguous and Twin#2 the
// first number out of range. Counting an unknown class is an error rather than 0, or a misspelt
// name would let `== 0` pass. `ad finish` stops the run because no ads SDK is set here; with an
// SDK but no ad on show it counts as a failed expectation instead.
INSTANTIATE_TEST_SUITE_P(
    Lines, UnresolvedTargetTest,
    ::testing::Values(
        ErrorCase{"call Nope.Add 1", "t.fcs:4: unknown class 'Nope'\n"},
        ErrorCase{"expect count Nope == 0", "t.fcs:4: unknown class 'Nope'\n"},
        ErrorCase{"expect field Twin.id == 1",
                  "t.fcs:4: 2 active Twin in the scene; name one as Twin#0 to Twin#1\n"},
        ErrorCase{"expect field Twin#2.id == 1", "t.fcs:4: Twin#2: there are 2 active Twin\n"},
        ErrorCase{"expect field Counter.missing == 1", "t.fcs:4: class Counter has no field 'missing'\n"},
        ErrorCase{"expect field Counter.steps[5] == 1", "t.fcs:4: Counter.steps[5]: the array has 3 elements\n"},
        ErrorCase{"expect field Counter.steps == 1",
                  "t.fcs:4: Counter.steps is an array; compare Counter.steps[i] or Counter.steps.length\n"},
        ErrorCase{"expect field Counter.label == 3", "t.fcs:4: field Counter.label is a text, compared with 3\n"},
        ErrorCase{"expect field Counter.count == true",
                  "t.fcs:4: field Counter.count is a number, compared with true\n"},
        ErrorCase{"expect field Counter.count.length == 1", "t.fcs:4: Counter.count is not an array; it has no length\n"},
        ErrorCase{"call Counter.Fly", "t.fcs:4: class Counter has no operation Fly\n"},
        ErrorCase{"call Counter.Add \"x\"", "t.fcs:4: Counter.Add takes a whole number, got \"x\"\n"},
        ErrorCase{"call Counter.Reset 1", "t.fcs:4: Counter.Reset takes no argument, got 1\n"},
        ErrorCase{"call Counter.ShowOn \"Panel\"", "t.fcs:4: \"Panel\" has no text to pass to ShowOn\n"},
        ErrorCase{"trigger enter Counter Player", "t.fcs:4: Counter (\"Controller\") has no trigger collider\n"},
        ErrorCase{"trigger enter Sensor cat \"Truck\"",
                  "t.fcs:4: \"Truck\" (\"Truck\") is tagged \"Player\", not \"cat\"\n"},
        ErrorCase{"trigger enter Sensor Player \"Panel\"", "t.fcs:4: \"Panel\" (\"Panel\") has no collider\n"},
        ErrorCase{"press \"Nowhere\"", "t.fcs:4: no object named \"Nowhere\" in the scene\n"},
        ErrorCase{"drag \"Pad\" 1 1", "t.fcs:4: \"Pad\" is not pressed; press it before dragging\n"},
        ErrorCase{"release \"Pad\"", "t.fcs:4: \"Pad\" is not pressed; press it before releasing\n"},
        ErrorCase{"toggle \"Button\" on", "t.fcs:4: \"Button\" (\"Button\") is not a toggle\n"},
        ErrorCase{"expect fill \"Label\" == 1", "t.fcs:4: \"Label\" (\"Label\") has no image\n"},
        ErrorCase{"expect interactable \"Panel\" == true", "t.fcs:4: \"Panel\" (\"Panel\") is not a button or a toggle\n"},
        ErrorCase{"expect text Counter.speed == \"x\"", "t.fcs:4: Counter.speed is a float, not an object\n"},
        ErrorCase{"ad finish", "t.fcs:4: no ads SDK in this run\n"},
        ErrorCase{"scene 9", "t.fcs:4: no scene with build index 9\n"}));

class RepeatNesting : public ScriptFixture {
 protected:
  // Builds one line: nested(2, "dump") gives "repeat 1 repeat 1 dump" and a newline. The count is
  // 1 at every level, so depth does not multiply how often the command runs.
  static std::string nested(int depth, const std::string& command) {
    std::string line;
    for (int i = 0; i < depth; ++i) line += "repeat 1 ";
    return line + command + "\n";
  }
};

// A repeat inside a repeat runs, up to 16 on one line; deeper nesting is
// refused before anything runs, however deep (thousands used to overflow the
// stack).
TEST_F(RepeatNesting, SixteenLevelsRunDeeperAreRefused) {
  EXPECT_EQ(run(nested(16, "set Ran 5")), 0) << err();
  EXPECT_EQ(ctx.store().getInt("Ran"), 5);
  for (const int depth : {17, 5000}) {
    // The store is shared by all runs of this test and still holds the 5 from the accepted script,
    // so it is cleared before checking that nothing ran.
    ctx.store().setInt("Ran", 0);
    // Neither the valid first line nor the nested command may run: either would leave 1 or 2 in
    // Ran.
    EXPECT_EQ(run("set Ran 1\n" + nested(depth, "set Ran 2")), 2) << depth;
    EXPECT_EQ(err(), "t.fcs:2: `repeat` is nested more than 16 deep on one line\n") << depth;
    EXPECT_EQ(ctx.store().getInt("Ran"), 0) << depth;
  }
}

TEST(ScriptPressTwice, IsAnError) {
  TestContext ctx;
  registerTestScenes(ctx.engine());
  std::ostringstream out, err;
  const auto r = script::runScript(ctx.engine(), "scene 0\npress \"Pad\"\npress \"Pad\"\n", "t.fcs", out, err);
  EXPECT_EQ(r.exitCode(), 2);
  EXPECT_EQ(err.str(), "t.fcs:3: \"Pad\" is already pressed; release it first\n");
}

}  // namespace
}  // namespace fc::testing

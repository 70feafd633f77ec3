// The player's keys and pad buttons: changes that would put one key on two
// controls are refused, "Pause" keeps a key, and the settings file keeps
// what the player chose.
#include "frontend/control_bindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace fc::frontend {
namespace {

// Flattens a key map into a set, so two maps compare equal whatever the order of their entries; a
// repeated pair counts once.
std::set<std::pair<std::string, std::string>> keyPairs(const std::vector<KeyBinding>& map) {
  std::set<std::pair<std::string, std::string>> out;
  for (const KeyBinding& k : map) out.emplace(k.key, k.button);
  return out;
}

TEST(ControlBindings, DefaultsAreTheKeyMapsOwnTables) {
  const ControlBindings& d = defaultControls();
  EXPECT_EQ(keyPairs(d.keyMap()), keyPairs(defaultKeyMap()));
  std::set<std::pair<std::string, std::string>> pads, expected;
  for (const PadBinding& p : d.padMap()) pads.emplace(p.padButton, p.button);
  for (const PadBinding& p : defaultPadMap()) expected.emplace(p.padButton, p.button);
  EXPECT_EQ(pads, expected);
  // One row per named button, in the key map's order.
  ASSERT_FALSE(d.rows.empty());
  EXPECT_EQ(d.rows.front().button, defaultKeyMap().front().button);
  // Compares each pair of rows once. With one row per button, a lookup by name such as row("Horn")
  // can mean only one row.
  for (size_t i = 0; i < d.rows.size(); ++i)
    for (size_t j = i + 1; j < d.rows.size(); ++j) EXPECT_NE(d.rows[i].button, d.rows[j].button);
}

// One attempted change to the default controls. An empty input clears the slot, and other stays
// empty unless the result is a conflict.
struct BindCase {
  const char* what;
  const char* button;
  int slot;  // 0, 1 keys; 2 the pad button
  const char* input;
  BindResult result;
  const char* other;  // the row named by a conflict
};

class Binding : public ::testing::TestWithParam<BindCase> {};

TEST_P(Binding, ChangesOnlyWhatItMay) {
  const BindCase& c = GetParam();
  ControlBindings b = defaultControls();
  const BindOutcome o = c.slot == 2 ? bindPad(b, c.button, c.input) : bindKey(b, c.button, c.slot, c.input);
  EXPECT_EQ(o.result, c.result) << c.what;
  EXPECT_EQ(std::string(o.otherButton), c.other) << c.what;
  // A refusal must leave the whole table as it was, not just the row asked for, and must give the
  // player something to read.
  if (o.result != BindResult::Bound) {
    EXPECT_EQ(b, defaultControls()) << c.what << ": a refused change changes nothing";
    EXPECT_FALSE(bindMessage(o, c.input).empty());
    return;
  }
  const ControlRow* row = b.row(c.button);
  ASSERT_NE(row, nullptr);
  if (c.slot == 2) EXPECT_EQ(row->pad, c.input) << c.what;
  else EXPECT_EQ(row->keys[static_cast<size_t>(c.slot)], c.input) << c.what;
  // Whatever happened, no key drives two controls.
  std::set<std::string> seen;
  // insert reports false for a key already seen. Throttle starts with W and Up: binding Up to slot
  // 0 has to take it out of slot 1, or Up would turn up twice here. Empty slots must stay out of
  // keyMap() too, since two blanks would also count as a repeat.
  for (const KeyBinding& k : b.keyMap()) EXPECT_TRUE(seen.insert(std::string(k.key)).second) << k.key;
}

// The expected results lean on the default tables: E belongs to the siren, pad button b to the
// horn and a to the water, and Pause has a single key. Changing those defaults means changing
// these rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, Binding,
    ::testing::Values(BindCase{"a free key", "Throttle", 0, "Q", BindResult::Bound, ""},
                      BindCase{"a key of another control", "Throttle", 0, "E", BindResult::Conflict, "Siren"},
                      BindCase{"the row's other key moves over", "Throttle", 0, "Up", BindResult::Bound, ""},
                      BindCase{"a second key for a one-key control", "Horn", 1, "G", BindResult::Bound, ""},
                      BindCase{"clearing a slot", "Brake", 1, "", BindResult::Bound, ""},
                      BindCase{"the fullscreen key", "Horn", 1, "F11", BindResult::Reserved, ""},
                      BindCase{"the screenshot key", "Water", 0, "F12", BindResult::Reserved, ""},
                      BindCase{"Pause's only key taken away", "Pause", 0, "", BindResult::NeedsKey, ""},
                      BindCase{"Pause on another key", "Pause", 0, "P", BindResult::Bound, ""},
                      BindCase{"a free pad button", "Horn", 2, "leftshoulder", BindResult::Bound, ""},
                      BindCase{"a pad button of another control", "Water", 2, "b", BindResult::Conflict, "Horn"},
                      BindCase{"a button beside the trigger", "Brake", 2, "leftshoulder", BindResult::Bound, ""},
                      BindCase{"a taken button beside the trigger", "Throttle", 2, "a", BindResult::Conflict, "Water"},
                      BindCase{"no such control", "Jump", 0, "Q", BindResult::NoSuchSlot, ""},
                      BindCase{"no such slot", "Horn", 5, "Q", BindResult::NoSuchSlot, ""}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "Pause's only key taken away"
      // becomes "Pause_s_only_key_taken_away". Descriptions that differ only in punctuation would
      // end up with the same name, which the test library rejects.
      std::string name;
      for (char ch : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST(ControlBindings, AConflictNamesTheControlThePlayerReads) {
  ControlBindings b = defaultControls();
  // Left is the second key of SteerLeft, so the search for a conflict has to cover both slots, and
  // the message shows the label "Steer left" rather than the button's own name.
  const BindOutcome o = bindKey(b, "Water", 0, "Left");
  EXPECT_EQ(bindMessage(o, "Left"), "Left already does Steer left: change that first");
}

TEST(ControlBindings, ButtonLabelsSplitTheNamedButtons) {
  EXPECT_EQ(buttonLabel("SteerLeft"), "Steer left");
  EXPECT_EQ(buttonLabel("NozzleUp"), "Nozzle up");
  EXPECT_EQ(buttonLabel("Water"), "Water");
}

TEST(ControlSettings, TheFileKeepsEveryChangeAndOnlyTheChanges) {
  ControlBindings b = defaultControls();
  // The siren has to give up E first; in the other order the throttle's change would be refused as
  // a conflict.
  ASSERT_EQ(bindKey(b, "Siren", 0, "Q").result, BindResult::Bound);
  ASSERT_EQ(bindKey(b, "Throttle", 0, "E").result, BindResult::Bound);  // free once the siren moved
  ASSERT_EQ(bindKey(b, "Horn", 0, ",").result, BindResult::Bound);      // a key named by a comma
  ASSERT_EQ(bindPad(b, "Water", "rightshoulder").result, BindResult::Bound);
  const std::string text = formatControlSettings(b);
  EXPECT_EQ(text.find("Brake"), std::string::npos) << "unchanged rows stay out of the file:\n" << text;

  // Read back in file order, whatever it is: the siren's line comes after the throttle's.
  ControlBindings read = defaultControls();
  size_t start = 0;
  while (start < text.size()) {
    // Each line, the last included, has to end in a newline, because the next start is counted
    // from the newline just found.
    const size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    // Only the first '=' divides name from value, so a later one would stay part of the value.
    const size_t eq = line.find('=');
    ASSERT_NE(eq, std::string::npos) << line;
    EXPECT_TRUE(parseControlSetting(read, line.substr(0, eq), line.substr(eq + 1))) << line;
  }
  // Settling waits until every line is read. When the throttle's E comes in, the siren still holds
  // its default E, and only the siren's own later line moves it to Q; settling in between could
  // take a key from the wrong row.
  settleControls(read);
  EXPECT_EQ(read, b);
  EXPECT_EQ(formatControlSettings(defaultControls()), "");
}

TEST(ControlSettings, AHandEditedFileNeverLeavesAKeyOnTwoControlsOrPauseWithout) {
  ControlBindings b = defaultControls();
  // Slots count from 1 in the file and from 0 in the table, so key.Throttle.1 is keys[0]. The line
  // is accepted although the siren has E, since parsing leaves clashes to settleControls.
  EXPECT_TRUE(parseControlSetting(b, "key.Throttle.1", "E"));
  // Each clearing line is accepted by itself, as another line might still give Pause a key; that
  // it has none shows only at the end.
  EXPECT_TRUE(parseControlSetting(b, "key.Pause.1", ""));
  EXPECT_TRUE(parseControlSetting(b, "key.Pause.2", ""));
  // Refused one by one: an unknown control, a slot past the second, a reserved key and an unknown
  // control's pad button.
  EXPECT_FALSE(parseControlSetting(b, "key.Jump.1", "J"));
  EXPECT_FALSE(parseControlSetting(b, "key.Horn.3", "G"));
  EXPECT_FALSE(parseControlSetting(b, "key.Horn.1", "F11"));
  EXPECT_FALSE(parseControlSetting(b, "pad.Jump", "a"));
  settleControls(b);
  EXPECT_EQ(b.row("Throttle")->keys[0], "E");
  EXPECT_EQ(b.row("Siren")->keys[0], "") << "the file's later word takes E from the siren";
  // With both slots empty, Pause gets its default keys back.
  EXPECT_EQ(b.row("Pause")->keys, defaultControls().row("Pause")->keys);
  // The refused lines for the horn left its default key in place.
  EXPECT_EQ(b.row("Horn")->keys[0], "H");
}

}  // namespace
}  // namespace fc::frontend

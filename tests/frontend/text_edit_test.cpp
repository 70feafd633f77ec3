/*
 * Runs scripted typing through TextEdit and compares the stored text, the text shown in the field
 * and the caret drawn in it. Each EditCase gives a starting text and a list of Steps, which one
 * parameterised test replays as insert, compose or apply calls. Carets in the results are byte
 * offsets into UTF-8, so the last test checks directly the functions that find character
 * boundaries.
 */
#include "frontend/text_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fc::frontend {
namespace {

// One step of typing: text to insert, a composition, or a key.
struct Step {
  // Selects which of the other members count: text for Type, text and caret for Compose, key for
  // Key. The rest keep their defaults and are not read.
  enum Kind { Type, Compose, Key } kind;
  std::string text;
  int caret = 0;
  EditKey key = EditKey::Submit;
};
Step type(std::string t) { return {Step::Type, std::move(t)}; }
Step compose(std::string t, int caret) { return {Step::Compose, std::move(t), caret}; }
Step key(EditKey k) { return {Step::Key, {}, 0, k}; }

struct EditCase {
  const char* what;
  std::string start;
  std::vector<Step> steps;
  std::string text;     // the text afterwards
  // Differs from text while a composition is open, since the composed characters are shown but not
  // yet stored.
  std::string shown;    // what the field shows
  // In bytes, while the caret of a compose step counts characters.
  size_t shownCaret;    // where the caret is drawn in it
};

class Editing : public ::testing::TestWithParam<EditCase> {};

// Checks the end state after the last step, so a case must end at the moment it is about.
TEST_P(Editing, TextCaretAndComposition) {
  const EditCase& c = GetParam();
  TextEdit e(c.start);
  for (const Step& s : c.steps) {
    if (s.kind == Step::Type) e.insert(s.text);
    else if (s.kind == Step::Compose) e.compose(s.text, s.caret);
    else e.apply(s.key);
  }
  EXPECT_EQ(e.text(), c.text) << c.what;
  EXPECT_EQ(e.shown(), c.shown) << c.what;
  EXPECT_EQ(e.shownCaret(), c.shownCaret) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Editing,
    ::testing::Values(
        EditCase{"typing appends at the caret, which starts at the end", "34", {type("FC "), type("1")}, "34FC 1",
                 "34FC 1", 6},
        EditCase{"backspace removes the character before the caret", "FC 12", {key(EditKey::Backspace)}, "FC 1",
                 "FC 1", 4},
        EditCase{"backspace at the start removes nothing", "AB",
                 {key(EditKey::Home), key(EditKey::Backspace)}, "AB", "AB", 0},
        EditCase{"typing after moving the caret inserts in the middle", "AC",
                 {key(EditKey::Left), type("B")}, "ABC", "ABC", 2},
        EditCase{"delete removes the character after the caret", "ABC",
                 {key(EditKey::Home), key(EditKey::Delete)}, "BC", "BC", 0},
        EditCase{"the caret steps over a whole Turkish letter", "IŞ",
                 {key(EditKey::Left), key(EditKey::Backspace)}, "Ş", "Ş", 0},
        EditCase{"backspace removes a two-byte letter whole", "ğü", {key(EditKey::Backspace)}, "ğ", "ğ", 2},
        EditCase{"right at the end and left at the start stay put", "A",
                 {key(EditKey::Right), key(EditKey::Right), type("B"), key(EditKey::Home), key(EditKey::Left),
                  type("0")},
                 "0AB", "0AB", 1},
        EditCase{"a composition shows at the caret but is not text yet", "34 ",
                 {compose("かな", 1)}, "34 ", "34 かな", 6},
        EditCase{"the input method owns the keys while it composes", "AB",
                 {compose("か", 1), key(EditKey::Backspace), key(EditKey::Left)}, "AB", "ABか", 5},
        EditCase{"committing a composition inserts its text and ends it", "A",
                 {compose("か", 1), compose("かな", 2), type("仮名")}, "A仮名", "A仮名", 7},
        EditCase{"an empty composition ends it without text", "A", {compose("k", 1), compose("", 0)}, "A", "A", 1},
        EditCase{"submit and cancel change nothing in the text", "AB",
                 {key(EditKey::Submit), key(EditKey::Cancel)}, "AB", "AB", 2}));

// Characters start at bytes 0, 1 and 3, and the string ends at 6. Landing on 2, 4 or 5 would split
// a letter and leave invalid UTF-8 after a deletion.
TEST(Utf8Steps, BoundariesSkipContinuationBytes) {
  const std::string s = "aş€";  // 1, 2 and 3 bytes
  EXPECT_EQ(nextCharacter(s, 0), 1u);
  EXPECT_EQ(nextCharacter(s, 1), 3u);
  EXPECT_EQ(nextCharacter(s, 3), 6u);
  // At the end there is nothing to step over, so the offset stays; the start behaves alike going
  // back.
  EXPECT_EQ(nextCharacter(s, 6), 6u);
  EXPECT_EQ(previousCharacter(s, 6), 3u);
  EXPECT_EQ(previousCharacter(s, 3), 1u);
  EXPECT_EQ(previousCharacter(s, 0), 0u);
  // An offset past the end counts as the end, 6, and steps back to the last character's start at
  // 3.
  EXPECT_EQ(previousCharacter(s, 99), 3u);
}

}  // namespace
}  // namespace fc::frontend

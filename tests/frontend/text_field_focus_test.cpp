/*
 * Follows keyboard focus on an InputField from the press that starts an edit to the submit, cancel
 * or loss that ends it. The fixture binds the field's onEndEdit to a journal on another object, so
 * a submission shows up as an entry there. Tests drive TextFieldFocus with pointerDown, apply and
 * update, then compare whether it is active, what the journal got and what text the field holds.
 * An edit has to begin with a press on the field, since events are otherwise dropped.
 */
#include "frontend/text_field_focus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/class_info.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "support/test_context.h"

namespace fc::frontend {
namespace {

// Records what the field's end-edit bindings receive.
class EndEditJournal final : public Behaviour {
  FC_BEHAVIOUR(EndEditJournal)
 public:
  // Keeps each call separately, so a double submission shows as two entries, and an empty text
  // differs from no call.
  std::vector<std::string> entered;
  void Entered(std::string text) { entered.push_back(std::move(text)); }
};

// Registers the method under the name the fixture's binding uses; the two strings must match for
// the call to arrive. The info is built once, on the first call.
const ClassInfo& EndEditJournal::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<EndEditJournal>("EndEditJournal").op("Entered", &EndEditJournal::Entered).build();
  return info;
}

TextEditEvent typed(std::string text) {
  TextEditEvent e;
  e.kind = TextEditEvent::Kind::Insert;
  e.text = std::move(text);
  return e;
}
TextEditEvent pressed(EditKey key) {
  TextEditEvent e;
  e.kind = TextEditEvent::Kind::Key;
  e.key = key;
  return e;
}
TextEditEvent composing(std::string text) {
  TextEditEvent e;
  e.kind = TextEditEvent::Kind::Compose;
  e.text = std::move(text);
  // Puts the caret after the first composed character; the texts passed here are one character
  // long.
  e.composeCaret = 1;
  return e;
}

class TextFieldFocusTest : public ::testing::Test {
 protected:
  // Sets up a field holding "34 AB", the journal that hears its end-edit, and a button as
  // somewhere else to press. The raw pointers refer to components and objects living in ctx.
  TextFieldFocusTest() {
    GameObject& o = ctx.object("Plate Input");
    o.addComponent<RectTransform>();
    field = &o.addComponent<InputField>();
    field->text = "34 AB";
    journal = &ctx.object("Plates").addComponent<EndEditJournal>();
    field->onEndEdit.push_back(Binding{refOf(static_cast<Behaviour&>(*journal)), "Entered", {}, true});
    other = &ctx.object("Play Button");
    other->addComponent<Button>();
  }
  void typeAll(const std::vector<TextEditEvent>& events) {
    for (const TextEditEvent& e : events) focus.apply(e);
  }

  // Declared before focus and so destroyed after it: the engine's objects outlive the focus that
  // refers to them.
  testing::TestContext ctx;
  InputField* field = nullptr;
  EndEditJournal* journal = nullptr;
  GameObject* other = nullptr;
  TextFieldFocus focus;
};

TEST_F(TextFieldFocusTest, APressOnTheFieldStartsEditingItsText) {
  // An object without an InputField must not take the focus.
  focus.pointerDown(other);
  EXPECT_FALSE(focus.active());
  focus.pointerDown(&field->gameObject());
  ASSERT_TRUE(focus.active());
  EXPECT_EQ(focus.field(), &field->gameObject());
  EXPECT_EQ(focus.edit().text(), "34 AB");
  // "34 AB" is five bytes, so editing starts with the caret at the end.
  EXPECT_EQ(focus.edit().caret(), 5u);
  // A second press on it goes on editing.
  typeAll({typed("C")});
  // Must neither restart from the field's text, which would lose the C, nor submit, which would
  // leave a journal entry.
  focus.pointerDown(&field->gameObject());
  EXPECT_EQ(focus.edit().text(), "34 ABC");
  EXPECT_TRUE(journal->entered.empty());
}

// One way of ending an edit, with the submissions expected and the text left in the field. With
// howItEnds 0, the typing itself must finish with Submit or Cancel.
struct EndCase {
  const char* what;
  std::vector<TextEditEvent> typing;
  int howItEnds;  // 0: the last typed key, 1: a press elsewhere, 2: a press on nothing, 3: the field is hidden
  std::vector<std::string> entered;
  std::string fieldText;
};

// Adds the parameter to the plain fixture, so the cases reuse its field, journal and typeAll.
class EndingTheEdit : public TextFieldFocusTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndingTheEdit, SubmitsOrCancels) {
  const EndCase& c = GetParam();
  focus.pointerDown(&field->gameObject());
  typeAll(c.typing);
  if (c.howItEnds == 1) focus.pointerDown(other);
  if (c.howItEnds == 2) focus.pointerDown(nullptr);
  // No key or press comes here, so it is update() that has to find the field hidden and end the
  // edit.
  if (c.howItEnds == 3) {
    field->gameObject().setActive(false);
    focus.update();
  }
  EXPECT_FALSE(focus.active()) << c.what;
  // Compares the whole list, so a cancel must leave it empty and a submit must add exactly one
  // entry.
  EXPECT_EQ(journal->entered, c.entered) << c.what;
  EXPECT_EQ(field->text, c.fieldText) << c.what;
}

// In the first case two Backspaces turn "34 AB" into "34 ", and "FC" makes it "34 FC". The last
// case needs five Deletes after Home, one per character, and expects one entry holding an empty
// string rather than no entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndingTheEdit,
    ::testing::Values(
        EndCase{"Enter submits the edited text",
                {pressed(EditKey::Backspace), pressed(EditKey::Backspace), typed("FC"), pressed(EditKey::Submit)},
                0, {"34 FC"}, "34 FC"},
        EndCase{"Escape keeps the text the field had", {typed("XYZ"), pressed(EditKey::Cancel)}, 0, {}, "34 AB"},
        EndCase{"a press elsewhere submits", {typed("1")}, 1, {"34 AB1"}, "34 AB1"},
        EndCase{"a press on nothing submits", {pressed(EditKey::Home), typed("TR ")}, 2, {"TR 34 AB"}, "TR 34 AB"},
        EndCase{"a field hidden while typing submits", {typed("!")}, 3, {"34 AB!"}, "34 AB!"},
        EndCase{"an emptied field submits the empty text",
                {pressed(EditKey::Home), pressed(EditKey::Delete), pressed(EditKey::Delete), pressed(EditKey::Delete),
                 pressed(EditKey::Delete), pressed(EditKey::Delete), pressed(EditKey::Submit)},
                0, {""}, ""}));

// While "か" is being composed, Submit and Cancel leave the focus alone. Inserting "仮" ends the
// composition, so the next Submit goes through with "34 AB仮".
TEST_F(TextFieldFocusTest, EnterWhileComposingIsTheInputMethodsAndDoesNotSubmit) {
  focus.pointerDown(&field->gameObject());
  typeAll({composing("か"), pressed(EditKey::Submit), pressed(EditKey::Cancel)});
  EXPECT_TRUE(focus.active());
  typeAll({typed("仮"), pressed(EditKey::Submit)});
  EXPECT_EQ(journal->entered, (std::vector<std::string>{"34 AB仮"}));
}

TEST_F(TextFieldFocusTest, TypingWithoutAFocusedFieldGoesNowhere) {
  typeAll({typed("W"), pressed(EditKey::Submit)});
  EXPECT_TRUE(journal->entered.empty());
  EXPECT_EQ(field->text, "34 AB");
}

// Unlike a hidden field, a destroyed one has no bindings left to call, so the typed 9 is dropped.
// A frame runs between destroy and update, and the field pointer is not used after it.
TEST_F(TextFieldFocusTest, AFieldDestroyedWhileTypingSendsNothing) {
  focus.pointerDown(&field->gameObject());
  typeAll({typed("9")});
  ctx.engine().destroy(field->gameObject());
  ctx.frames(1);
  focus.update();
  EXPECT_FALSE(focus.active());
  EXPECT_TRUE(journal->entered.empty());
}

TEST_F(TextFieldFocusTest, ADisabledFieldTakesNoFocus) {
  // Disables the component while its object stays active, so focus has to check the field itself.
  field->setEnabled(false);
  focus.pointerDown(&field->gameObject());
  EXPECT_FALSE(focus.active());
}

}  // namespace
}  // namespace fc::frontend

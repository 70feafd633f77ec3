#pragma once
// The text of an input field while the player types into it: the text, the
// caret between two characters, and the input method's composition (the
// characters an IME is still putting together, shown at the caret but not yet
// part of the text). Pure, so tests drive it key by key; text_field_focus.h
// holds the field it belongs to, sdl_input.h turns SDL's events into the
// edits below.
//
// Positions are byte offsets into UTF-8 and always sit on a character
// boundary; one step of the caret or one backspace is one code point.
#include <cstddef>
#include <string>
#include <string_view>

namespace fc::frontend {

// The keys that edit a text rather than drive the game.
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Submit, Cancel };

// One thing the player did while typing, in the order it happened.
struct TextEditEvent {
  enum class Kind { Insert, Compose, Key };
  Kind kind = Kind::Insert;
  std::string text;     // Insert: committed text; Compose: the composition (empty: none)
  int composeCaret = 0; // Compose: the caret inside the composition, in characters
  EditKey key = EditKey::Submit;
};

class TextEdit {
 public:
  // The caret starts at the end.
  explicit TextEdit(std::string text = {});

  const std::string& text() const { return text_; }
  size_t caret() const { return caret_; }
  const std::string& composition() const { return composition_; }
  bool composing() const { return !composition_.empty(); }

  // Committed text at the caret; the composition, if any, is over.
  void insert(std::string_view utf8);
  // The composition so far, with its own caret in characters; empty ends it.
  void compose(std::string_view utf8, int caretChars);
  void backspace();
  void deleteForward();
  void left();
  void right();
  void home();
  void end();
  // Applies an editing key; Submit and Cancel are the field's to handle and
  // change nothing here. While a composition is open the input method owns
  // the keys, and they change nothing either.
  void apply(EditKey key);

  // What the field shows: the text with the composition at the caret, where
  // the caret is drawn in it, and the composition's bytes in it.
  std::string shown() const;
  size_t shownCaret() const;
  size_t compositionBegin() const { return caret_; }
  size_t compositionEnd() const { return caret_ + composition_.size(); }

 private:
  std::string text_;
  size_t caret_ = 0;
  std::string composition_;
  size_t compositionCaret_ = 0;  // bytes into composition_
};

// Byte offset of the character boundary before / after `at` in UTF-8.
size_t previousCharacter(std::string_view s, size_t at);
size_t nextCharacter(std::string_view s, size_t at);

}  // namespace fc::frontend

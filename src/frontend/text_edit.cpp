/*
 * Edits UTF-8 text around a byte-offset caret, with the input method's composition held apart from
 * the text until insert commits. Caret moves and deletions find their boundaries through
 * previousCharacter and nextCharacter, which keeps the caret from landing inside a character.
 */
#include "frontend/text_edit.h"

#include <utility>

namespace fc::frontend {

namespace {

// UTF-8 bytes after a character's first have the form 10xxxxxx.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset of the character `chars` characters into `s` (its end when beyond).
size_t offsetOfCharacter(std::string_view s, int chars) {
  size_t at = 0;
  for (int i = 0; i < chars && at < s.size(); ++i) at = nextCharacter(s, at);
  return at;
}

}  // namespace

size_t previousCharacter(std::string_view s, size_t at) {
  if (at == 0) return 0;
  if (at > s.size()) at = s.size();
  // Steps back one byte, then past continuation bytes: from the end of a two-byte character at
  // offset 2 it goes to 1, then 0.
  --at;
  while (at > 0 && continuation(s[at])) --at;
  return at;
}

size_t nextCharacter(std::string_view s, size_t at) {
  if (at >= s.size()) return s.size();
  ++at;
  while (at < s.size() && continuation(s[at])) ++at;
  return at;
}

TextEdit::TextEdit(std::string text) : text_(std::move(text)), caret_(text_.size()) {}

void TextEdit::insert(std::string_view utf8) {
  composition_.clear();
  compositionCaret_ = 0;
  // Goes in at the old caret, which then moves past the new bytes.
  text_.insert(caret_, utf8);
  caret_ += utf8.size();
}

void TextEdit::compose(std::string_view utf8, int caretChars) {
  composition_.assign(utf8);
  // Kept in bytes; a negative count becomes 0 and one too large stops at the composition's end.
  compositionCaret_ = offsetOfCharacter(composition_, caretChars < 0 ? 0 : caretChars);
}

void TextEdit::backspace() {
  // At the start of the text both offsets are 0, so nothing is erased.
  const size_t from = previousCharacter(text_, caret_);
  text_.erase(from, caret_ - from);
  caret_ = from;
}

void TextEdit::deleteForward() { text_.erase(caret_, nextCharacter(text_, caret_) - caret_); }

void TextEdit::left() { caret_ = previousCharacter(text_, caret_); }
void TextEdit::right() { caret_ = nextCharacter(text_, caret_); }
void TextEdit::home() { caret_ = 0; }
void TextEdit::end() { caret_ = text_.size(); }

void TextEdit::apply(EditKey key) {
  if (composing()) return;
  switch (key) {
    case EditKey::Backspace: backspace(); break;
    case EditKey::Delete: deleteForward(); break;
    case EditKey::Left: left(); break;
    case EditKey::Right: right(); break;
    case EditKey::Home: home(); break;
    case EditKey::End: end(); break;
    case EditKey::Submit:
    case EditKey::Cancel: break;
  }
}

std::string TextEdit::shown() const {
  if (composition_.empty()) return text_;
  std::string s = text_;
  s.insert(caret_, composition_);
  return s;
}

// An empty composition always leaves compositionCaret_ at 0, so this is then the plain caret.
size_t TextEdit::shownCaret() const { return caret_ + compositionCaret_; }

}  // namespace fc::frontend

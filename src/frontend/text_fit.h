#pragma once
// How a widget's text is fitted into its rectangle before it is drawn: the
// size it is drawn at and where its lines break. A text is drawn at its own
// font size when it fits; otherwise smaller, down to kMinTextScale of it. It
// stays on one line unless the text wraps, and then breaks only between
// words. Everything is measured in canvas units with the font the text is
// drawn with, so the result does not depend on the window's scale.
#include <string_view>

#include "platform/math.h"
#include "platform/widgets.h"

struct ImFont;

namespace fc::frontend {

// The smallest share of its font size a text is shrunk to.
inline constexpr float kMinTextScale = 0.6f;

struct TextFit {
  float size = 0.0f;     // font size to draw at, canvas units
  Vec2 extent{0.0f};     // width of the widest line and height of all lines
  float wrapWidth = 0.0f;  // where lines break (0: one line)
  bool fits = true;      // inside the rectangle at `size`, no word broken
};

// The room a text has inside a widget of `widgetSize`: a little padding at
// the sides, so a caption never touches its button's edge.
Vec2 textRoom(Vec2 widgetSize);

TextFit fitText(const ImFont& font, const Text& text, Vec2 widgetSize);

// Where the fitted text's lines are drawn in its widget's rectangle: centred
// vertically, at the side its alignment names (the widest line's box).
CanvasRect drawnTextBox(const TextFit& fit, TextAlign align, const CanvasRect& widget);

// Calls `line(begin, end, width)` for each line of `text` drawn at `size`
// and broken at `wrapWidth` (0: only at new lines). No allocation.
template <class LineFn>
void forEachLine(const ImFont& font, std::string_view text, float size, float wrapWidth, LineFn&& line);

// One line's width at `size`, trailing blanks left out.
float lineWidth(const ImFont& font, const char* begin, const char* end, float size);
// Where a line that starts at `begin` ends, breaking at `wrapWidth` (0: at a
// new line or the end).
const char* lineEnd(const ImFont& font, const char* begin, const char* end, float size, float wrapWidth);
// The next line's start after a line that ended at `at`: blanks and one new
// line skipped.
const char* nextLineStart(const char* at, const char* end);

template <class LineFn>
void forEachLine(const ImFont& font, std::string_view text, float size, float wrapWidth, LineFn&& line) {
  const char* s = text.data();
  const char* e = s + text.size();
  while (s < e) {
    const char* stop = lineEnd(font, s, e, size, wrapWidth);
    line(s, stop, lineWidth(font, s, stop, size));
    s = nextLineStart(stop, e);
  }
}

}  // namespace fc::frontend

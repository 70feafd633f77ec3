/*
 * Measures the three runs in window pixels, then places them all from one left edge, so that the
 * caret and the underline line up with the glyphs. Nothing is kept between calls: the scroll is
 * worked out again from the caret and the blink from the clock. paintWidgets calls this in place
 * of its resting text while the field is being typed in.
 */
#include "frontend/text_field_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "frontend/text_edit.h"
#include "frontend/widget_skin.h"
#include "platform/widgets.h"

namespace fc::frontend {

namespace {

constexpr double kBlinkSeconds = 0.53;
const ImU32 kInk = IM_COL32(26, 26, 26, 255);
const ImU32 kFocusFrame = IM_COL32(255, 200, 40, 255);

float width(ImFont* font, float size, const char* begin, const char* end) {
  return font->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end).x;
}

}  // namespace

void paintTypedField(ImDrawList& l, ImFont* font, float scale, float screenHeight, const CanvasRect& r,
                     const TextEdit& edit, double seconds) {
  ImFont* use = font ? font : ImGui::GetFont();
  // Canvas y grows upwards, so the top-left corner takes its y from the rectangle's max and the
  // bottom-right from its min.
  const ImVec2 lo(r.min.x * scale, screenHeight - r.max().y * scale);
  const ImVec2 hi(r.max().x * scale, screenHeight - r.min.y * scale);
  const float size = std::max(1.0f, r.size.y * 0.6f * scale);
  const float pad = 0.1f * r.size.y * scale;

  // Rounded as every field and button of the interface is (widget_skin.h).
  const float rounding = skinRounding(hi.x - lo.x, hi.y - lo.y);
  l.AddRectFilled(lo, hi, IM_COL32(255, 255, 255, 245), rounding);
  l.AddRect(lo, hi, kFocusFrame, rounding, 0, std::max(2.0f, 3.0f * scale));

  // Three runs, drawn in place: the text before the caret, the composition,
  // the text after it.
  const std::string& text = edit.text();
  const std::string& comp = edit.composition();
  const char* t = text.c_str();
  const size_t caret = edit.caret();
  const float before = width(use, size, t, t + caret);
  const float composing = width(use, size, comp.c_str(), comp.c_str() + comp.size());
  const float after = width(use, size, t + caret, t + text.size());
  const float total = before + composing + after;
  // Both carets are byte offsets. shownCaret() must not be less than caret(), or the unsigned
  // difference wraps and the range runs past the composition.
  const float caretInComposition = width(use, size, comp.c_str(), comp.c_str() + (edit.shownCaret() - caret));
  const float caretX = before + caretInComposition;

  const float box = hi.x - lo.x - 2.0f * pad;
  float x = lo.x + (hi.x - lo.x - total) * 0.5f;
  // With a 200 pixel field, pad 5 and the caret 300 into the text, x is 105 left of the field and
  // the caret lands 5 inside its right edge. A caret near the start leaves the text at the left
  // pad.
  if (total > box) x = std::min(lo.x + pad, hi.x - pad - caretX);  // keep the caret in view
  const float y = lo.y + (hi.y - lo.y - size) * 0.5f;

  l.PushClipRect(lo, hi, true);
  l.AddText(use, size, ImVec2(x, y), kInk, t, t + caret);
  if (!comp.empty()) {
    const float cx = x + before;
    l.AddText(use, size, ImVec2(cx, y), kInk, comp.c_str(), comp.c_str() + comp.size());
    l.AddLine(ImVec2(cx, y + size), ImVec2(cx + composing, y + size), kInk, std::max(1.0f, scale * 1.5f));
  }
  l.AddText(use, size, ImVec2(x + before + composing, y), kInk, t + caret, t + text.size());
  // Shown for the first half of each 1.06 second period: at 1.2 seconds the remainder is 0.14, so
  // it is drawn.
  if (std::fmod(seconds, 2.0 * kBlinkSeconds) < kBlinkSeconds) {
    const float cx = std::round(x + caretX) + 1.0f;
    l.AddLine(ImVec2(cx, y), ImVec2(cx, y + size), kInk, std::max(2.0f, 2.0f * scale));
  }
  l.PopClipRect();
}

}  // namespace fc::frontend

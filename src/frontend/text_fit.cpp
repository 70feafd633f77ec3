#include "frontend/text_fit.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstring>

namespace fc::frontend {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The widest single word at `size`: a wrapped text that has a word wider
// than its room would have to break it.
float widestWord(const ImFont& font, std::string_view text, float size) {
  float widest = 0.0f;
  const char* s = text.data();
  const char* e = s + text.size();
  while (s < e) {
    while (s < e && (isBlank(*s) || *s == '\n')) ++s;
    const char* w = s;
    while (w < e && !isBlank(*w) && *w != '\n') ++w;
    if (w > s) widest = std::max(widest, font.CalcTextSizeA(size, FLT_MAX, 0.0f, s, w).x);
    s = w;
  }
  return widest;
}

// Width and height of the text drawn at `size`, broken at `wrapWidth`.
Vec2 blockExtent(const ImFont& font, std::string_view text, float size, float wrapWidth) {
  float widest = 0.0f;
  int lines = 0;
  forEachLine(font, text, size, wrapWidth, [&](const char*, const char*, float width) {
    widest = std::max(widest, width);
    ++lines;
  });
  return Vec2{widest, static_cast<float>(lines) * size};
}

}  // namespace

Vec2 textRoom(Vec2 widgetSize) {
  const float pad = std::clamp(widgetSize.y * 0.12f, 2.0f, 8.0f);
  return Vec2{std::max(0.0f, widgetSize.x - 2.0f * pad), std::max(0.0f, widgetSize.y)};
}

CanvasRect drawnTextBox(const TextFit& fit, TextAlign align, const CanvasRect& widget) {
  const Vec2 room = textRoom(widget.size);
  const float left = widget.min.x + (widget.size.x - room.x) * 0.5f;
  float x = left;
  if (align == TextAlign::Center) x = left + (room.x - fit.extent.x) * 0.5f;
  if (align == TextAlign::Right) x = left + room.x - fit.extent.x;
  return CanvasRect{Vec2{x, widget.center().y - fit.extent.y * 0.5f}, fit.extent};
}

float lineWidth(const ImFont& font, const char* begin, const char* end, float size) {
  while (end > begin && isBlank(end[-1])) --end;
  return end > begin ? font.CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end).x : 0.0f;
}

const char* lineEnd(const ImFont& font, const char* begin, const char* end, float size, float wrapWidth) {
  const char* newline = static_cast<const char*>(std::memchr(begin, '\n', static_cast<size_t>(end - begin)));
  const char* stop = newline ? newline : end;
  if (wrapWidth <= 0.0f) return stop;
  const char* wrapped = font.CalcWordWrapPositionA(size / font.FontSize, begin, stop, wrapWidth);
  // A word wider than the room comes back as an empty line: take it whole.
  if (wrapped <= begin) {
    wrapped = begin;
    while (wrapped < stop && !isBlank(*wrapped)) ++wrapped;
  }
  return std::min(wrapped, stop);
}

const char* nextLineStart(const char* at, const char* end) {
  while (at < end && isBlank(*at)) ++at;
  if (at < end && *at == '\n') ++at;
  return at;
}

TextFit fitText(const ImFont& font, const Text& text, Vec2 widgetSize) {
  TextFit fit;
  const Vec2 room = textRoom(widgetSize);
  const float natural = std::max(1.0f, text.fontSize);
  const float smallest = natural * kMinTextScale;
  if (text.text.empty()) {
    fit.size = natural;
    return fit;
  }

  // One line (or lines only at new-line characters): the size is worked out
  // directly, since widths grow in proportion to the size.
  const Vec2 oneLine = blockExtent(font, text.text, natural, 0.0f);
  if (oneLine.x <= room.x && oneLine.y <= room.y) {
    fit.size = natural;
    fit.extent = oneLine;
    return fit;
  }
  if (!text.wrap) {
    const float byWidth = oneLine.x > 0.0f ? natural * room.x / oneLine.x : natural;
    const float byHeight = oneLine.y > 0.0f ? natural * room.y / oneLine.y : natural;
    fit.size = std::max(smallest, std::min({natural, byWidth, byHeight}));
    fit.extent = oneLine * (fit.size / natural);
    fit.fits = fit.extent.x <= room.x + 0.01f && fit.extent.y <= room.y + 0.01f;
    return fit;
  }

  // Wrapped: the largest size whose lines fit the height with no word wider
  // than the room, found by halving the interval.
  fit.wrapWidth = room.x;
  auto fitsAt = [&](float size) {
    return widestWord(font, text.text, size) <= room.x && blockExtent(font, text.text, size, room.x).y <= room.y;
  };
  float lo = smallest, hi = natural;
  if (fitsAt(natural)) {
    fit.size = natural;
    fit.extent = blockExtent(font, text.text, natural, room.x);
    return fit;
  }
  if (!fitsAt(lo)) {
    fit.size = lo;
    fit.extent = blockExtent(font, text.text, lo, room.x);
    fit.fits = false;
    return fit;
  }
  for (int i = 0; i < 10; ++i) {
    const float mid = (lo + hi) * 0.5f;
    (fitsAt(mid) ? lo : hi) = mid;
  }
  fit.size = lo;
  fit.extent = blockExtent(font, text.text, lo, room.x);
  return fit;
}

}  // namespace fc::frontend

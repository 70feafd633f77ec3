#pragma once
// Maps the overlay canvas, laid out at a reference resolution (1280 x 720),
// to the window. Widgets keep their canvas units whatever the window size; the
// scale blends the width and height ratios geometrically, so a wider or taller
// window neither crops nor blows up the layout.
#include "platform/math.h"

namespace fc::frontend {

struct CanvasScaler {
  Vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.5f;  // 0 = follow width, 1 = follow height

  // Window pixels per canvas unit for a window of `screenSize` pixels.
  float scaleFor(Vec2 screenSize) const;
  // Canvas size (in canvas units) that covers the window.
  Vec2 canvasSize(Vec2 screenSize) const { return screenSize / scaleFor(screenSize); }
  // Both in y-up coordinates with the origin at the bottom left.
  Vec2 screenToCanvas(Vec2 screenPoint, Vec2 screenSize) const { return screenPoint / scaleFor(screenSize); }
  Vec2 canvasToScreen(Vec2 canvasPoint, Vec2 screenSize) const { return canvasPoint * scaleFor(screenSize); }
};

}  // namespace fc::frontend

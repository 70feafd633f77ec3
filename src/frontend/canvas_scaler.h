#pragma once
// Maps the screen canvas the widgets are laid out on to the window. The scale
// follows the window's shorter side, as a phone interface does: on a landscape
// window at least 4:3 wide the canvas is 720 units tall and as wide as the
// window's shape makes it (1280 at 16:9, 1600 at 20:9); a window narrower
// than 4:3 scales with its width instead, so the canvas never gets smaller
// than the minimum canvas (960 x 720) that every layout is made to fit.
// Widgets are anchored to the canvas's edges and centre (see RectTransform),
// so they stay on screen whatever the window's shape.
#include "platform/math.h"
#include "platform/widgets.h"

namespace fc::frontend {

//
// The player's interface size (uiScale, at most 1) shrinks everything on a
// large screen: the canvas grows by as much, so every layout still fits.
struct CanvasScaler {
  Vec2 minimumCanvas = kMinimumCanvas;
  float uiScale = 1.0f;

  // Window pixels per canvas unit for a window of `screenSize` pixels.
  float scaleFor(Vec2 screenSize) const;
  // Canvas size (in canvas units) that covers the window.
  Vec2 canvasSize(Vec2 screenSize) const { return screenSize / scaleFor(screenSize); }
  // Both in y-up coordinates with the origin at the bottom left.
  Vec2 screenToCanvas(Vec2 screenPoint, Vec2 screenSize) const { return screenPoint / scaleFor(screenSize); }
  Vec2 canvasToScreen(Vec2 canvasPoint, Vec2 screenSize) const { return canvasPoint * scaleFor(screenSize); }
};

}  // namespace fc::frontend

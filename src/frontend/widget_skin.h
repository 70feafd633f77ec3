#pragma once
// The one look of the interface, shared by the game's widgets and the window's
// own layers (pause menu, consent form): rounded panels, and buttons that rise
// off the picture on a soft shadow below them, turn lighter under the
// mouse, sink and take a bright rim while pressed, and go flat and grey while
// disabled; round gauges; text with a dark edge, so that light text reads on
// the bright sky and façades behind the interface. Drawing into a Dear ImGui
// draw list in its window pixels (y down); no state.
#include <string_view>

#include "platform/math.h"

struct ImDrawList;
struct ImFont;

namespace fc::frontend {

enum class SkinState { Normal, Hovered, Pressed, Disabled };

// The corner radius of a panel or button of this size (pixels).
float skinRounding(float width, float height);

// A panel: a rounded fill. No rim: every stroke costs vertices that software
// GL feels, and the rounding alone sets the panel off.
void paintSkinPanel(ImDrawList& list, Vec2 min, Vec2 max, Color fill);
// A button, a hold button or a toggle's box in its state; `fill` is its own
// colour (tinted for the state here).
void paintSkinButton(ImDrawList& list, Vec2 min, Vec2 max, Color fill, SkinState state);
// A round gauge in the square centred in the rectangle: a dark face, the ring's
// track and the filled part of the ring, which sweeps clockwise from the bottom
// by `amount` of a turn, in `color`.
void paintSkinGauge(ImDrawList& list, Vec2 min, Vec2 max, float amount, Color color);

// How text is edged: light text on a panel takes a soft shadow; on the bare
// picture an outline all round. Dark text is drawn as it is.
enum class TextEdge { None, Shadow, Outline };
TextEdge edgeFor(Color ink, bool onPanel);
void paintSkinText(ImDrawList& list, ImFont* font, float pixels, Vec2 at, Color ink, TextEdge edge,
                   std::string_view text);

// The colour of a widget in a state (the hover and press shades of `base`).
Color skinTint(Color base, SkinState state);

}  // namespace fc::frontend

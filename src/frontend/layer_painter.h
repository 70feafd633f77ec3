#pragma once
// Draws what the desktop front end adds to the picture into a Dear ImGui draw
// list: the labels on 3D objects and the guidance cue beneath the game's
// widgets, the minimap inside the map panel, and the screen layers (banner,
// full-screen ad, consent form, pause menu) above them. Drawing only; the
// contents come from world_labels.h, route_overlay.h and screen_layers.h.
#include <vector>

#include "frontend/route_overlay.h"
#include "frontend/screen_layers.h"
#include "frontend/world_labels.h"
#include "platform/math.h"

struct ImDrawList;
struct ImFont;

namespace fc::frontend {

class PanelTransitions;

// The guidance cue's panel at the top of the window, below the banner: the
// arrow in its disc, the distance and the instruction beside it.
LayerRect guidanceCueRect(Vec2 windowSize, float scale);

void paintWorldLabels(ImDrawList& list, ImFont* font, const std::vector<WorldLabel>& labels, Vec2 windowSize);
// The cue, when the frame shows one.
void paintGuidanceCue(ImDrawList& list, ImFont* font, const NavigationFrame& nav, Vec2 windowSize, float scale);
// The minimap filling the map panel's rectangle, when the frame shows one.
void paintMinimap(ImDrawList& list, ImFont* font, const NavigationFrame& nav, Vec2 windowSize, float scale);
// The pause menu and the consent form enter as the game's dialogs do (null
// `transitions`: they stand in place at once).
void paintLayers(ImDrawList& list, ImFont* font, const std::vector<Layer>& layers, Vec2 windowSize,
                 PanelTransitions* transitions = nullptr);

}  // namespace fc::frontend

#pragma once
// Draws what the desktop front end adds to the picture into a Dear ImGui draw
// list: the labels on 3D objects and the guidance cue beneath the game's
// widgets, the minimap inside the map panel, and the screen layers (banner,
// full-screen ad, consent form, pause menu) above them. Drawing only; the
// contents come from world_labels.h, route_overlay.h and screen_layers.h.
#include <functional>
#include <vector>

#include "frontend/route_overlay.h"
#include "frontend/screen_layers.h"
#include "frontend/world_labels.h"
#include "platform/math.h"
#include "platform/navigation.h"

struct ImDrawList;
struct ImFont;
struct ImVec2;

namespace fc::frontend {

class PanelTransitions;

// The guidance cue's panel at the top of the window, below the banner: the
// arrow in its disc, the distance and the instruction beside it.
LayerRect guidanceCueRect(Vec2 windowSize, float scale);

void paintWorldLabels(ImDrawList& list, ImFont* font, const std::vector<WorldLabel>& labels, Vec2 windowSize);
// The cue, when the frame shows one.
void paintGuidanceCue(ImDrawList& list, ImFont* font, const NavigationFrame& nav, Vec2 windowSize, float scale);
// The map's standing picture, which stays as it is while a scene is played:
// the ground (`mapGroundColour`, beneath it all), the blocks, parks and
// lots, and the roads, each ground point drawn where `at` puts it at
// `pixelsPerMetre` pixels to the metre. minimap_picture.h draws it once into
// a texture.
unsigned mapGroundColour();
void paintMapPicture(ImDrawList& list, const NavigationMap& map, const std::function<ImVec2(Vec2)>& at,
                     float pixelsPerMetre);
// The standing picture in a texture (an ImGui texture id), and where the
// ground lies on it: a ground point's texture coordinates.
struct MapPicture {
  void* texture = nullptr;
  Vec2 origin{0.0f};  // the ground point at its south-west corner
  Vec2 metres{1.0f};  // the ground the texture spans
  Vec2 uv(Vec2 ground) const;
};
// The minimap filling the map panel's rectangle, when the frame shows one:
// the standing picture around the vehicle, the route over it, the icons and
// the vehicle's arrow.
void paintMinimap(ImDrawList& list, ImFont* font, const NavigationFrame& nav, const MapPicture& picture,
                  Vec2 windowSize, float scale);
// The pause menu and the consent form enter as the game's dialogs do (null
// `transitions`: they stand in place at once).
void paintLayers(ImDrawList& list, ImFont* font, const std::vector<Layer>& layers, Vec2 windowSize,
                 PanelTransitions* transitions = nullptr);

}  // namespace fc::frontend

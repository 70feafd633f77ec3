#pragma once
// Draws what the desktop front end adds to the picture into a Dear ImGui draw
// list: the labels on 3D objects and the mission's navigation (guidance
// arrow, route on the map) beneath the game's widgets, and the screen layers
// (banner, full-screen ad, consent form, pause menu) above them. Drawing only;
// the layouts come from world_labels.h, route_overlay.h and screen_layers.h.
#include <optional>
#include <vector>

#include "frontend/screen_layers.h"
#include "frontend/world_labels.h"
#include "platform/math.h"

struct ImDrawList;
struct ImFont;

namespace fc::frontend {

struct Navigation {
  std::optional<float> arrowAngle;  // radians, clockwise; none: no arrow
  float distanceLeft = 0.0f;        // world units along the route
  std::vector<Vec2> mapRoute;       // window pixels, y up; drawn when two or more
  Vec2 mapMin{0.0f}, mapMax{0.0f};  // the map panel, for clipping
};

void paintWorldLabels(ImDrawList& list, ImFont* font, const std::vector<WorldLabel>& labels, Vec2 windowSize);
void paintNavigation(ImDrawList& list, ImFont* font, const Navigation& nav, Vec2 windowSize, float scale);
void paintLayers(ImDrawList& list, ImFont* font, const std::vector<Layer>& layers, Vec2 windowSize);

}  // namespace fc::frontend

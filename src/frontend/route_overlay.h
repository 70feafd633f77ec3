#pragma once
// The navigation drawn over the mission: the guidance cue (the arrow at the
// top of the driving view and its texts) and the minimap inside the scene's
// map panel. This finds what it needs in the scene once per scene load and
// each frame asks the navigation package's pure cue and minimap for their
// content; layer_painter.h draws it. Nothing here draws or allocates in a
// steady frame.
#include <optional>

#include "frontend/screen_layers.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/navigation.h"
#include "sdk/navigation/guidance_cue.h"
#include "sdk/navigation/minimap.h"

namespace fc {
class Engine;
}

namespace fc::frontend {

// What the painter draws of the navigation this frame.
struct NavigationFrame {
  // The cue shows while driving: a route is planned and neither the water
  // phase nor the finish is on.
  bool cueShown = false;
  nav::GuidanceCue cue;
  // The map shows while the scene's map panel does, and only while driving:
  // `mapPanel` is the widget it is painted into, `mapRect` that widget in
  // window pixels (y up).
  bool mapShown = false;
  ObjectRef mapPanel;
  LayerRect mapRect;
  float pixelsPerMetre = 1.0f;
  const nav::MinimapFrame* map = nullptr;
  // The ground point at the panel's centre (the vehicle), and the whole map
  // the frame was cut from.
  Vec2 centre{0.0f};
  const nav::Minimap* minimap = nullptr;
};

class NavigationOverlay {
 public:
  // Metres from the vehicle to the map panel's nearer edges: a block and a
  // half of the city's 60 m grid, so the next two junctions are in sight.
  static constexpr float kMapMetresToNearerEdge = 110.0f;

  // `viewForward`: the way the driving camera looks (world x, z);
  // `canvasScale`: window pixels per canvas unit.
  const NavigationFrame& update(const Engine& engine, Vec2 viewForward, float canvasScale,
                                nav::MapOrientation orientation);
  const NavigationFrame& frame() const { return frame_; }

 private:
  // Looks up the guidance and the panels when the scene has changed.
  void findInScene(const Engine& engine);

  int sceneIndex_ = -2;
  ObjectRef sceneMarker_;  // an object of the scene last searched; gone once it is replaced
  Ref<RouteGuidance> guidance_;
  ObjectRef mapPanel_;
  ObjectRef waterPanel_;
  ObjectRef finishPanel_;
  ObjectRef parkingPanel_;
  std::optional<nav::Minimap> minimap_;
  nav::MinimapFrame map_;
  NavigationFrame frame_;
};

}  // namespace fc::frontend

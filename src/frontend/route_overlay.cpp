#include "frontend/route_overlay.h"

#include <algorithm>

#include "frontend/widget_roles.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "sdk/navigation/road_graph.h"
#include "sdk/navigation/route_track.h"

namespace fc::frontend {

void NavigationOverlay::findInScene(const Engine& engine) {
  if (engine.activeSceneIndex() == sceneIndex_ && sceneMarker_) return;
  sceneIndex_ = engine.activeSceneIndex();
  sceneMarker_ = {};
  guidance_ = {};
  mapPanel_ = waterPanel_ = finishPanel_ = parkingPanel_ = {};
  for (GameObject* o : engine.objects()) {
    if (!sceneMarker_) sceneMarker_ = o->ref();
    if (o->name() == kMapPanel && o->getComponent<RectTransform>()) mapPanel_ = o->ref();
    else if (o->name() == kWaterPanel) waterPanel_ = o->ref();
    else if (o->name() == kFinishPanel) finishPanel_ = o->ref();
    else if (o->name() == kParkingPanel) parkingPanel_ = o->ref();
  }
  // Found by its registered name, as the window finds the game's behaviours.
  for (Behaviour* b : engine.behaviours())
    if (b->classInfo().name == "RouteGuidance") {
      guidance_ = refOf(static_cast<RouteGuidance*>(b));
      sceneMarker_ = b->gameObject().ref();
      break;
    }
  const RouteGuidance* g = guidance_.get();
  if (g && g->map && (!minimap_ || minimap_->shared() != g->map)) minimap_.emplace(g->map);
  if (!g || !g->map) minimap_.reset();
}

const NavigationFrame& NavigationOverlay::update(const Engine& engine, Vec2 viewForward, float canvasScale,
                                                 nav::MapOrientation orientation) {
  findInScene(engine);
  frame_.cueShown = false;
  frame_.mapShown = false;
  frame_.map = nullptr;
  frame_.minimap = nullptr;
  const RouteGuidance* guidance = guidance_.get();
  if (!guidance || !guidance->isActiveAndEnabled()) return frame_;
  const RouteView route = guidance->route();
  const auto on = [](const ObjectRef& o) { return o && o->activeInHierarchy(); };
  const bool driving = !on(waterPanel_) && !on(finishPanel_);
  if (driving && route.planned) {
    frame_.cue = nav::guidanceCue(route, viewForward);
    frame_.cueShown = frame_.cue.state != nav::CueState::None;
    // Parked, whatever metre the lines would still ask for: moving now would
    // only break the count.
    if (on(parkingPanel_)) frame_.cue.instruction.format("Hold still");
  }

  // The hand-over to the water phase hides the map panel; the map keeps off
  // the fires and the bay even if a panel came up again over them.
  const Transform* vehicle = guidance->follow.get();
  if (!minimap_ || !driving || !on(mapPanel_) || !vehicle) return frame_;
  const auto* rect = mapPanel_->getComponent<RectTransform>();
  frame_.mapPanel = mapPanel_;
  frame_.mapRect = LayerRect{rect->minCorner() * canvasScale, rect->maxCorner() * canvasScale};
  const Vec2 panel = frame_.mapRect.size();
  if (panel.x < 1.0f || panel.y < 1.0f) return frame_;
  nav::MinimapView view;
  view.centre = nav::groundPoint(vehicle->position());
  view.vehicleHeading = nav::headingOf(nav::groundForward(vehicle->rotation()));
  view.orientation = orientation;
  view.halfExtent = nav::minimapHalfExtent(panel, kMapMetresToNearerEdge);
  frame_.pixelsPerMetre = panel.y * 0.5f / view.halfExtent.y;
  // The bay is marked as soon as the route to it is planned, and stays
  // marked once it is reached.
  const std::optional<Vec3> bay =
      route.planned ? std::optional<Vec3>(route.destination) : std::optional<Vec3>();
  minimap_->frame(view, route.remaining, bay, map_);
  frame_.map = &map_;
  frame_.centre = view.centre;
  frame_.minimap = &*minimap_;
  frame_.mapShown = true;
  return frame_;
}

}  // namespace fc::frontend

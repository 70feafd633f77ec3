/*
 * Turns one drawn frame into a Sight. Eyes::look first brings the lists of watched objects up to
 * date, then writes the time, camera, cue and map, and last the widgets, scene things and
 * front-end buttons. The camera has to be in the Sight before the scene things, since each is
 * projected through it. The same Sight is filled again and again, so its arrays hold valid entries
 * only up to their counts, and the lookups stop there.
 */
#include "app/autoplay/sight.h"

#include <algorithm>
#include <cmath>

#include "frontend/canvas_scaler.h"
#include "frontend/pointer_router.h"
#include "frontend/scene_snapshot.h"
#include "platform/consent_sdk.h"
#include "platform/effects.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace fc::autoplay {

namespace {

// A fire engine is about 2.5 m wide, 3 m tall and 8 m long; its anchor sits
// at its middle, on the ground.
constexpr Vec3 kVehicleBox{2.6f, 3.2f, 8.2f};
// Laid round the basket's own position, with no lift as the vehicle's box gets.
constexpr Vec3 kBasketBox{2.0f, 0.9f, 1.4f};

// Takes null, so a reference whose object has gone can be passed straight in.
bool shown(const GameObject* o) { return o && o->activeInHierarchy() && !o->destroyPending(); }

const Text* textOf(const GameObject* o) { return o ? o->getComponent<Text>() : nullptr; }

// The box a drawn shape of the object fills, or `fallback` round its place.
frontend::Bounds meshBox(const GameObject& o, Vec3 fallback) {
  // Scale comes before rotation, as it acts on the mesh's own axes. Turning can make a component
  // negative, hence the abs: a quarter turn about y makes a size of (1, 2, 3) into (3, 2, 1).
  const Vec3 scale = o.transform().lossyScale();
  if (const auto* mesh = o.getComponent<MeshRenderer>())
    return boxAround(o.transform().position() + o.transform().rotation() * (mesh->offset * scale),
                     glm::abs(o.transform().rotation() * (mesh->size * scale)));
  return boxAround(o.transform().position(), fallback);
}

}  // namespace

// Names are stored cut at 31 characters, so a longer one finds nothing here. Of several with the
// same name, the first in the list is returned.
const SeenWidget* Sight::widget(std::string_view name) const {
  for (size_t i = 0; i < widgetCount; ++i)
    if (widgets[i].name == name) return &widgets[i];
  return nullptr;
}

// The whole caption must match. The control test matters because a caption's own object can be
// listed too, with the same words but no press to take.
const SeenWidget* Sight::control(std::string_view text) const {
  for (size_t i = 0; i < widgetCount; ++i)
    if (widgets[i].control && widgets[i].text == text) return &widgets[i];
  return nullptr;
}

const SeenWidget* Sight::showing(std::string_view part) const {
  for (size_t i = 0; i < widgetCount; ++i)
    if (widgets[i].text.contains(part)) return &widgets[i];
  return nullptr;
}

// On equal distances the earlier one stays. The pointer leads into this Sight and is good only
// until the Sight is filled again.
const SeenThing* Sight::nearest(SeenKind kind) const {
  const SeenThing* best = nullptr;
  for (size_t i = 0; i < thingCount; ++i)
    if (things[i].kind == kind && (!best || things[i].spot.distance < best->spot.distance)) best = &things[i];
  return best;
}

const SeenLayerButton* Sight::layerButton(frontend::LayerAction action) const {
  for (size_t i = 0; i < layerButtonCount; ++i)
    if (layerButtons[i].action == action) return &layerButtons[i];
  return nullptr;
}

// Keeps the leading run of inside points plus one point on the edge; a route that comes back in
// later is not taken up again. `out` is cleared first, so it must not be the same vector as
// `route`.
void routeInPanel(const std::vector<Vec2>& route, Vec2 half, std::vector<Vec2>& out) {
  out.clear();
  const auto inside = [&](Vec2 p) { return std::abs(p.x) <= half.x && std::abs(p.y) <= half.y; };
  for (size_t i = 0; i < route.size(); ++i) {
    const Vec2 p = route[i];
    if (inside(p)) {
      out.push_back(p);
      continue;
    }
    if (i == 0) return;  // the route starts at the vehicle, the middle of the panel
    // Where the segment from the last point inside leaves the panel.
    const Vec2 a = route[i - 1], d = p - a;
    // The share of the segment that lies inside, the smaller of the two axes' limits. With half
    // (50, 50), from (0, 40) to (30, 60): x allows 50/30, y allows 10/20, so t is 0.5 and the cut
    // falls at (15, 50).
    float t = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
      // Only the edge the segment heads for counts, and an axis without movement is skipped, which
      // also avoids dividing by zero.
      if (d[axis] > 0.0f) t = std::min(t, (half[axis] - a[axis]) / d[axis]);
      if (d[axis] < 0.0f) t = std::min(t, (-half[axis] - a[axis]) / d[axis]);
    }
    out.push_back(a + d * std::clamp(t, 0.0f, 1.0f));
    return;
  }
}

Eyes::Eyes(Vec2 window) : window_(window) {
  canvasScale_ = frontend::CanvasScaler{}.scaleFor(window);
  widgets_.reserve(256);
}

void Eyes::findInScene(Engine& engine) {
  // True when a listed object no longer exists.
  const auto gone = [](const std::vector<ObjectRef>& list) {
    return std::any_of(list.begin(), list.end(), [](const ObjectRef& r) { return !r; });
  };
  const bool widgetGone =
      std::any_of(widgets_.begin(), widgets_.end(), [](const Watched& w) { return !w.object; });
  // The object count alone would miss one object going as another comes, so a dead reference
  // forces a new search as well.
  if (scene_ == engine.activeSceneIndex() && objects_ == engine.objectCount() && !widgetGone && !gone(vehicles_) &&
      !gone(flames_) && !gone(cats_) && !gone(baskets_))
    return;
  scene_ = engine.activeSceneIndex();
  objects_ = engine.objectCount();
  widgets_.clear();
  vehicles_.clear();
  flames_.clear();
  cats_.clear();
  baskets_.clear();
  // Visibility is not decided here: shown() tests it at each look, so a listed widget can come and
  // go without a new search.
  for (GameObject* o : engine.objects(true)) {
    if (o->destroyPending()) continue;
    if (o->getComponent<RectTransform>()) {
      Watched w;
      w.object = o->ref();
      w.control = frontend::PointerRouter::isInteractive(*o);
      // A control's own text wins over a child's. Only direct children are searched.
      if (w.control && !o->getComponent<Text>())
        for (GameObject* c : o->children())
          if (c->getComponent<Text>()) {
            w.caption = c->ref();
            break;
          }
      // Widgets with neither a text nor a press to take, such as plain pictures, are not watched.
      if (w.control || o->getComponent<Text>()) widgets_.push_back(w);
      continue;
    }
    if (o->tag() == "cat") cats_.push_back(o->ref());
    else if (o->name() == "Flames" && o->getComponent<ParticleSystem>()) flames_.push_back(o->ref());
    else if (o->name() == "Basket") baskets_.push_back(o->ref());
  }
  for (Behaviour* b : engine.behaviours())
    if (b->classInfo().name == "VehicleDriver") vehicles_.push_back(b->gameObject().ref());
}

// Goes through the list in its order; once the Sight is full, the remaining widgets are left out.
void Eyes::seeWidgets(Sight& out) const {
  out.widgetCount = 0;
  for (const Watched& w : widgets_) {
    if (out.widgetCount == Sight::kMaxWidgets) break;
    const GameObject* o = w.object.get();
    if (!shown(o)) continue;
    // Not tested for null, as findInScene lists only objects that have one.
    const auto* rect = o->getComponent<RectTransform>();
    const frontend::LayerRect r{rect->minCorner() * canvasScale_, rect->maxCorner() * canvasScale_};
    // Off the window's edges it is not on screen.
    if (r.max.x <= 0.0f || r.max.y <= 0.0f || r.min.x >= window_.x || r.min.y >= window_.y) continue;
    const Text* text = textOf(o);
    if (!text && w.caption) text = textOf(w.caption.get());
    SeenWidget& seen = out.widgets[out.widgetCount++];
    seen.name.assign(o->name());
    // Without a text this stores an empty one, which also wipes what an earlier frame left in the
    // slot.
    seen.text.assign(text ? std::string_view(text->text) : std::string_view());
    seen.rect = r;
    seen.control = w.control;
  }
}

// Needs out.camera set for this frame.
void Eyes::seeThings(Engine& engine, const frontend::SceneSnapshot& scene, Sight& out) const {
  (void)engine;
  out.thingCount = 0;
  // Gives null both when the Sight is full and when the box is not in view; neither uses up a
  // slot.
  const auto add = [&](SeenKind kind, const GameObject& o, const frontend::Bounds& box) -> SeenThing* {
    if (out.thingCount == Sight::kMaxThings) return nullptr;
    const std::optional<ScreenSpot> spot = spotInView(out.camera, window_, box);
    if (!spot) return nullptr;
    SeenThing& t = out.things[out.thingCount++];
    // Clears the size and colour a bay may have left in this slot.
    t = SeenThing{};
    t.kind = kind;
    t.id = o.ref().index();
    t.spot = *spot;
    t.position = o.transform().position();
    t.forward = o.transform().forward();
    return &t;
  };
  for (const ObjectRef& r : vehicles_) {
    const GameObject* v = r.get();
    if (!shown(v)) continue;
    // The anchor is on the ground, so the box goes up by half the height, 1.6 m. A cube with the
    // vehicle's length as its side needs no turning with the heading.
    const Vec3 up{0.0f, kVehicleBox.y * 0.5f, 0.0f};
    add(SeenKind::Vehicle, *v, boxAround(v->transform().position() + up, Vec3{kVehicleBox.z}));
  }
  for (const ObjectRef& r : flames_) {
    const GameObject* f = r.get();
    if (!shown(f) || !f->parent()) continue;
    const auto* flames = f->getComponent<ParticleSystem>();
    // Flames that have stopped emitting are left out, which is how SightPilot::water learns that
    // no fire is left in view.
    if (!flames || !flames->isEmitting()) continue;
    // The flames rise from the foot of their fire; the fire's middle is where they burn.
    const GameObject& fire = *f->parent();
    // Speed times lifetime is how far a particle gets: 3 m/s for 0.5 s would be 1.5 m.
    const Vec3 reach = Vec3{0.0f, flames->startSpeed * flames->lifetime, 0.0f};
    const Vec3 foot = f->transform().position();
    // The box comes from the flames, but the id and position come from the parent.
    add(SeenKind::Flames, fire, frontend::Bounds{foot - Vec3{1.0f, 0.0f, 1.0f}, foot + reach + Vec3{1.0f, 0.0f, 1.0f}});
  }
  for (const ObjectRef& r : cats_) {
    const GameObject* c = r.get();
    if (!shown(c)) continue;
    add(SeenKind::Cat, *c, meshBox(*c, Vec3{0.5f}));
  }
  for (const ObjectRef& r : baskets_) {
    const GameObject* b = r.get();
    if (!shown(b)) continue;
    add(SeenKind::Basket, *b, boxAround(b->transform().position(), kBasketBox));
  }
  for (const frontend::BayGuideItem& bay : scene.bayGuides) {
    if (out.thingCount == Sight::kMaxThings) break;
    // The marking on the ground and the light column over it.
    const Vec3 half = glm::abs(bay.across) * (bay.size.x * 0.5f) + glm::abs(bay.along) * (bay.size.y * 0.5f);
    const frontend::Bounds box{bay.centre - half, bay.centre + half + Vec3{0.0f, bay.columnHeight, 0.0f}};
    const std::optional<ScreenSpot> spot = spotInView(out.camera, window_, box);
    if (!spot) continue;
    SeenThing& t = out.things[out.thingCount++];
    t = SeenThing{};
    t.kind = SeenKind::Bay;
    // Bays in view all share this id, so it cannot tell them apart.
    t.id = 0;
    t.spot = *spot;
    t.position = bay.centre;
    t.forward = bay.along;
    t.size = bay.size;
    t.color = bay.color;
  }
}

// Everything is reset before the early return, or buttons of a closed ad would linger in a reused
// Sight.
void Eyes::seeLayers(Engine& engine, Sight& out) const {
  out.ad = FullScreenKind::None;
  out.adRewardEarned = false;
  out.consentShown = false;
  out.layerButtonCount = 0;
  // A service the engine does not have leaves its part of the state at the default.
  frontend::LayerState state;
  if (const auto* ads = engine.service<AdsSdk>()) state.ad = ads->screen();
  if (const auto* consent = engine.service<ConsentSdk>()) state.consentShowing = consent->formShowing();
  out.ad = state.ad.fullScreen;
  out.adRewardEarned = state.ad.rewardEarned;
  out.consentShown = state.consentShowing;
  // Only a full-screen ad or the form has buttons; a banner alone is not laid out.
  if (out.ad == FullScreenKind::None && !out.consentShown) return;
  for (const frontend::Layer& layer : frontend::layoutLayers(state, window_, canvasScale_))
    for (const frontend::LayerButton& b : layer.buttons)
      if (out.layerButtonCount < Sight::kMaxLayerButtons) out.layerButtons[out.layerButtonCount++] = {b.action, b.rect};
}

void Eyes::look(Engine& engine, const frontend::SceneSnapshot& scene, const frontend::Camera& camera,
                app::CameraMode mode, Sight& out) {
  findInScene(engine);
  // The clock SightPilot also stamps its actions with, so it can add up what it did since this
  // frame.
  out.time = engine.time().unscaledTime;
  out.scene = engine.activeSceneIndex();
  out.window = window_;
  out.cameraMode = mode;
  out.camera = camera;

  // The arrow turns with the picture, as the window paints it.
  const frontend::NavigationFrame& nav =
      navigation_.update(engine, nav::groundForward(camera.rotation), canvasScale_, nav::MapOrientation::HeadingUp);
  out.cueShown = nav.cueShown;
  // When no cue is shown the old one stays, so read it only with cueShown; the map and mapShown go
  // the same way.
  if (nav.cueShown) out.cue = nav.cue;
  out.mapShown = nav.mapShown && nav.map;
  if (out.mapShown) {
    out.mapRect = nav.mapRect;
    // Room for all the map can show, as the map's own frame has, so that no
    // later look grows a sight's storage.
    out.map.areas.reserve(nav.map->areas.capacity());
    out.map.roads.reserve(nav.map->roads.capacity());
    out.map.route.reserve(nav.map->route.capacity());
    out.map.icons.reserve(nav.map->icons.capacity());
    out.map = *nav.map;
    route_.reserve(nav.map->route.capacity());  // the cut route is never longer
    // Cut into a separate vector, as the overlay's map is const and the cut cannot be done in
    // place.
    routeInPanel(nav.map->route, nav.map->halfExtent, route_);
    out.map.route.assign(route_.begin(), route_.end());
  }

  seeWidgets(out);
  seeThings(engine, scene, out);
  seeLayers(engine, out);
}

}  // namespace fc::autoplay

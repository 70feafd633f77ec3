/*
 * Plays through a virtual keyboard and mouse by two routes that share the router, the mouse's
 * place and the last device used. Clicks reach the router at once, while key states and drag
 * events are gathered and delivered together by feed(), so a key or drag does nothing until that
 * is called. Full-screen ads and the consent form lie over the game: they take clicks first and
 * keep the widget keys and the look from working while they are up.
 */
#include "app/autoplay/keyboard_mouse.h"

#include "frontend/canvas_scaler.h"
#include "frontend/mouse_look.h"
#include "frontend/screen_layers.h"
#include "platform/ads_sdk.h"
#include "platform/consent_sdk.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace fc::autoplay {

namespace {

constexpr int kMouse = -1;  // the mouse's pointer id, as the window's

frontend::LayerState layerState(const Engine& engine) {
  frontend::LayerState s;
  // Either service may be absent; the state's own defaults then stand for it.
  if (const auto* ads = engine.service<AdsSdk>()) s.ad = ads->screen();
  if (const auto* consent = engine.service<ConsentSdk>()) s.consentShowing = consent->formShowing();
  return s;
}

}  // namespace

KeyboardMouse::KeyboardMouse(Engine& engine, Vec2 window) : engine_(engine), window_(window) {
  const frontend::CanvasScaler scaler;
  // Router and engine get their scale and size from the same window, so that a canvas point times
  // the scale is the window pixel over it.
  router_.setCanvasScale(scaler.scaleFor(window));
  engine_.setCanvasSize(scaler.canvasSize(window));
  pointerEvents_.reserve(16);
}

KeyboardMouse::~KeyboardMouse() {
  // Held widgets are let go through the engine, so it must outlive this object.
  keyWidgets_.releaseAll(engine_, router_);
  router_.cancelAll(engine_);
}

bool KeyboardMouse::canClick(const GameObject& widget) const {
  if (!widget.activeInHierarchy() || layersBlock()) return false;
  const auto* rect = widget.getComponent<RectTransform>();
  if (!rect) return false;
  const Vec2 centre = rect->center();
  const Vec2 canvas = engine_.canvasSize();
  if (centre.x < 0.0f || centre.y < 0.0f || centre.x > canvas.x || centre.y > canvas.y) return false;
  // Comparing with the topmost hit also refuses a widget that another one covers at its centre.
  return frontend::PointerRouter::hitTest(engine_, centre) == &widget;
}

bool KeyboardMouse::click(GameObject& widget) { return clickAt(widget, Vec2{0.5f}); }

bool KeyboardMouse::clickAt(GameObject& widget, Vec2 spot) {
  const auto* rect = widget.getComponent<RectTransform>();
  if (!rect || !widget.activeInHierarchy()) return false;
  // Worked per axis: corners (100, 50) and (300, 90) with a spot of (0.5, 0.5) give (200, 70).
  const Vec2 canvasPoint = rect->minCorner() + (rect->maxCorner() - rect->minCorner()) * spot;
  if (frontend::PointerRouter::hitTest(engine_, canvasPoint) != &widget) return false;
  return clickPixel(canvasPoint * router_.canvasScale());
}

bool KeyboardMouse::clickPixel(Vec2 pixel) {
  // Ends a drag still held before the pointer jumps, so that its release is queued at the place
  // where the drag ended.
  if (mouseHeld_) mouseUp();
  mouse_ = pixel;
  const frontend::LayerState state = layerState(engine_);
  const frontend::LayerAction action =
      frontend::hitLayers(frontend::layoutLayers(state, window_, router_.canvasScale()), pixel);
  if (action != frontend::LayerAction::None) return frontend::answerServiceLayer(engine_, action);
  // Looked up before the press, since the click's handler may hide the widget or load another
  // scene. Afterwards the pointer is only compared with null.
  GameObject* under = frontend::PointerRouter::hitTest(engine_, pixel / router_.canvasScale());
  router_.handle(engine_, {frontend::PointerAction::Down, kMouse, pixel});
  router_.handle(engine_, {frontend::PointerAction::Up, kMouse, pixel});
  if (under) lastDevice_ = InputDevice::Mouse;
  return under != nullptr;
}

void KeyboardMouse::mouseDown(Vec2 pixel) {
  // A second press without a release is ignored, which keeps presses and releases in pairs.
  if (mouseHeld_) return;
  mouseHeld_ = true;
  mouse_ = pixel;
  keys_.hold("Fire1", true);
  pointerEvents_.push_back({frontend::PointerAction::Down, kMouse, pixel});
}

void KeyboardMouse::mouseMove(Vec2 delta) {
  if (delta == Vec2{0.0f}) return;
  mouse_ += delta;
  keys_.mouseMoved(delta);
  pointerEvents_.push_back({frontend::PointerAction::Move, kMouse, mouse_});
}

void KeyboardMouse::mouseUp() {
  if (!mouseHeld_) return;
  mouseHeld_ = false;
  keys_.hold("Fire1", false);
  pointerEvents_.push_back({frontend::PointerAction::Up, kMouse, mouse_});
}

void KeyboardMouse::key(std::string_view name, bool down) {
  // Only a fresh press counts as using the keyboard; a key reported down again while held does not
  // take the last device back from the mouse.
  if (down && !keys_.keyDown(name)) lastDevice_ = InputDevice::Keyboard;
  keys_.key(name, down);
}

void KeyboardMouse::releaseAll() {
  keys_.releaseKeys();
  mouseUp();
  // Fed at once, so the releases reach the game now and do not wait for the next frame's feed.
  feed();
}

bool KeyboardMouse::layersBlock() const {
  const frontend::LayerState s = layerState(engine_);
  return s.ad.fullScreen != FullScreenKind::None || s.consentShowing;
}

void KeyboardMouse::feed() {
  Input& in = engine_.input();
  keys_.apply(in);
  for (const frontend::PointerInput& p : pointerEvents_) {
    router_.handle(engine_, p);
    // A press that lands on no widget only drags the look and leaves the last device as it was.
    if (p.action == frontend::PointerAction::Down && router_.isCaptured(kMouse)) lastDevice_ = InputDevice::Mouse;
  }
  pointerEvents_.clear();
  in.setMousePosition(mouse_);
  in.setLastDevice(lastDevice_);
  const bool enabled = !layersBlock();
  keyWidgets_.update(engine_, router_, in, enabled);
  // Comes after the queued events, so a press that a widget took this frame is already captured
  // and does not turn the look.
  if (enabled) frontend::dragLook(engine_, in, router_.isCaptured(kMouse), 1.0f);
}

void KeyboardMouse::beforeFrame() {
  const frontend::LayerState s = layerState(engine_);
  // A rewarded ad pays once its countdown has run out; any other is closed at once.
  const bool adDone = s.ad.fullScreen == FullScreenKind::Rewarded ? s.ad.rewardEarned
                                                                    : s.ad.fullScreen != FullScreenKind::None;
  if (!adDone && !s.consentShowing) return;
  // The consent form is answered only when no full-screen ad is up; with both showing, the ad
  // comes first.
  const frontend::LayerAction wanted = s.consentShowing && s.ad.fullScreen == FullScreenKind::None
                                           ? frontend::LayerAction::ConsentAccept
                                           : frontend::LayerAction::AdClose;
  for (const frontend::Layer& layer : frontend::layoutLayers(s, window_, router_.canvasScale()))
    for (const frontend::LayerButton& b : layer.buttons)
      if (b.action == wanted) {
        clickPixel(b.rect.center());
        return;
      }
}

void KeyboardMouse::afterFrame(double seconds) {
  // The house ads count real time, whatever the game's time scale.
  if (auto* ads = engine_.service<AdsSdk>()) ads->tick(seconds);
}

}  // namespace fc::autoplay

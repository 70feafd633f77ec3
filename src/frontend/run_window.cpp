#include "frontend/run_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/device_tilt.h"
#include "frontend/display_check.h"
#include "frontend/font_locator.h"
#include "frontend/frame_loop.h"
#include "frontend/frame_stats.h"
#include "frontend/gl_api.h"
#include "frontend/gl_renderer.h"
#include "frontend/key_map.h"
#include "frontend/key_widget_driver.h"
#include "frontend/layer_layout.h"
#include "frontend/layer_painter.h"
#include "frontend/minimap_picture.h"
#include "frontend/mixer.h"
#include "frontend/mouse_look.h"
#include "frontend/null_audio_output.h"
#include "frontend/orbit_camera.h"
#include "frontend/overlay.h"
#include "frontend/particle_sim.h"
#include "frontend/pointer_router.h"
#include "frontend/route_overlay.h"
#include "frontend/save_notice.h"
#include "frontend/scene_snapshot.h"
#include "frontend/screen_layers.h"
#include "frontend/screenshot.h"
#include "frontend/sdl_audio_output.h"
#include "frontend/sdl_input.h"
#include "frontend/text_field_focus.h"
#include "frontend/widget_roles.h"
#include "frontend/world_labels.h"
#include "platform/ads_sdk.h"
#include "platform/consent_sdk.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace fc::frontend {

namespace {

constexpr double kMaxFrameSeconds = 0.1;  // a stall never becomes one huge physics jump

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Owns SDL's video and controller subsystems for the run.
struct SdlLibrary {
  bool ok = false;
  SdlLibrary() {
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A long input-method composition arrives whole rather than cut short.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // SIGTERM and SIGINT are the command's to answer (it ends the run cleanly,
    // also while a script drives the window), not a quit event of SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0;
  }
  ~SdlLibrary() { SDL_Quit(); }
};

std::vector<uint8_t> readBackBuffer(int w, int h) {
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the window is opaque
  return pixels;
}

// Everything the window holds while it is open.
class WindowRun {
 public:
  WindowRun(Engine& engine, const WindowSettings& settings, SDL_Window* window, GlApi api)
      : engine_(engine),
        settings_(settings),
        window_(window),
        renderer_(api == GlApi::Es),
        overlay_(locateFont(std::getenv("FIRECREW_FONT")), glslVersionLine(api)),
        player_(settings.player),
        camera_(settings.camera ? settings.camera : OrbitCamera{}.provider()),
        fullscreen_(settings.fullscreen) {
    bench_ = settings.benchFrames > 0;
    // Finishing the GL work after each pass stalls the pipeline, so the split
    // is only measured when asked for.
    passTiming_ = bench_ && std::getenv("FIRECREW_PASS_TIMING") != nullptr;
    // The figures' own lists are made room for at once, so that keeping
    // them allocates nothing in the measured frames.
    if (bench_)
      for (auto* times : {&frameTimes_, &logicTimes_, &drawTimes_, &sceneTimes_, &overlayTimes_, &presentTimes_})
        times->reserve(static_cast<size_t>(settings.benchFrames) + 2);
    mixer_.masterVolume = player_.masterVolume;
    mixer_.muted = player_.muted;
    if (settings.audio && !bench_) {
      auto sdlAudio = std::make_unique<SdlAudioOutput>(mixer_.sampleRate());
      if (sdlAudio->isOpen()) audio_ = std::move(sdlAudio);
    }
    if (!audio_) audio_ = std::make_unique<NullAudioOutput>();
    overlay_.scaler.uiScale = player_.uiScale;
    input_.setControls(player_.controls);
    installControlNames(engine_.input(), player_.controls.keyMap(), player_.controls.padMap());
    engine_.setDrawHook([this](Engine& e) { draw(e); });
  }
  ~WindowRun() {
    keys_.releaseAll(engine_, router_);
    router_.cancelAll(engine_);
    engine_.setDrawHook(nullptr);
  }

  int runLoop();
  int runDriven();
  // After the last frame of runLoop: the bench figures, the window's size and place kept.
  int finishLoop();
  int exitCode() const { return exitCode_; }

 private:
  void draw(Engine& e);
  void saveScreenshot(Engine& e, int w, int h, const std::filesystem::path& file, bool requested);
  // Polls SDL; returns what the window was asked to do.
  WindowRequests pollEvents(bool feedGame);
  void handleRequests(const WindowRequests& req);
  LayerState layerState() const;
  bool consumePointer(const PointerInput& p);
  void layerAction(LayerAction a, int slot);
  // The player's settings changed from `before`: sound, picture and controls follow.
  void applyPlayerSettings(const PlayerSettings& before);
  // While a slot of the controls page waits: a key or pad button pressed
  // for it (true when the event was taken).
  bool captureBinding(const SDL_Event& ev);
  // The window's size, place and fullscreen state for the next run.
  void rememberWindow();
  // Typing into an input field: the edits typed since the last frame go to
  // the field (before the presses, which may end the typing); afterwards
  // SDL's text input starts or stops to follow the field's focus.
  void applyTyping();
  void followTyping();
  TextInputArea textInputArea(const GameObject& field) const;
  void setPauseMenu(bool open);
  void followGamePause();
  // The widgets' canvas and the pointer's scale follow the window's size.
  void followWindowSize();
  // Captures the mouse while the game asks for it (looking around on foot)
  // and `allowed` (focus, no menu or ad over the game); releases it otherwise.
  void followPointerCapture(bool allowed);
  void printBench() const;

  Engine& engine_;
  const WindowSettings& settings_;
  SDL_Window* window_;
  GlRenderer renderer_;
  Overlay overlay_;
  PointerRouter router_;
  SdlInput input_;
  ParticleSim particles_;
  SceneSnapshot scene_;  // refilled each frame; kept for its storage
  NavigationOverlay navigation_;
  Mixer mixer_;
  std::unique_ptr<AudioOutput> audio_;
  KeyWidgetDriver keys_;
  TextFieldFocus typing_;
  PlayerSettings player_;
  LayerLayout layerLayout_;
  std::vector<WorldLabel> labels_;  // this frame's, kept for their storage
  MinimapPicture minimapPicture_;
  CameraProvider camera_;
  Camera lastCamera_;

  bool bench_ = false;
  // The measured frames are over (a script may go on after them).
  bool benchDone_ = false;
  bool benchOpen() const { return bench_ && !benchDone_; }
  uint64_t benchFramesDrawn_ = 0;
  // operator new calls counted when the measured frames began, once the
  // scene had settled, and when they ended.
  uint64_t allocationsAtStart_ = 0, allocationsAtSettled_ = 0, allocationsAtEnd_ = 0;
  // The measured frames' first frames, in which a freshly started scene
  // still allocates for its one-off events (its ads loading, the first
  // trigger overlaps, the first presses): the steady figure is counted after.
  static constexpr uint64_t kSettlingFrames = 120;
  void countAllocationsAt(uint64_t frame) {
    if (!settings_.allocationCount) return;
    if (frame == 1) allocationsAtStart_ = settings_.allocationCount();
    if (frame == kSettlingFrames + 1) allocationsAtSettled_ = settings_.allocationCount();
  }
  bool fullscreen_ = false;
  bool focused_ = true;
  bool unattended_ = false;          // benchmarks, screenshots at set frames, a frame limit
  bool pausedInBackground_ = false;  // lost focus with pausing in the background on
  bool running_ = true;
  bool screenshotRequested_ = false;
  int screenshotCounter_ = 0;
  uint64_t framesDrawn_ = 0;
  int exitCode_ = 0;

  bool pauseMenuOpen_ = false;
  bool pointerCaptured_ = false;
  int captureSettling_ = 0;  // frames whose mouse movement a fresh capture ignores
  bool pausedGameToo_ = false;  // the game's own pause menu opened with ours
  bool controlsPage_ = false;
  int capturingSlot_ = -1;
  bool captureEnded_ = false;  // this frame's press went to a binding, not to the game
  std::string controlsMessage_;
  // The window's last size and place while not fullscreen.
  int windowedW_ = 0, windowedH_ = 0, windowedX_ = 0, windowedY_ = 0;
  bool windowedKnown_ = false;
  std::set<int> layerPointers_;  // presses the layers took, followed to their release
  SaveNoticeClock saveNotice_;   // when the store's notice about saving first showed
  Vec2 windowPixels_{1.0f};

  std::vector<double> frameTimes_, logicTimes_, drawTimes_;
  double drawSeconds_ = 0.0;
  // Bench figures of the drawing: the last frame's GL work and, with pass
  // timing, the seconds of each pass.
  bool passTiming_ = false;
  double drawCalls_ = 0.0, triangles_ = 0.0, cellsDrawn_ = 0.0;
  int cellsTotal_ = 0;
  std::vector<double> sceneTimes_, overlayTimes_, presentTimes_;
};

void WindowRun::draw(Engine& e) {
  const auto start = Clock::now();
  int w = 1, h = 1;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  const Vec2 win{static_cast<float>(w), static_cast<float>(h)};
  takeSnapshot(e, scene_);
  particles_.setBudget(e.quality().currentLevel().effectParticles);
  particles_.update(scene_.emitters, e.time().deltaTime);
  FrameView view;
  view.scene = &scene_;
  view.particles = &particles_;
  view.drawableWidth = w;
  view.drawableHeight = h;
  view.quality = e.quality().currentLevel();
  // The player's render scale, when set, overrides the quality level's.
  if (player_.renderScale > 0.0f) view.quality.renderScale = player_.renderScale;
  view.qualityRevision = e.quality().revision();
  view.camera = camera_(e, scene_, win.x / std::max(1.0f, win.y));
  lastCamera_ = view.camera;
  const auto sceneStart = Clock::now();
  renderer_.draw(view);
  if (passTiming_) glFinish();
  const double sceneSeconds = secondsSince(sceneStart);
  if (benchOpen()) {
    ++benchFramesDrawn_;
    const RenderStats& r = renderer_.lastStats();
    drawCalls_ += r.drawCalls;
    triangles_ += static_cast<double>(r.triangles);
    cellsDrawn_ += r.cellsDrawn;
    cellsTotal_ = r.cellsTotal;
  }
  const auto overlayStart = Clock::now();

  const float scale = overlay_.scaler.scaleFor(win);
  worldLabels(scene_.texts, view.camera, win, labels_);
  const std::vector<WorldLabel>& labels = labels_;
  // The arrow turns with the picture: the driving camera's way is its reference.
  const NavigationFrame& nav =
      navigation_.update(e, nav::groundForward(view.camera.rotation), scale,
                         player_.mapNorthUp ? nav::MapOrientation::NorthUp : nav::MapOrientation::HeadingUp);
  const std::vector<Layer>& layers = layerLayout_.update(layerState(), win, scale);
  OverlayExtras extras;
  // Each pass captures one reference, so that it fits in the function object
  // itself and a frame allocates nothing for it.
  const struct {
    const std::vector<WorldLabel>& labels;
    const NavigationFrame& nav;
    Vec2 win;
    float scale;
  } beneath{labels, nav, win, scale};
  extras.beneathWidgets = [&beneath](ImDrawList& l, ImFont* font) {
    paintWorldLabels(l, font, beneath.labels, beneath.win);
    paintGuidanceCue(l, font, beneath.nav, beneath.win, beneath.scale);
  };
  const struct {
    const NavigationFrame& nav;
    MinimapPicture& picture;
    Vec2 win;
    float scale;
  } map{nav, minimapPicture_, win, scale};
  if (nav.mapShown && nav.minimap) {
    extras.overWidget = nav.mapPanel;
    extras.insideWidget = [&map](ImDrawList& l, ImFont* font) {
      // Drawn again only when the scene's map or the panel's scale changed.
      const MapPicture& picture = map.picture.update(map.nav.minimap->shared(), map.nav.pixelsPerMetre);
      paintMinimap(l, font, map.nav, picture, map.win, map.scale);
    };
    extras.insideCoversWidget = true;  // the map's ground fills the panel
  }
  const ProgressStore::SaveNotice& saving = e.store().saveNotice();
  float bannerAtTop = 0.0f;
  for (const Layer& layer : layers)
    if (layer.kind == LayerKind::Banner && layer.rect.max.y >= win.y - 1.0f) bannerAtTop = layer.rect.size().y;
  const SaveNoticeBox notice =
      layoutSaveNotice(saving, saveNotice_.opacity(saving, e.time().unscaledTime), win, scale, bannerAtTop);
  const struct {
    const std::vector<Layer>& layers;
    const SaveNoticeBox& notice;
    Vec2 win;
    PanelTransitions& transitions;
  } above{layers, notice, win, overlay_.transitions()};
  extras.aboveWidgets = [&above](ImDrawList& l, ImFont* font) {
    paintLayers(l, font, above.layers, above.win, &above.transitions);
    // Over the banner, under nothing but a full-screen ad.
    if (above.layers.empty() || above.layers.back().kind != LayerKind::FullScreenAd)
      paintSaveNotice(l, font, above.notice, above.win);
  };
  extras.typing = &typing_;
  overlay_.draw(e, router_, win, extras);
  if (passTiming_) glFinish();
  const double overlaySeconds = secondsSince(overlayStart);
  ++framesDrawn_;

  for (const ScreenshotRequest& r : settings_.screenshots)
    if (r.frame == framesDrawn_) saveScreenshot(e, w, h, r.file, true);
  if (screenshotRequested_) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    saveScreenshot(e, w, h,
                   screenshotDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")) /
                       screenshotFileName(std::chrono::duration_cast<std::chrono::seconds>(now).count(),
                                          screenshotCounter_++),
                   false);
    screenshotRequested_ = false;
  }
  const auto presentStart = Clock::now();
  SDL_GL_SwapWindow(window_);
  if (passTiming_ && benchOpen()) {
    glFinish();
    sceneTimes_.push_back(sceneSeconds);
    overlayTimes_.push_back(overlaySeconds);
    presentTimes_.push_back(secondsSince(presentStart));
  }
  drawSeconds_ += secondsSince(start);
}

void WindowRun::saveScreenshot(Engine& e, int w, int h, const std::filesystem::path& file, bool requested) {
  const auto pixels = readBackBuffer(w, h);
  if (writePng(file, w, h, pixels)) {
    e.log().debug("screenshot saved: " + file.string());
    std::printf("firecrew: screenshot %s\n", file.string().c_str());
    std::fflush(stdout);
  } else {
    std::fprintf(stderr, "firecrew: could not write %s\n", file.string().c_str());
    if (requested) exitCode_ = 2;
  }
}

WindowRequests WindowRun::pollEvents(bool feedGame) {
  WindowRequests req;
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  int dw = 1, dh = 1;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  // Window coordinates to drawable pixels (they differ on high-density screens).
  windowPixels_ = Vec2{static_cast<float>(dw), static_cast<float>(dh)};
  const float pixelRatio = static_cast<float>(dw) / static_cast<float>(std::max(1, ww));
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (!feedGame) {
      // A script drives the game: the window only answers its own events.
      if (ev.type == SDL_QUIT) req.quit = true;
      continue;
    }
    if (pixelRatio != 1.0f &&
        (ev.type == SDL_MOUSEMOTION || ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_MOUSEBUTTONUP)) {
      if (ev.type == SDL_MOUSEMOTION) {
        ev.motion.x = static_cast<Sint32>(static_cast<float>(ev.motion.x) * pixelRatio);
        ev.motion.y = static_cast<Sint32>(static_cast<float>(ev.motion.y) * pixelRatio);
      } else {
        ev.button.x = static_cast<Sint32>(static_cast<float>(ev.button.x) * pixelRatio);
        ev.button.y = static_cast<Sint32>(static_cast<float>(ev.button.y) * pixelRatio);
      }
    }
    if (capturingSlot_ >= 0 && captureBinding(ev)) continue;
    input_.handle(ev, windowPixels_, req);
  }
  return req;
}

void WindowRun::handleRequests(const WindowRequests& req) {
  if (req.quit) running_ = false;
  if (req.toggleFullscreen) {
    if (!fullscreen_) rememberWindow();
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }
  if (req.screenshot) screenshotRequested_ = true;
  if (req.focusLost) {
    focused_ = false;
    // As on a phone sent to the background: the field takes what was typed.
    if (typing_.active()) typing_.submit();
    input_.stopTextInput();
    input_.releaseAll();
    keys_.releaseAll(engine_, router_);
    followPointerCapture(false);
    if (player_.pauseOnFocusLoss && !unattended_) pausedInBackground_ = true;
  }
  if (req.focusGained) {
    focused_ = true;
    // The game stood still in the background; it waits in the pause menu for
    // the player rather than driving on at once.
    if (pausedInBackground_) setPauseMenu(true);
    pausedInBackground_ = false;
  }
}

LayerState WindowRun::layerState() const {
  LayerState s;
  if (const auto* ads = engine_.service<AdsSdk>()) s.ad = ads->screen();
  if (const auto* consent = engine_.service<ConsentSdk>()) s.consentShowing = consent->formShowing();
  s.pauseMenuOpen = pauseMenuOpen_;
  s.controlsPage = controlsPage_;
  s.capturingSlot = capturingSlot_;
  s.controlsMessage = controlsMessage_;
  s.settings = &player_;
  return s;
}

bool WindowRun::consumePointer(const PointerInput& p) {
  // The captured mouse only looks: its hidden pointer presses nothing.
  if (pointerCaptured_ && p.pointerId == -1 && p.action == PointerAction::Down) return true;
  if (p.action == PointerAction::Down) {
    const float scale = overlay_.scaler.scaleFor(windowPixels_);
    const LayerHit hit = hitLayerButton(layerLayout_.update(layerState(), windowPixels_, scale), p.position);
    const LayerAction a = hit.action;
    // A press on an input field focuses it; one anywhere else ends the typing.
    typing_.pointerDown(a == LayerAction::None ? PointerRouter::hitTest(engine_, p.position / scale) : nullptr);
    // A press anywhere but on a slot stops waiting for a key.
    if (capturingSlot_ >= 0 && a != LayerAction::RebindSlot) capturingSlot_ = -1;
    if (a == LayerAction::None) return false;
    layerPointers_.insert(p.pointerId);
    layerAction(a, hit.slot);
    return true;
  }
  if (!layerPointers_.count(p.pointerId)) return false;
  if (p.action == PointerAction::Up || p.action == PointerAction::Cancel) layerPointers_.erase(p.pointerId);
  return true;
}

void WindowRun::layerAction(LayerAction a, int slot) {
  if (answerServiceLayer(engine_, a)) return;
  switch (a) {
    case LayerAction::Resume:
      setPauseMenu(false);
      return;
    case LayerAction::OpenControls:
    case LayerAction::CloseControls:
      controlsPage_ = a == LayerAction::OpenControls;
      capturingSlot_ = -1;
      controlsMessage_.clear();
      return;
    case LayerAction::RebindSlot:
      // A second press on the waiting slot stops waiting.
      capturingSlot_ = capturingSlot_ == slot ? -1 : slot;
      controlsMessage_.clear();
      return;
    case LayerAction::Quit:
      running_ = false;
      return;
    case LayerAction::None:
    case LayerAction::Swallow:
      return;
    default: {
      const PlayerSettings next = applySettingAction(player_, a);
      if (a == LayerAction::ResetControls) controlsMessage_ = "Every key and button is back to its default";
      if (next == player_) return;
      const PlayerSettings before = player_;
      player_ = next;
      applyPlayerSettings(before);
    }
  }
}

void WindowRun::applyPlayerSettings(const PlayerSettings& before) {
  mixer_.masterVolume = player_.masterVolume;
  mixer_.muted = player_.muted;
  if (player_.vsync != before.vsync && !bench_ && !settings_.driver) SDL_GL_SetSwapInterval(player_.vsync ? 1 : 0);
  overlay_.scaler.uiScale = player_.uiScale;
  if (!(player_.controls == before.controls)) {
    input_.setControls(player_.controls);
    installControlNames(engine_.input(), player_.controls.keyMap(), player_.controls.padMap());
  }
  if (settings_.settingsChanged) settings_.settingsChanged(player_);
}

bool WindowRun::captureBinding(const SDL_Event& ev) {
  const int row = controlRow(capturingSlot_), column = controlColumn(capturingSlot_);
  if (row < 0 || static_cast<size_t>(row) >= player_.controls.rows.size()) {
    capturingSlot_ = -1;
    return false;
  }
  const std::string_view button = player_.controls.rows[static_cast<size_t>(row)].button;
  PlayerSettings next = player_;
  BindOutcome outcome;
  std::string shown;
  if (ev.type == SDL_KEYDOWN) {
    if (ev.key.repeat) return true;
    const bool clear = ev.key.keysym.scancode == SDL_SCANCODE_BACKSPACE;
    const std::string key = clear ? std::string() : std::string(SDL_GetScancodeName(ev.key.keysym.scancode));
    if (!clear && key.empty()) return true;  // a key SDL has no name for
    if (column == 2 && !clear) {
      controlsMessage_ = "This slot takes a gamepad button";
      return true;
    }
    shown = std::string(shownKeyName(key));
    outcome = column == 2 ? bindPad(next.controls, button, "") : bindKey(next.controls, button, column, key);
  } else if (ev.type == SDL_CONTROLLERBUTTONDOWN) {
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(ev.cbutton.button));
    if (!name) return true;
    if (column != 2) {
      controlsMessage_ = "This slot takes a key";
      return true;
    }
    shown = shownPadName(name);
    outcome = bindPad(next.controls, button, name);
  } else if (ev.type == SDL_KEYUP || ev.type == SDL_CONTROLLERBUTTONUP || ev.type == SDL_TEXTINPUT) {
    return true;  // the press went to the binding; its release and its text go nowhere
  } else {
    return false;
  }
  controlsMessage_ = bindMessage(outcome, shown);
  capturingSlot_ = -1;
  captureEnded_ = true;
  if (outcome.result == BindResult::Bound && !(next == player_)) {
    const PlayerSettings before = player_;
    player_ = next;
    applyPlayerSettings(before);
  }
  return true;
}

void WindowRun::rememberWindow() {
  if (fullscreen_) return;
  SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
  SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
  windowedKnown_ = true;
}

TextInputArea WindowRun::textInputArea(const GameObject& field) const {
  TextInputArea area;
  const auto* rect = field.getComponent<RectTransform>();
  if (!rect) return area;
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  // Canvas units to drawable pixels, then to window coordinates, y down.
  const float scale = overlay_.scaler.scaleFor(windowPixels_) * static_cast<float>(ww) / std::max(1.0f, windowPixels_.x);
  const Vec2 lo = rect->minCorner() * scale, hi = rect->maxCorner() * scale;
  area.x = static_cast<int>(lo.x);
  area.y = static_cast<int>(static_cast<float>(wh) - hi.y);
  area.w = static_cast<int>(hi.x - lo.x);
  area.h = static_cast<int>(hi.y - lo.y);
  return area;
}

void WindowRun::applyTyping() {
  for (const TextEditEvent& e : input_.textEvents()) typing_.apply(e);
  input_.clearTextEvents();
}

void WindowRun::followTyping() {
  typing_.update();
  if (GameObject* field = typing_.field())
    input_.startTextInput(textInputArea(*field));
  else
    input_.stopTextInput();
}

void WindowRun::setPauseMenu(bool open) {
  if (open == pauseMenuOpen_) return;
  pauseMenuOpen_ = open;
  controlsPage_ = false;
  capturingSlot_ = -1;
  controlsMessage_.clear();
  if (open) {
    keys_.releaseAll(engine_, router_);
    // In the mission the game's own menu button pauses the game and opens its
    // menu (resume, restart, garage, steering) beside ours.
    pausedGameToo_ = KeyWidgetDriver::openGamePauseMenu(engine_, router_);
  } else if (pausedGameToo_) {
    pausedGameToo_ = false;
    if (GameObject* menu = KeyWidgetDriver::findWidget(engine_, kGamePauseMenu))
      for (GameObject* child : menu->children())
        if (child->name() == kGamePauseResume) KeyWidgetDriver::tap(engine_, router_, kGamePauseResume);
  }
}

void WindowRun::followGamePause() {
  // The game's own menu closed by its own buttons (resume, restart, garage): ours closes with it.
  if (pauseMenuOpen_ && pausedGameToo_ && !KeyWidgetDriver::findWidget(engine_, kGamePauseMenu)) {
    pausedGameToo_ = false;
    pauseMenuOpen_ = false;
  }
}

void WindowRun::followWindowSize() {
  router_.setCanvasScale(overlay_.scaler.scaleFor(windowPixels_));
  engine_.setCanvasSize(overlay_.scaler.canvasSize(windowPixels_));
  engine_.input().setPixelsPerCanvasUnit(overlay_.scaler.scaleFor(windowPixels_));
}

void WindowRun::followPointerCapture(bool allowed) {
  Input& in = engine_.input();
  const bool capture = allowed && in.pointerCaptureWanted();
  if (capture != pointerCaptured_) {
    SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
    pointerCaptured_ = capture;
    // Capturing puts the hidden pointer in the window's middle; that jump
    // arrives as movement over the next frames and is not a look.
    captureSettling_ = capture ? 3 : 0;
  }
  if (captureSettling_ > 0) {
    --captureSettling_;
    in.setAxis("Mouse X", 0.0f);
    in.setAxis("Mouse Y", 0.0f);
  }
  in.setPointerCaptured(capture);
}

int WindowRun::runLoop() {
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  uint64_t frames = 0;
  double frameSeconds = 1.0 / 60.0;
  const uint64_t lastShot = lastScreenshotFrame(settings_.screenshots);
  unattended_ = bench_ || lastShot > 0 || settings_.maxFrames > 0;
  // One frame; false once the window is done (see frame_loop.h for who calls it).
  const auto frame = [&]() -> bool {
    if (!running_) return false;
    const WindowRequests req = pollEvents(true);
    handleRequests(req);
    if (settings_.stopRequested && settings_.stopRequested()) running_ = false;
    if (!running_) return false;

    if (!focused_ && player_.pauseOnFocusLoss && !unattended_) {
      // Paused: the game clock stands still and the loop sleeps until something happens.
      input_.feed(engine_, router_, [this](const PointerInput& p) { return consumePointer(p); });
      waitForEvents(100);
      last = SDL_GetPerformanceCounter();
      return true;
    }

    followWindowSize();
    applyTyping();
    input_.feed(engine_, router_, [this](const PointerInput& p) { return consumePointer(p); });
    followTyping();
    Input& in = engine_.input();
    in.setAxis("Horizontal", std::clamp(in.axis("Horizontal") * player_.steeringSensitivity, -1.0f, 1.0f));
    if (const auto tilt = deviceTilt()) in.setAxis("Tilt", *tilt);

    const LayerState layers = layerState();
    const bool blocked = layers.ad.fullScreen != FullScreenKind::None || layers.consentShowing;
    in.setLookSensitivity(player_.lookSensitivity);
    // A key or pad button just given to a slot does not also close the menu;
    // on foot, Escape walks back to the showroom rather than pausing.
    if (in.buttonDown("Pause") && !blocked && capturingSlot_ < 0 && !captureEnded_ &&
        (pauseMenuOpen_ || !KeyWidgetDriver::tap(engine_, router_, kWalkBackButton)))
      setPauseMenu(!pauseMenuOpen_);
    captureEnded_ = false;
    followGamePause();
    followPointerCapture(focused_ && !pauseMenuOpen_ && !blocked);
    const bool gameControls = !pauseMenuOpen_ && !blocked;
    keys_.update(engine_, router_, in, gameControls);
    if (gameControls) {
      dragLook(engine_, in, router_.isCaptured(-1) || layerPointers_.count(-1) > 0, player_.lookSensitivity);
      const float stickStep = kStickDegreesPerSecond * player_.lookSensitivity * static_cast<float>(frameSeconds);
      if (in.axis("Look X") != 0.0f || in.axis("Look Y") != 0.0f)
        turnLook(engine_, in.axis("Look X") * stickStep, in.axis("Look Y") * stickStep);
    }
    if (settings_.beforeFrame) settings_.beforeFrame(engine_);

    const Uint64 now = SDL_GetPerformanceCounter();
    const double measured = static_cast<double>(now - last) / ticksPerSecond;
    last = now;
    if (frames > 0) {
      frameSeconds = std::clamp(measured, 0.0, kMaxFrameSeconds);
      if (bench_) frameTimes_.push_back(measured);
    }
    if (bench_) countAllocationsAt(frames);
    drawSeconds_ = 0.0;
    const auto frameStart = Clock::now();
    engine_.frame(frameSeconds);
    const double total = secondsSince(frameStart);
    if (bench_ && frames > 0) {
      logicTimes_.push_back(std::max(0.0, total - drawSeconds_));
      drawTimes_.push_back(drawSeconds_);
    }
    // The house ads count real time, whatever the game's time scale.
    if (auto* ads = engine_.service<AdsSdk>()) ads->tick(frameSeconds);
    audio_->pump(mixer_, engine_, frameSeconds);
    ++frames;
    if (bench_ && frames >= static_cast<uint64_t>(settings_.benchFrames) + 1) running_ = false;
    if (settings_.maxFrames > 0 && frames >= settings_.maxFrames) running_ = false;
    if (!bench_ && settings_.maxFrames == 0 && lastShot > 0 && framesDrawn_ >= lastShot) running_ = false;
    return running_;
  };
  return runFrameLoop(frame, [this] { return finishLoop(); });
}

int WindowRun::finishLoop() {
  if (bench_ && settings_.allocationCount) allocationsAtEnd_ = settings_.allocationCount();
  if (bench_) printBench();
  if (!unattended_) {
    // Size and place as the player left them, for the next run.
    rememberWindow();
    PlayerSettings next = player_;
    next.fullscreen = fullscreen_;
    if (windowedKnown_) {
      next.windowWidth = windowedW_;
      next.windowHeight = windowedH_;
      next.windowPlaced = true;
      next.windowX = windowedX_;
      next.windowY = windowedY_;
    }
    if (!(next == player_)) {
      player_ = next;
      if (settings_.settingsChanged) settings_.settingsChanged(player_);
    }
  }
  return exitCode_;
}

int WindowRun::runDriven() {
  // With --bench-frames the figures are those of the script's first frames
  // (a drive down the streets measures the picture while driving).
  auto last = Clock::now();
  uint64_t frames = 0;
  const auto afterFrame = [this, &last, &frames] {
    if (benchOpen()) {
      const double measured = secondsSince(last);
      last = Clock::now();
      if (frames > 0) {
        frameTimes_.push_back(measured);
        logicTimes_.push_back(std::max(0.0, measured - drawSeconds_));
        drawTimes_.push_back(drawSeconds_);
      }
      countAllocationsAt(frames);
      ++frames;
      if (frames >= static_cast<uint64_t>(settings_.benchFrames) + 1) {
        if (settings_.allocationCount) allocationsAtEnd_ = settings_.allocationCount();
        benchDone_ = true;
      }
    }
    drawSeconds_ = 0.0;
    const WindowRequests req = pollEvents(false);
    if (req.quit) running_ = false;  // the script runs to its end; closing only stops the drawing pace
    followWindowSize();
    if (settings_.beforeFrame) settings_.beforeFrame(engine_);
    audio_->pump(mixer_, engine_, engine_.settings().frameTime);
  };
  pollEvents(false);
  followWindowSize();
  if (settings_.beforeFrame) settings_.beforeFrame(engine_);
  const int code = settings_.driver(afterFrame);
  if (bench_) {
    if (!benchDone_ && settings_.allocationCount) allocationsAtEnd_ = settings_.allocationCount();
    printBench();
  }
  return exitCode_ != 0 && code == 0 ? exitCode_ : code;
}

void WindowRun::printBench() const {
  const FrameStats s = summariseFrames(frameTimes_);
  const FrameStats logic = summariseFrames(logicTimes_);
  const FrameStats drawing = summariseFrames(drawTimes_);
  std::printf("firecrew: %zu frames, mean %.2f ms, 99th percentile %.2f ms, max %.2f ms\n", s.frames, s.meanMs, s.p99Ms,
              s.maxMs);
  std::printf("firecrew: game logic and physics per frame: mean %.2f ms, 99th percentile %.2f ms\n", logic.meanMs,
              logic.p99Ms);
  std::printf("firecrew: drawing per frame: mean %.2f ms, 99th percentile %.2f ms\n", drawing.meanMs, drawing.p99Ms);
  if (settings_.allocationCount && s.frames > 0) {
    const uint64_t all = allocationsAtEnd_ - allocationsAtStart_;
    std::printf("firecrew: heap allocations per frame (C++ operator new): %.2f (%llu in all",
                static_cast<double>(all) / static_cast<double>(s.frames), static_cast<unsigned long long>(all));
    if (s.frames > kSettlingFrames)
      std::printf(", %llu after the first %llu frames",
                  static_cast<unsigned long long>(allocationsAtEnd_ - allocationsAtSettled_),
                  static_cast<unsigned long long>(kSettlingFrames));
    std::printf(")\n");
  }
  const double n = static_cast<double>(std::max<uint64_t>(1, benchFramesDrawn_));
  std::printf("firecrew: 3D scene per frame: %.0f draw calls, %.0f triangles, %.1f of %d static cells, %u rebuilds\n",
              drawCalls_ / n, triangles_ / n, cellsDrawn_ / n, cellsTotal_, renderer_.staticRebuilds());
  if (passTiming_) {
    std::printf("firecrew: passes per frame (finished): 3D scene %.2f ms, overlay %.2f ms, present %.2f ms\n",
                summariseFrames(sceneTimes_).meanMs, summariseFrames(overlayTimes_).meanMs,
                summariseFrames(presentTimes_).meanMs);
  }
}

}  // namespace

int runWindow(Engine& engine, const WindowSettings& settings) {
  if (const std::string why = missingDisplayReason([](const char* n) -> const char* { return std::getenv(n); });
      !why.empty()) {
    std::fprintf(stderr, "firecrew: %s\n", why.c_str());
    return 1;
  }
  SdlLibrary sdl;
  if (!sdl.ok) {
    std::fprintf(stderr, "firecrew: SDL could not start: %s\n", SDL_GetError());
    return 1;
  }
  if (const std::string why = invisibleDriverReason(SDL_GetCurrentVideoDriver()); !why.empty()) {
    std::fprintf(stderr, "firecrew: %s\n", why.c_str());
    return 1;
  }
  // Desktop OpenGL 3.3 core where there is one; OpenGL ES 3.0 otherwise
  // (a browser's WebGL 2). The context says which it is (gl_api.h).
  const auto askFor = [](bool es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  };
  askFor(std::string_view(SDL_GetCurrentVideoDriver()) == "emscripten");
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the 3D picture has its own depth buffer offscreen
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (settings.placed) {
    std::vector<ScreenRect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect r;
      if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    if (windowReachable({settings.x, settings.y, settings.width, settings.height}, displays)) {
      x = settings.x;
      y = settings.y;
    }
  }
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
      SDL_CreateWindow(settings.title.c_str(), x, y,
                       std::max(64, settings.width), std::max(64, settings.height), flags),
      SDL_DestroyWindow);
  if (!window) {
    std::fprintf(stderr, "firecrew: no window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GLContext gl = SDL_GL_CreateContext(window.get());
  if (!gl) {
    askFor(true);
    gl = SDL_GL_CreateContext(window.get());
  }
  if (!gl) {
    std::fprintf(stderr, "firecrew: no OpenGL 3.3 or OpenGL ES 3.0 context: %s\n", SDL_GetError());
    return 1;
  }
  const GlApi api = glApiFromVersion(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  const bool unpaced = settings.benchFrames > 0 || static_cast<bool>(settings.driver);
  SDL_GL_SetSwapInterval(settings.vsync && !unpaced ? 1 : 0);

  int exitCode = 0;
  {
    WindowRun run(engine, settings, window.get(), api);
    exitCode = settings.driver ? run.runDriven() : run.runLoop();
  }
  SDL_GL_DeleteContext(gl);
  return exitCode;
}

}  // namespace fc::frontend

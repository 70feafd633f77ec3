#pragma once
// What a player sees of the game in one drawn frame, as one plain struct:
// the picture's camera, the guidance cue and the map exactly as the window
// paints them, the widgets on screen with their texts, the front end's own
// layers (a full-screen ad, the consent form) with their buttons, and the
// things of the scene that lie in the picture — the player's own fire
// engine, burning fires, cats, the rescue basket and the parking bay's
// marking — with where they show on screen and where they stand.
//
// Eyes fills a Sight from the engine after each frame's logic, as the window
// draws it. It finds what it looks at once per scene (and again when objects
// come or go), so a frame's look visits only those; its texts are kept
// inline, so a Sight copied from frame to frame allocates nothing once its
// map has grown.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/autoplay/in_view.h"
#include "app/game_camera.h"
#include "frontend/camera.h"
#include "frontend/route_overlay.h"
#include "frontend/screen_layers.h"
#include "platform/ads_sdk.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "sdk/navigation/guidance_cue.h"
#include "sdk/navigation/minimap.h"

namespace fc {
class Engine;
}

namespace fc::frontend {
struct SceneSnapshot;
}

namespace fc::autoplay {

// A text kept inline, cut at N - 1 characters.
template <size_t N>
class InlineText {
 public:
  void assign(std::string_view s) {
    size_ = s.size() < N ? s.size() : N - 1;
    for (size_t i = 0; i < size_; ++i) chars_[i] = s[i];
  }
  std::string_view view() const { return {chars_.data(), size_}; }
  bool empty() const { return size_ == 0; }
  bool contains(std::string_view part) const { return view().find(part) != std::string_view::npos; }
  friend bool operator==(const InlineText& a, std::string_view b) { return a.view() == b; }

 private:
  std::array<char, N> chars_{};
  size_t size_ = 0;
};

// A widget on screen: a text, or a control with its caption.
struct SeenWidget {
  InlineText<32> name;   // the widget object's name
  InlineText<120> text;  // its text, or for a control the caption on it
  frontend::LayerRect rect;  // window pixels, y up
  bool control = false;  // takes presses: a button, toggle, hold button or pad
};

enum class SeenKind : uint8_t { Vehicle, Flames, Cat, Basket, Bay };

// Something of the scene in the picture.
struct SeenThing {
  SeenKind kind = SeenKind::Vehicle;
  uint32_t id = 0;  // the same thing from frame to frame
  ScreenSpot spot;
  // Where it stands: the engine's anchor, the middle of a fire's flames, a
  // cat, the basket's middle, the centre of the bay's marking.
  Vec3 position{0.0f};
  // The way the engine faces; the bay marking's direction along it.
  Vec3 forward{0.0f, 0.0f, 1.0f};
  Vec2 size{0.0f};  // the bay marking, across and along
  Color color;      // the bay marking's colour
};

// A button of the front end's layers (a full-screen ad's close button, the
// consent form's answers).
struct SeenLayerButton {
  frontend::LayerAction action = frontend::LayerAction::None;
  frontend::LayerRect rect;
};

struct Sight {
  static constexpr size_t kMaxWidgets = 160;
  static constexpr size_t kMaxThings = 32;
  static constexpr size_t kMaxLayerButtons = 8;

  double time = -1.0;  // unscaled seconds at the frame
  int scene = -1;
  Vec2 window{1280.0f, 720.0f};
  app::CameraMode cameraMode = app::CameraMode::Scene;
  frontend::Camera camera;

  // The arrow and its texts, while driving.
  bool cueShown = false;
  nav::GuidanceCue cue;
  // The map panel's content, while it is shown; the route only as far as
  // it runs inside the panel.
  bool mapShown = false;
  frontend::LayerRect mapRect;
  nav::MinimapFrame map;

  std::array<SeenWidget, kMaxWidgets> widgets{};
  size_t widgetCount = 0;
  std::array<SeenThing, kMaxThings> things{};
  size_t thingCount = 0;

  FullScreenKind ad = FullScreenKind::None;
  bool adRewardEarned = false;
  bool consentShown = false;
  std::array<SeenLayerButton, kMaxLayerButtons> layerButtons{};
  size_t layerButtonCount = 0;

  // The widget of that name on screen, or null.
  const SeenWidget* widget(std::string_view name) const;
  // A control on screen whose caption reads `text`, or null.
  const SeenWidget* control(std::string_view text) const;
  // The first widget on screen whose text holds `part`, or null.
  const SeenWidget* showing(std::string_view part) const;
  // The nearest thing of a kind in view, or null.
  const SeenThing* nearest(SeenKind kind) const;
  const SeenLayerButton* layerButton(frontend::LayerAction action) const;
};

// The route as the map panel shows it: the map's route points, cut where
// they leave the panel's extent (the rest is not drawn), into `out`.
void routeInPanel(const std::vector<Vec2>& route, Vec2 halfExtent, std::vector<Vec2>& out);

class Eyes {
 public:
  // `window`: the picture's size in pixels; the canvas follows it as the
  // window's does.
  explicit Eyes(Vec2 window = Vec2{1280.0f, 720.0f});

  Vec2 window() const { return window_; }
  // Window pixels per canvas unit.
  float canvasScale() const { return canvasScale_; }

  // Looks at the frame just drawn through `camera` (of `mode`), of which
  // `scene` is what was drawn.
  void look(Engine& engine, const frontend::SceneSnapshot& scene, const frontend::Camera& camera,
            app::CameraMode mode, Sight& out);

 private:
  struct Watched {
    ObjectRef object;
    ObjectRef caption;  // a control's caption, its first child with a text
    bool control = false;
  };
  void findInScene(Engine& engine);
  void seeWidgets(Sight& out) const;
  void seeThings(Engine& engine, const frontend::SceneSnapshot& scene, Sight& out) const;
  void seeLayers(Engine& engine, Sight& out) const;

  Vec2 window_;
  float canvasScale_ = 1.0f;
  frontend::NavigationOverlay navigation_;
  std::vector<Vec2> route_;  // the map's route cut to its panel

  int scene_ = -2;
  size_t objects_ = 0;
  std::vector<Watched> widgets_;
  std::vector<ObjectRef> vehicles_, flames_, cats_, baskets_;
};

}  // namespace fc::autoplay

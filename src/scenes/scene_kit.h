#pragma once
// Building blocks that let scene code read like a layout: a screen canvas, panels,
// images, texts, buttons bound to operations, hold buttons, toggles,
// scrollbars, input fields, mesh objects and audio sources with named clips.
//
// Canvas coordinates are canvas units with y up and the origin at the bottom
// left. The canvas follows the window (at least 960 x 720, 1280 x 720 in
// headless runs), so every widget is hung from a point of its parent or
// stretched along it, as a phone layout is: `place(Anchor::TopRight, 20, 20,
// 200, 80)` keeps a widget 20 units in from the right and top edges whatever
// the screen's shape. `rect(x, y, w, h)` measures from the parent's bottom-left
// corner, for widgets inside a panel of fixed size.
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/effects.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/value.h"
#include "platform/widgets.h"

namespace fc {
class Engine;
}

namespace fc::scene {

// ---- canvas geometry ---------------------------------------------------------

// Every screen edge keeps this much free of widgets (rounded corners, notches
// and a thumb's reach).
inline constexpr float kSafeMargin = 16.0f;

// A widget rectangle: the points of the parent it hangs from or stretches
// between (fractions of the parent's size), the widget's own pivot (a
// fraction of its size), the pivot's offset from the anchors and the size
// beyond the anchors' span (the whole size when both anchors are one point).
// See RectTransform.
struct Rect {
  Vec2 anchorMin{0.0f};
  Vec2 anchorMax{0.0f};
  Vec2 pivot{0.0f};
  Vec2 offset{0.0f};
  Vec2 size{100.0f, 100.0f};
};

// From the parent's bottom-left corner: x from the left, y from the bottom.
Rect rect(float x, float y, float width, float height);

// The nine points of a parent a widget can hang from.
enum class Anchor { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight };

// Hung from a point of the parent. Along an axis where the anchor names an
// edge, the offset runs inward from that edge (x from the left or right edge,
// y from the bottom or top edge); along an axis where it centres, the widget
// is centred and the offset moves it right or up.
Rect place(Anchor anchor, float x, float y, float width, float height);
// Stretched over the whole parent, inset from its edges.
Rect fill(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
// Stretched across the parent's width (inset `left` and `right`), `height`
// tall, `y` in from the top edge.
Rect topBand(float left, float right, float y, float height);
// Stretched between two horizontal fractions of the parent's width (inset
// `left` from the first, `right` from the second), `height` tall, `y` in from
// the top edge.
Rect topSpan(float from, float to, float left, float right, float y, float height);

// Lays an existing widget out again, e.g. the caption a button made for itself.
void setRect(GameObject& widget, Rect r);

// ---- named clips -----------------------------------------------------------------
// The game ships no recordings: clips are made here by name with no samples,
// and the front end synthesises each one from its name. These are all the names
// the scenes use.
namespace clips {
inline constexpr std::string_view kClick = "click";
inline constexpr std::string_view kSiren = "siren";
inline constexpr std::string_view kHorn = "horn";
inline constexpr std::string_view kWater = "water";
inline constexpr std::string_view kEngine = "engine";
inline constexpr std::string_view kFinish = "finish";
inline constexpr std::string_view kRescue = "rescue";
inline constexpr std::string_view kBeep = "beep";
// Menu music track 0, 1, 2 … is named "menu-1", "menu-2", "menu-3" …
std::string menuTrack(int index);
}  // namespace clips

// A clip with its name and no samples yet.
AudioClipRef namedClip(std::string_view name);

// ---- colours ------------------------------------------------------------------------

constexpr Color rgb(float r, float g, float b, float a = 1.0f) { return Color{r, g, b, a}; }

// ---- bindings ---------------------------------------------------------------------
// Which operation of which behaviour a widget calls. Scene code writes
// `call(manager, "Kutu", 3)` where a designer would pick it from a list.

Binding call(Behaviour& target, std::string operation, Value argument = {});
// The operation receives the widget's own value (a toggle's state, an input
// field's text) instead of a fixed argument.
Binding callWithValue(Behaviour& target, std::string operation);
// Shows or hides an object when the widget fires, through the object's
// ActiveSwitch (added on first use).
Binding setActive(GameObject& object, bool active);

// ---- widgets ------------------------------------------------------------------------

// The screen-overlay canvas: a 1280 x 720 rectangle with its pivot at the
// bottom left, the parent of every widget of a scene.
GameObject& canvas(Engine& engine, std::string name = "Canvas");
// A panel that takes every press that lands on it, so that nothing beneath
// it (the driving controls under a dialog, the showroom under a modal
// screen) is pressed through it.
GameObject& dialog(Engine& engine, GameObject& parent, std::string name, Rect r, Color fill);
// A bare rectangle (a group that moves or hides its children together).
GameObject& area(Engine& engine, GameObject& parent, std::string name, Rect r);
// A rectangle filled with a colour.
GameObject& panel(Engine& engine, GameObject& parent, std::string name, Rect r, Color fill);
Image& image(Engine& engine, GameObject& parent, std::string name, Rect r, Color color, Sprite sprite = {});
Text& text(Engine& engine, GameObject& parent, std::string name, Rect r, std::string content, float fontSize = 24.0f,
           Color color = colors::kWhite);
// A filled button with a centred "Label" text child, calling `onClick` in order.
Button& button(Engine& engine, GameObject& parent, std::string name, Rect r, std::string label, Color fill,
               Bindings onClick);
// A button that fires `down` while pressed and `up` when released (each with
// its fixed argument), for controls held down such as a throttle or a horn.
PointerBindings& holdButton(Engine& engine, GameObject& parent, std::string name, Rect r, std::string label, Color fill,
                            Binding down, Binding up);
// An area that reports the pointer entering and leaving it.
PointerBindings& hoverArea(Engine& engine, GameObject& parent, std::string name, Rect r, Binding enter, Binding exit);
// A toggle with a "Label" child; each change of state fires `onChanged`.
Toggle& toggle(Engine& engine, GameObject& parent, std::string name, Rect r, std::string label, bool isOn,
               Bindings onChanged);
Scrollbar& scrollbar(Engine& engine, GameObject& parent, std::string name, Rect r, float value = 0.0f);
// A text input whose submitted text goes to `onEndEdit`. Its placeholder is a
// Text child named `placeholderName` showing `placeholder`.
InputField& inputField(Engine& engine, GameObject& parent, std::string name, Rect r, std::string placeholderName,
                       std::string placeholder, Bindings onEndEdit);

// ---- world objects -----------------------------------------------------------------

// Where an object sits in its parent's space and what it draws.
struct MeshSpec {
  MeshShape shape = MeshShape::Box;
  Vec3 position{0.0f};  // local position of the object
  Vec3 size{1.0f};
  Color color = colors::kWhite;
  Vec3 eulerDegrees{0.0f};  // local rotation (pitch, yaw, roll)
  bool isStatic = false;
  Surface surface = Surface::Plain;
};

// An object drawing one shape. Static shapes (floor, walls) are batched by
// the renderer; anything that is switched on and off or moved is not static.
GameObject& mesh(Engine& engine, GameObject* parent, std::string name, const MeshSpec& setup);
// An object with no shape, placed in its parent's space: a pivot or a marker.
GameObject& marker(Engine& engine, GameObject* parent, std::string name, Vec3 position = Vec3{0.0f});

// An audio source playing the clip named `clip` (none when empty).
AudioSource& audio(GameObject& owner, std::string_view clip, bool loop = false, float volume = 1.0f);

}  // namespace fc::scene

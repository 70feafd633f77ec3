#pragma once
// Building blocks that let scene code read like a layout: a screen canvas, panels,
// images, texts, buttons bound to operations, hold buttons, toggles,
// scrollbars, input fields, mesh objects and audio sources with named clips.
//
// Canvas coordinates are the reference resolution 1280 x 720 with y up and
// the origin at the bottom left. Every widget made here takes a `Rect` given
// relative to the bottom-left corner of its parent widget and gets pivot (0, 0),
// so a layout reads as "x from the left, y from the bottom, width, height".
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

inline constexpr Vec2 kReferenceResolution{1280.0f, 720.0f};

// A widget rectangle: its bottom-left corner relative to the parent's
// bottom-left corner, and its size, in canvas units.
struct Rect {
  Vec2 min{0.0f};
  Vec2 size{100.0f, 100.0f};
};
inline Rect rect(float x, float y, float width, float height) { return {{x, y}, {width, height}}; }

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
};

// An object drawing one shape. Static shapes (floor, walls) are batched by
// the renderer; anything that is switched on and off or moved is not static.
GameObject& mesh(Engine& engine, GameObject* parent, std::string name, const MeshSpec& setup);
// An object with no shape, placed in its parent's space: a pivot or a marker.
GameObject& marker(Engine& engine, GameObject* parent, std::string name, Vec3 position = Vec3{0.0f});

// An audio source playing the clip named `clip` (none when empty).
AudioSource& audio(GameObject& owner, std::string_view clip, bool loop = false, float volume = 1.0f);

}  // namespace fc::scene

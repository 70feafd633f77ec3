#pragma once
// Interface widgets on a screen-overlay canvas. They hold state that the game
// reads and writes; a front end draws them and turns pointer input into the
// events below.
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/value.h"

namespace fc {

// A named operation of a behaviour, called with a fixed argument, or with the
// widget's own value (a toggle's state, an input field's text) when
// `passEventValue` is set.
struct Binding {
  Ref<Behaviour> target;
  std::string operation;
  Value argument;
  bool passEventValue = false;

  // Calls the operation; a missing target or operation is skipped.
  void fire(const Value& eventValue = {}) const;
};

using Bindings = std::vector<Binding>;

// The canvas the widgets of a scene are laid out on, in canvas units (y up,
// origin at the bottom left). Layouts are designed at the reference size; a
// window shows a canvas at least as large as the minimum, its other side
// following the window's shape (see the window's canvas scaler). Headless runs
// use the reference size.
inline constexpr Vec2 kReferenceCanvas{1280.0f, 720.0f};
inline constexpr Vec2 kMinimumCanvas{960.0f, 720.0f};

// An axis-aligned rectangle in canvas units.
struct CanvasRect {
  Vec2 min{0.0f};
  Vec2 size{0.0f};
  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= min.x + size.x && p.y >= min.y && p.y <= min.y + size.y; }
  // Shares an area (touching edges do not count).
  bool overlaps(const CanvasRect& o) const {
    return min.x < o.min.x + o.size.x && o.min.x < min.x + size.x && min.y < o.min.y + o.size.y &&
           o.min.y < min.y + size.y;
  }
  // Lies wholly inside `o`.
  bool inside(const CanvasRect& o) const {
    return min.x >= o.min.x && min.y >= o.min.y && min.x + size.x <= o.min.x + o.size.x &&
           min.y + size.y <= o.min.y + o.size.y;
  }
};

// A widget's rectangle, laid out against its parent's rectangle the way phone
// interface toolkits do it. `anchorMin` and `anchorMax` are points of the
// parent given as fractions of its size (0,0 its bottom-left corner, 1,1 its
// top-right); equal anchors hang the widget from one point, different ones
// stretch it with the parent. The widget's size is the span between its
// anchors plus `size` (for a widget hung from one point, `size` is its size).
// `pivot` is the widget's own reference point as a fraction of its size, and
// `anchoredPosition` the pivot's offset from the matching point between the
// anchors. Widgets without a parent rectangle are laid out against the
// screen canvas (Engine::canvasSize()); a scene's canvas root stretches over
// all of it, so every widget follows the window.
//
// The defaults hang a widget from its parent's bottom-left corner, so an
// `anchoredPosition` is measured from there (from the screen origin at the
// top level).
class RectTransform final : public ClonedComponent<RectTransform> {
 public:
  Vec2 anchorMin{0.0f};
  Vec2 anchorMax{0.0f};
  Vec2 anchoredPosition{0.0f};
  Vec2 size{100.0f, 100.0f};
  Vec2 pivot{0.5f, 0.5f};

  // The rectangle on the screen canvas, worked out from the parents'.
  CanvasRect rect() const;
  // Screen position of the pivot.
  Vec2 position() const;
  Vec2 center() const { return rect().center(); }
  bool contains(Vec2 screenPoint) const { return rect().contains(screenPoint); }
  Vec2 minCorner() const { return rect().min; }
  Vec2 maxCorner() const { return rect().max(); }
  // The width and height as laid out (with stretched anchors, more than `size`).
  Vec2 rectSize() const { return rect().size; }

  // Hangs the widget from one point of its parent: anchors and pivot at
  // `point`, the pivot `offset` from it.
  void hangFrom(Vec2 point, Vec2 offset, Vec2 widgetSize);
  // Stretches the widget over its parent, inset by the given margins.
  void stretch(float left, float bottom, float right, float top);

 private:
  CanvasRect layoutIn(const CanvasRect& parent) const;
};

// Named picture; the front end maps names to textures.
using Sprite = std::string;

enum class FillMethod { None, Horizontal, Radial360 };

class Image final : public ClonedComponent<Image> {
 public:
  float fillAmount() const { return fillAmount_; }
  // Every write is kept within 0..1.
  void setFillAmount(float f);

  Color color = colors::kWhite;
  Sprite sprite;
  FillMethod fillMethod = FillMethod::None;

 private:
  float fillAmount_ = 1.0f;
};

enum class TextAlign { Left, Center, Right };

// A text drawn in its widget's rectangle. The front end keeps it inside: a
// text too long for its widget is drawn smaller, down to a minimum; it stays
// on one line unless `wrap` lets it break between words.
class Text final : public ClonedComponent<Text> {
 public:
  std::string text;
  Color color = colors::kWhite;
  float fontSize = 24.0f;
  bool wrap = false;
  TextAlign align = TextAlign::Center;
};

// Push button: fires its click bindings when clicked while interactable.
class Button final : public ClonedComponent<Button> {
 public:
  bool interactable = true;
  Bindings onClick;
  void click();
};

// Toggle: every change of state, from a player or from code, fires the change
// bindings (with the new state as the event value).
class Toggle final : public ClonedComponent<Toggle> {
 public:
  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  // Sets the state without firing the bindings (scene set-up).
  void setIsOnWithoutNotify(bool on) { isOn_ = on; }
  bool interactable = true;
  Bindings onValueChanged;

  // Where the check box is drawn in a toggle's rectangle: a square at its
  // left, 0.8 of the shorter side, centred vertically. A caption starts
  // right of it.
  static CanvasRect boxIn(const CanvasRect& widget);

 private:
  bool isOn_ = false;
};

class Scrollbar final : public ClonedComponent<Scrollbar> {
 public:
  float value() const { return value_; }
  void setValue(float v);  // kept within 0..1
 private:
  float value_ = 0.0f;
};

// Text input: submitting fires the end-edit bindings with the text.
class InputField final : public ClonedComponent<InputField> {
 public:
  std::string text;
  Ref<Text> placeholder;
  Bindings onEndEdit;
  void submit(std::string entered);
};

// Pointer down and up bindings on a widget (hold buttons: throttle, water,
// nozzle buttons, horn). `onPointerDown`/`onPointerUp` fire with their fixed
// argument; behaviours on the object receive the events too.
class PointerBindings final : public ClonedComponent<PointerBindings> {
 public:
  Bindings onPointerDown;
  Bindings onPointerUp;
  Bindings onPointerEnter;
  Bindings onPointerExit;
};

}  // namespace fc

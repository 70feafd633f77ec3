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
void fireAll(const Bindings& bindings, const Value& eventValue = {});

// Rectangle in screen pixels (y up). `anchoredPosition` is the pivot's offset
// from the parent rectangle's pivot, or from the screen origin at the top level.
class RectTransform final : public ClonedComponent<RectTransform> {
 public:
  Vec2 anchoredPosition{0.0f};
  Vec2 size{100.0f, 100.0f};
  Vec2 pivot{0.5f, 0.5f};

  // Screen position of the pivot.
  Vec2 position() const;
  Vec2 center() const;
  bool contains(Vec2 screenPoint) const;
  Vec2 minCorner() const { return position() - pivot * size; }
  Vec2 maxCorner() const { return minCorner() + size; }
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

class Text final : public ClonedComponent<Text> {
 public:
  std::string text;
  Color color = colors::kWhite;
  float fontSize = 24.0f;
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

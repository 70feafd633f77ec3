/*
 * Builds scene objects by creating an engine object, adding its components and returning a
 * reference the caller can wire further. The rectangle helpers are plain arithmetic: they turn
 * offsets and insets into anchors, pivot and size, which are then copied into a RectTransform.
 * Widgets other than the root canvas are laid out through `area`; filled ones add an Image through
 * `panel`, and captions are separate Text children. World objects start from `marker`, which has a
 * transform position but no rectangle. Bindings are only data here, naming a target and an
 * operation for a widget to fire later.
 */
#include "scenes/scene_kit.h"

#include <memory>
#include <utility>

#include "platform/engine.h"
#include "scenes/active_switch.h"

namespace fc::scene {
namespace {

void applyRect(RectTransform& rt, Rect r) {
  rt.anchorMin = r.anchorMin;
  rt.anchorMax = r.anchorMax;
  rt.pivot = r.pivot;
  rt.anchoredPosition = r.offset;
  rt.size = r.size;
}

// Adds a RectTransform without looking for one, so it suits objects just created; `setRect` is the
// way in for a widget that may already be laid out.
RectTransform& placeRect(GameObject& object, Rect r) {
  auto& rt = object.addComponent<RectTransform>();
  applyRect(rt, r);
  return rt;
}

// The caption of a button or toggle: a text over the whole widget.
Text& label(Engine& engine, GameObject& parent, Rect area, std::string content, float fontSize, Color color) {
  return text(engine, parent, "Label", area, std::move(content), fontSize, color);
}

// Caption size that suits a control of the given rectangle: larger on tall
// buttons; the painter shrinks a caption that would not fit.
float labelSize(Rect r) {
  // With vertical anchors apart, size.y is a difference from the parent's height, not a height, so
  // it can't be judged and the smaller caption is used. A hung button 60 tall gets 28, one 59 tall
  // gets 22.
  const bool stretchedUp = r.anchorMin.y != r.anchorMax.y;
  return !stretchedUp && r.size.y >= 60.0f ? 28.0f : 22.0f;
}

}  // namespace

Rect rect(float x, float y, float width, float height) { return Rect{Vec2{0.0f}, Vec2{0.0f}, Vec2{0.0f}, {x, y}, {width, height}}; }

Rect place(Anchor anchor, float x, float y, float width, float height) {
  // Relies on Anchor listing its points in rows of three from the bottom left: TopRight is 8,
  // giving column 2, row 2 and the point (1, 1). Reordering the enum would move widgets.
  const int column = static_cast<int>(anchor) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(anchor) / 3;     // 0 bottom, 1 middle, 2 top
  const Vec2 point{static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f};
  // Inward from a right or top edge is towards negative x or y.
  const Vec2 offset{column == 2 ? -x : x, row == 2 ? -y : y};
  // One point serves as both anchors and the pivot, so the widget's matching corner is what gets
  // offset. TopRight with 20, 20 stores (-20, -20), measured from the widget's own top right
  // corner.
  return Rect{point, point, point, offset, {width, height}};
}

Rect fill(float left, float bottom, float right, float top) {
  // The size is relative to the anchors' span, hence the negated sums. Insets 10, 20, 30, 40 in an
  // 800 x 600 parent store a size of (-40, -60), which comes out as 760 x 540.
  return Rect{Vec2{0.0f}, Vec2{1.0f}, Vec2{0.0f}, {left, bottom}, {-(left + right), -(bottom + top)}};
}

void setRect(GameObject& widget, Rect r) {
  auto* rt = widget.getComponent<RectTransform>();
  if (!rt) rt = &widget.addComponent<RectTransform>();
  applyRect(*rt, r);
}

Rect topBand(float left, float right, float y, float height) { return topSpan(0.0f, 1.0f, left, right, y, height); }

Rect topSpan(float from, float to, float left, float right, float y, float height) {
  // The pivot is the top left corner, so -y moves the band down. Width is relative to the span but
  // height is absolute, as both vertical anchors are 1. From 0.5 to 1 of an 800 wide parent,
  // insets 10 and 20 leave 400 - 30 = 370.
  return Rect{Vec2{from, 1.0f}, Vec2{to, 1.0f}, Vec2{0.0f, 1.0f}, {left, -y}, {-(left + right), height}};
}

std::string clips::menuTrack(int index) { return "menu-" + std::to_string(index + 1); }

AudioClipRef namedClip(std::string_view name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::string(name);
  return clip;
}

Binding call(Behaviour& target, std::string operation, Value argument) {
  return Binding{refOf(target), std::move(operation), std::move(argument), false};
}

Binding callWithValue(Behaviour& target, std::string operation) {
  // The argument stays empty because the final flag asks for the widget's value in its place.
  return Binding{refOf(target), std::move(operation), {}, true};
}

Binding setActive(GameObject& object, bool active) {
  // The switch is added while the scene is being built, not when the widget fires, and is reused
  // so that show and hide bindings share one. The operation name below is a string the compiler
  // can't check against ActiveSwitch.
  ActiveSwitch* s = object.getComponent<ActiveSwitch>();
  if (!s) s = &object.addComponent<ActiveSwitch>();
  return call(*s, "SetActive", active);
}

GameObject& canvas(Engine& engine, std::string name) {
  GameObject& root = engine.createObject(std::move(name));
  // Stretched over the screen canvas, whatever size the window gives it.
  placeRect(root, fill());
  return root;
}

GameObject& area(Engine& engine, GameObject& parent, std::string name, Rect r) {
  GameObject& o = engine.createObject(std::move(name), &parent);
  placeRect(o, r);
  return o;
}

GameObject& panel(Engine& engine, GameObject& parent, std::string name, Rect r, Color colour) {
  GameObject& o = area(engine, parent, std::move(name), r);
  o.addComponent<Image>().color = colour;
  return o;
}

GameObject& dialog(Engine& engine, GameObject& parent, std::string name, Rect r, Color colour) {
  GameObject& o = panel(engine, parent, std::move(name), r, colour);
  // Left without bindings on purpose: its presence alone claims the presses, so removing it as
  // unused would let them through.
  o.addComponent<PointerBindings>();
  return o;
}

Image& image(Engine& engine, GameObject& parent, std::string name, Rect r, Color color, Sprite sprite) {
  GameObject& o = area(engine, parent, std::move(name), r);
  auto& img = o.addComponent<Image>();
  img.color = color;
  img.sprite = std::move(sprite);
  return img;
}

Text& text(Engine& engine, GameObject& parent, std::string name, Rect r, std::string content, float fontSize,
           Color color) {
  GameObject& o = area(engine, parent, std::move(name), r);
  auto& t = o.addComponent<Text>();
  t.text = std::move(content);
  t.fontSize = fontSize;
  t.color = color;
  return t;
}

Button& button(Engine& engine, GameObject& parent, std::string name, Rect r, std::string caption, Color colour,
               Bindings onClick) {
  GameObject& o = panel(engine, parent, std::move(name), r, colour);
  auto& b = o.addComponent<Button>();
  b.onClick = std::move(onClick);
  // The caption size comes from the button's rectangle, since the caption's own `fill()` is
  // stretched and would always give the smaller size.
  label(engine, o, fill(), std::move(caption), labelSize(r), colors::kWhite);
  return b;
}

PointerBindings& holdButton(Engine& engine, GameObject& parent, std::string name, Rect r, std::string caption,
                            Color colour, Binding down, Binding up) {
  GameObject& o = panel(engine, parent, std::move(name), r, colour);
  auto& pb = o.addComponent<PointerBindings>();
  pb.onPointerDown.push_back(std::move(down));
  pb.onPointerUp.push_back(std::move(up));
  label(engine, o, fill(), std::move(caption), labelSize(r), colors::kWhite);
  return pb;
}

PointerBindings& hoverArea(Engine& engine, GameObject& parent, std::string name, Rect r, Binding enter, Binding exit) {
  GameObject& o = area(engine, parent, std::move(name), r);
  auto& pb = o.addComponent<PointerBindings>();
  pb.onPointerEnter.push_back(std::move(enter));
  pb.onPointerExit.push_back(std::move(exit));
  return pb;
}

Toggle& toggle(Engine& engine, GameObject& parent, std::string name, Rect r, std::string caption, bool isOn,
               Bindings onChanged) {
  GameObject& o = area(engine, parent, std::move(name), r);
  auto& t = o.addComponent<Toggle>();
  // Sets the starting state silently, so building a toggle that is on doesn't run the caller's
  // `onChanged` operations.
  t.setIsOnWithoutNotify(isOn);
  t.onValueChanged = std::move(onChanged);
  // The painter draws the box at the left; the caption starts right of it,
  // left-aligned. Toggles are hung from a point, so their size is known here.
  const CanvasRect box = Toggle::boxIn(CanvasRect{Vec2{0.0f}, r.size});
  // Leaves a gap of a quarter of the box's width: a box 24 wide ending at 30 puts the caption at
  // 36.
  const float captionLeft = box.max().x + box.size.x * 0.25f;
  Text& shown = label(engine, o, fill(captionLeft, 0.0f, 0.0f, 0.0f), std::move(caption), labelSize(r), colors::kWhite);
  shown.align = TextAlign::Left;
  return t;
}

Scrollbar& scrollbar(Engine& engine, GameObject& parent, std::string name, Rect r, float value) {
  GameObject& o = area(engine, parent, std::move(name), r);
  auto& bar = o.addComponent<Scrollbar>();
  bar.setValue(value);
  return bar;
}

InputField& inputField(Engine& engine, GameObject& parent, std::string name, Rect r, std::string placeholderName,
                       std::string placeholder, Bindings onEndEdit) {
  GameObject& o = panel(engine, parent, std::move(name), r, rgb(0.12f, 0.12f, 0.14f, 0.9f));
  auto& field = o.addComponent<InputField>();
  field.onEndEdit = std::move(onEndEdit);
  Text& hint = text(engine, o, std::move(placeholderName), fill(), std::move(placeholder), labelSize(r),
                    rgb(0.7f, 0.7f, 0.7f));
  field.placeholder = refOf(hint);
  return field;
}

GameObject& mesh(Engine& engine, GameObject* parent, std::string name, const MeshSpec& setup) {
  GameObject& o = marker(engine, parent, std::move(name), setup.position);
  o.transform().setLocalEulerDegrees(setup.eulerDegrees);
  auto& m = o.addComponent<MeshRenderer>();
  m.shape = setup.shape;
  // The size goes to the renderer and the transform's scale is left alone, so children placed
  // under this object are not stretched by it.
  m.size = setup.size;
  m.material.color = setup.color;
  m.material.surface = setup.surface;
  m.isStatic = setup.isStatic;
  return o;
}

GameObject& marker(Engine& engine, GameObject* parent, std::string name, Vec3 position) {
  GameObject& o = engine.createObject(std::move(name), parent);
  o.transform().setLocalPosition(position);
  return o;
}

AudioSource& audio(GameObject& owner, std::string_view clip, bool loop, float volume) {
  auto& source = owner.addComponent<AudioSource>();
  // An empty name leaves the clip unset, and the caller can still assign one through the returned
  // source.
  if (!clip.empty()) source.clip = namedClip(clip);
  source.loop = loop;
  source.volume = volume;
  return source;
}

}  // namespace fc::scene

#include "scenes/scene_kit.h"

#include <memory>
#include <utility>

#include "platform/engine.h"
#include "scenes/active_switch.h"

namespace fc::scene {
namespace {

// Places a widget so that its bottom-left corner lands at `r.min` of the
// parent's rectangle, whatever the parent's pivot.
RectTransform& placeRect(GameObject& object, GameObject& parent, Rect r) {
  auto& rt = object.addComponent<RectTransform>();
  rt.pivot = Vec2{0.0f};
  rt.size = r.size;
  Vec2 parentOffset{0.0f};
  if (const auto* p = parent.getComponent<RectTransform>()) parentOffset = p->pivot * p->size;
  rt.anchoredPosition = r.min - parentOffset;
  return rt;
}

Text& label(Engine& engine, GameObject& parent, Rect parentRect, std::string content, float fontSize, Color color) {
  return text(engine, parent, "Label", rect(0, 0, parentRect.size.x, parentRect.size.y), std::move(content), fontSize,
              color);
}

// Label size that fits a button of the given height.
float labelSize(Rect r) { return r.size.y >= 60.0f ? 28.0f : 22.0f; }

}  // namespace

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
  return Binding{refOf(target), std::move(operation), {}, true};
}

Binding setActive(GameObject& object, bool active) {
  ActiveSwitch* s = object.getComponent<ActiveSwitch>();
  if (!s) s = &object.addComponent<ActiveSwitch>();
  return call(*s, "SetActive", active);
}

GameObject& canvas(Engine& engine, std::string name) {
  GameObject& root = engine.createObject(std::move(name));
  auto& rt = root.addComponent<RectTransform>();
  rt.pivot = Vec2{0.0f};
  rt.anchoredPosition = Vec2{0.0f};
  rt.size = kReferenceResolution;
  return root;
}

GameObject& area(Engine& engine, GameObject& parent, std::string name, Rect r) {
  GameObject& o = engine.createObject(std::move(name), &parent);
  placeRect(o, parent, r);
  return o;
}

GameObject& panel(Engine& engine, GameObject& parent, std::string name, Rect r, Color fill) {
  GameObject& o = area(engine, parent, std::move(name), r);
  o.addComponent<Image>().color = fill;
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

Button& button(Engine& engine, GameObject& parent, std::string name, Rect r, std::string caption, Color fill,
               Bindings onClick) {
  GameObject& o = panel(engine, parent, std::move(name), r, fill);
  auto& b = o.addComponent<Button>();
  b.onClick = std::move(onClick);
  label(engine, o, r, std::move(caption), labelSize(r), colors::kWhite);
  return b;
}

PointerBindings& holdButton(Engine& engine, GameObject& parent, std::string name, Rect r, std::string caption,
                            Color fill, Binding down, Binding up) {
  GameObject& o = panel(engine, parent, std::move(name), r, fill);
  auto& pb = o.addComponent<PointerBindings>();
  pb.onPointerDown.push_back(std::move(down));
  pb.onPointerUp.push_back(std::move(up));
  label(engine, o, r, std::move(caption), labelSize(r), colors::kWhite);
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
  t.setIsOnWithoutNotify(isOn);
  t.onValueChanged = std::move(onChanged);
  // The painter draws the box at the left; the caption starts after it.
  label(engine, o, r, "      " + caption, labelSize(r), colors::kWhite);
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
  Text& hint = text(engine, o, std::move(placeholderName), rect(0, 0, r.size.x, r.size.y), std::move(placeholder),
                    labelSize(r), rgb(0.7f, 0.7f, 0.7f));
  field.placeholder = refOf(hint);
  return field;
}

GameObject& mesh(Engine& engine, GameObject* parent, std::string name, const MeshSpec& setup) {
  GameObject& o = marker(engine, parent, std::move(name), setup.position);
  o.transform().setLocalEulerDegrees(setup.eulerDegrees);
  auto& m = o.addComponent<MeshRenderer>();
  m.shape = setup.shape;
  m.size = setup.size;
  m.material.color = setup.color;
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
  if (!clip.empty()) source.clip = namedClip(clip);
  source.loop = loop;
  source.volume = volume;
  return source;
}

}  // namespace fc::scene

/*
 * Maps the component names a script writes to engine classes, behaviours and their fields. One
 * table holds for each engine kind a function that finds the component on an object and the
 * readers of its fields. findComponent looks a name up there and, if it is not listed, searches
 * the object's behaviours by class name. componentField builds on that result and reads through
 * the table or through the behaviour's reflected class info. The list functions walk the same
 * table, so lookup and messages change together when a row does.
 */
#include "app/script/component_kinds.h"

#include <functional>
#include <vector>

#include "platform/audio.h"
#include "platform/bay_guide.h"
#include "platform/behaviour.h"
#include "platform/effects.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "platform/widgets.h"

namespace fc::script {
namespace {

FieldView scalar(Value v) {
  FieldView f;
  f.kind = FieldView::Kind::Scalar;
  f.value = std::move(v);
  return f;
}
// Vectors and colours keep their component order: a Vec3 gives the elements x, y, z.
FieldView floats(std::initializer_list<float> values) {
  FieldView f;
  f.kind = FieldView::Kind::Array;
  for (float v : values) f.elements.push_back(scalar(Value{v}));
  return f;
}
// Overload resolution on a getter's return type picks the scalar or array form. A new getter must
// return one of these types, or cast to one as oneShots does with its size, because size_t fits
// bool, int and float equally well.
FieldView view(bool b) { return scalar(Value{b}); }
FieldView view(int i) { return scalar(Value{i}); }
FieldView view(float x) { return scalar(Value{x}); }
FieldView view(std::string s) { return scalar(Value{std::move(s)}); }
FieldView view(Vec2 v) { return floats({v.x, v.y}); }
FieldView view(Vec3 v) { return floats({v.x, v.y, v.z}); }
FieldView view(Color c) { return floats({c.r, c.g, c.b, c.a}); }

// A field's name and its reader. The reader takes the base class so that fields of different
// classes fit in one vector.
struct Field {
  std::string_view name;
  std::function<FieldView(const Component&)> read;
};

// One engine kind: `find` gives the component or null, and the readers in `fields` may rely on
// getting only what `find` returned. The name views a string literal, so it stays valid for the
// whole run.
struct Kind {
  std::string_view name;
  std::function<Component*(const GameObject&)> find;
  std::vector<Field> fields;
};

// A field of a component of class T, read by `get`.
template <class T, class F>
Field field(std::string_view name, F get) {
  // No type check happens here. The row's `find` has to yield a T or a class derived from it,
  // which is why field<T> stands beside first<T> in the table.
  return {name, [get](const Component& c) { return view(get(static_cast<const T&>(c))); }};
}

// The usual `find` of a row: the object's own lookup by type, with the result widened to
// Component*.
template <class T>
std::function<Component*(const GameObject&)> first() {
  return [](const GameObject& g) -> Component* { return g.getComponent<T>(); };
}

// Shared by Collider and its three shapes. Reading through the base class is enough, as isTrigger
// is reached as a Collider member.
std::vector<Field> colliderFields() {
  return {field<Collider>("isTrigger", [](const Collider& c) { return c.isTrigger; })};
}

// Sorted by name, as the messages list them.
const std::vector<Kind>& kinds() {
  // Built on the first call and unchanged afterwards, so pointers to its rows stay valid. Lookup
  // compares names one by one and does not depend on the sorting. A kind with no readers, such as
  // PointerBindings, can still be found and asked for `enabled`.
  static const std::vector<Kind> table{
      {"Animator", first<Animator>(), {field<Animator>("animation", [](const Animator& a) { return a.animation; })}},
      {"AudioSource",
       first<AudioSource>(),
       {field<AudioSource>("isPlaying", [](const AudioSource& a) { return a.isPlaying(); }),
        field<AudioSource>("clip", [](const AudioSource& a) { return a.clip ? a.clip->name : std::string(); }),
        field<AudioSource>("loop", [](const AudioSource& a) { return a.loop; }),
        field<AudioSource>("volume", [](const AudioSource& a) { return a.volume; }),
        field<AudioSource>("playCount", [](const AudioSource& a) { return a.playCount(); }),
        field<AudioSource>("oneShots", [](const AudioSource& a) { return static_cast<int>(a.oneShots().size()); })}},
      {"BayGuide",
       first<BayGuide>(),
       {field<BayGuide>("columnHeight", [](const BayGuide& g) { return g.columnHeight; })}},
      {"BoxCollider", first<BoxCollider>(), colliderFields()},
      {"Button", first<Button>(), {field<Button>("interactable", [](const Button& b) { return b.interactable; })}},
      {"CapsuleCollider", first<CapsuleCollider>(), colliderFields()},
      {"Collider", first<Collider>(), colliderFields()},
      {"DashboardDisplay",
       first<DashboardDisplay>(),
       {field<DashboardDisplay>("shownSpeed", [](const DashboardDisplay& d) { return d.shownSpeed(); })}},
      {"Image",
       first<Image>(),
       {field<Image>("fillAmount", [](const Image& i) { return i.fillAmount(); }),
        field<Image>("color", [](const Image& i) { return i.color; }),
        field<Image>("sprite", [](const Image& i) { return i.sprite; })}},
      {"InputField", first<InputField>(), {field<InputField>("text", [](const InputField& f) { return f.text; })}},
      {"MeshRenderer",
       first<MeshRenderer>(),
       {field<MeshRenderer>("color", [](const MeshRenderer& m) { return m.material.color; }),
        field<MeshRenderer>("texture", [](const MeshRenderer& m) { return m.material.texture; }),
        field<MeshRenderer>("textureOffset", [](const MeshRenderer& m) { return m.material.textureOffset; }),
        field<MeshRenderer>("size", [](const MeshRenderer& m) { return m.size; }),
        field<MeshRenderer>("castShadows", [](const MeshRenderer& m) { return m.castShadows; })}},
      {"ParticleSystem",
       first<ParticleSystem>(),
       {field<ParticleSystem>("isEmitting", [](const ParticleSystem& p) { return p.isEmitting(); }),
        field<ParticleSystem>("playOnAwake", [](const ParticleSystem& p) { return p.playOnAwake; }),
        field<ParticleSystem>("startSpeed", [](const ParticleSystem& p) { return p.startSpeed; }),
        field<ParticleSystem>("emissionRate", [](const ParticleSystem& p) { return p.emissionRate; }),
        field<ParticleSystem>("lifetime", [](const ParticleSystem& p) { return p.lifetime; }),
        field<ParticleSystem>("color", [](const ParticleSystem& p) { return p.color; })}},
      {"PointerBindings", first<PointerBindings>(), {}},
      {"RectTransform",
       first<RectTransform>(),
       {field<RectTransform>("anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition; }),
        field<RectTransform>("size", [](const RectTransform& r) { return r.size; }),
        field<RectTransform>("rectSize", [](const RectTransform& r) { return r.rectSize(); }),
        field<RectTransform>("anchorMin", [](const RectTransform& r) { return r.anchorMin; }),
        field<RectTransform>("anchorMax", [](const RectTransform& r) { return r.anchorMax; }),
        field<RectTransform>("pivot", [](const RectTransform& r) { return r.pivot; })}},
      // A mesh or a sprite renderer, whichever the object has (the mesh first).
      {"Renderer",
       [](const GameObject& g) -> Component* {
         // With both renderers on one object the mesh wins, so the sprite's colour is then reached
         // only under SpriteRenderer.
         if (Component* m = g.getComponent<MeshRenderer>()) return m;
         return g.getComponent<SpriteRenderer>();
       },
       {{"color", [](const Component& c) {
          // The class has to be tested at run time, since this row's `find` returns either
          // renderer. Once the mesh is ruled out only a SpriteRenderer is left, which makes the
          // plain cast below correct.
          if (const auto* m = dynamic_cast<const MeshRenderer*>(&c)) return view(m->material.color);
          return view(static_cast<const SpriteRenderer&>(c).color);
        }}}},
      {"Rigidbody",
       first<Rigidbody>(),
       {field<Rigidbody>("mass", [](const Rigidbody& r) { return r.mass; }),
        field<Rigidbody>("useGravity", [](const Rigidbody& r) { return r.useGravity; }),
        field<Rigidbody>("isKinematic", [](const Rigidbody& r) { return r.isKinematic; }),
        field<Rigidbody>("velocity", [](const Rigidbody& r) { return r.velocity; }),
        field<Rigidbody>("angularVelocity", [](const Rigidbody& r) { return r.angularVelocity; })}},
      {"Scrollbar", first<Scrollbar>(), {field<Scrollbar>("value", [](const Scrollbar& s) { return s.value(); })}},
      {"SphereCollider", first<SphereCollider>(), colliderFields()},
      {"SpriteRenderer",
       first<SpriteRenderer>(),
       {field<SpriteRenderer>("color", [](const SpriteRenderer& s) { return s.color; }),
        field<SpriteRenderer>("size", [](const SpriteRenderer& s) { return s.size; })}},
      {"Text",
       first<Text>(),
       {field<Text>("text", [](const Text& t) { return t.text; }),
        field<Text>("color", [](const Text& t) { return t.color; }),
        field<Text>("fontSize", [](const Text& t) { return t.fontSize; })}},
      {"Toggle",
       first<Toggle>(),
       {field<Toggle>("isOn", [](const Toggle& t) { return t.isOn(); }),
        field<Toggle>("interactable", [](const Toggle& t) { return t.interactable; })}},
      {"VehicleController",
       first<VehicleController>(),
       {field<VehicleController>("engineRunning", [](const VehicleController& v) { return v.engineRunning(); })}},
  };
  return table;
}

// Null means that the name is not an engine kind; the callers then treat it as a behaviour class
// or list no fields for it.
const Kind* engineKind(std::string_view name) {
  for (const Kind& k : kinds())
    if (k.name == name) return &k;
  return nullptr;
}

}  // namespace

Component* findComponent(const GameObject& object, std::string_view kind) {
  // A listed name settles the search. If the object lacks that component the answer is null, even
  // if one of its behaviours has a class of the same name.
  if (const Kind* k = engineKind(kind)) return k->find(object);
  // Takes the first match in component order; the class name must equal `kind` exactly, including
  // case.
  for (const auto& c : object.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->classInfo().name == kind) return b;
  return nullptr;
}

std::optional<FieldView> componentField(const GameObject& object, std::string_view kind, std::string_view field,
                                        bool& hasComponent) {
  const Component* c = findComponent(object, kind);
  // Stored before the early return, because an empty result alone does not say whether the
  // component or the field was missing.
  hasComponent = c != nullptr;
  if (!c) return std::nullopt;
  // Answered ahead of both lookups, so it works for engine kinds and behaviours alike and hides a
  // reflected field of that name.
  if (field == "enabled") return view(c->enabled());
  if (const Kind* k = engineKind(kind)) {
    for (const Field& f : k->fields)
      if (f.name == field) return f.read(*c);
    // The search stops here for engine kinds; going on would cast a component that need not be a
    // Behaviour.
    return std::nullopt;
  }
  // Since `kind` is no engine kind, findComponent can only have found this component in its
  // behaviour loop, so the cast needs no check.
  const auto& b = static_cast<const Behaviour&>(*c);
  if (const FieldInfo* info = b.classInfo().findField(field)) return info->view(b);
  return std::nullopt;
}

std::string componentKindList() {
  std::string out;
  for (const Kind& k : kinds()) {
    // The separator goes before every name but the first, which leaves no trailing comma.
    if (!out.empty()) out += ", ";
    out += k.name;
  }
  return out;
}

std::string componentFieldList(std::string_view kind) {
  // `enabled` comes first because it is in no row. Text gives "enabled, text, color, fontSize"; a
  // name outside the table, a behaviour class included, gives just "enabled".
  std::string out = "enabled";
  if (const Kind* k = engineKind(kind))
    for (const Field& f : k->fields) out += ", " + std::string(f.name);
  return out;
}

}  // namespace fc::script

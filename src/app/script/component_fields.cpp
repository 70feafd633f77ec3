/*
 * Reads one named field of one named component through a flat table of readers. Each row pairs a
 * kind and a field name with a function that casts the base Component to the row's class and wraps
 * the member in a FieldView. componentField gets the component from findComponent, then tries
 * `enabled`, a behaviour's reflected fields and the table, in that order. componentFieldList walks
 * the same table, so a new row shows up in the messages as well.
 */
#include "app/script/component_fields.h"

#include <functional>
#include <vector>

#include "app/script/component_kinds.h"
#include "platform/audio.h"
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
// Each number becomes a scalar element of its own, in the order given, so a colour reads as four
// elements: r, g, b, a.
FieldView floats(std::initializer_list<float> values) {
  FieldView f;
  f.kind = FieldView::Kind::Array;
  for (float v : values) f.elements.push_back(scalar(Value{v}));
  return f;
}
// The overload chosen by a getter's return type decides how the field reads. They must stand
// before the template that calls them, since lookup for bool, int, float and std::string sees only
// what is declared above it. A getter has to return one of these types exactly: a size_t would be
// ambiguous between bool, int and float, hence the cast to int for oneShots, and a string literal
// would pick bool.
FieldView view(bool b) { return scalar(Value{b}); }
FieldView view(int i) { return scalar(Value{i}); }
FieldView view(float x) { return scalar(Value{x}); }
FieldView view(std::string s) { return scalar(Value{std::move(s)}); }
FieldView view(Vec2 v) { return floats({v.x, v.y}); }
FieldView view(Vec3 v) { return floats({v.x, v.y, v.z}); }
FieldView view(Color c) { return floats({c.r, c.g, c.b, c.a}); }

// One row of the table. The views point at string literals, which last as long as the program;
// text built at run time would dangle here.
struct ComponentField {
  std::string_view kind;
  std::string_view name;
  std::function<FieldView(const Component&)> read;
};

// Makes a row for class T. The getter is captured by value because the row outlives the call that
// builds it.
template <class T, class F>
ComponentField on(std::string_view kind, std::string_view name, F get) {
  // The cast is unchecked: componentField must have matched the row's kind to the component before
  // calling this, and T must be that component's class or a base of it.
  return {kind, name, [get](const Component& c) { return view(get(static_cast<const T&>(c))); }};
}

const std::vector<ComponentField>& fields() {
  // Built once, on the first call, and shared from then on. Row order within a kind is the order
  // in which componentFieldList names the fields. An AudioSource without a clip reads as an empty
  // text rather than as a missing field.
  static const std::vector<ComponentField> table{
      on<Animator>("Animator", "animation", [](const Animator& a) { return a.animation; }),
      on<AudioSource>("AudioSource", "isPlaying", [](const AudioSource& a) { return a.isPlaying(); }),
      on<AudioSource>("AudioSource", "clip",
                      [](const AudioSource& a) { return a.clip ? a.clip->name : std::string(); }),
      on<AudioSource>("AudioSource", "loop", [](const AudioSource& a) { return a.loop; }),
      on<AudioSource>("AudioSource", "volume", [](const AudioSource& a) { return a.volume; }),
      on<AudioSource>("AudioSource", "playCount", [](const AudioSource& a) { return a.playCount(); }),
      on<AudioSource>("AudioSource", "oneShots",
                      [](const AudioSource& a) { return static_cast<int>(a.oneShots().size()); }),
      on<Button>("Button", "interactable", [](const Button& b) { return b.interactable; }),
      on<Collider>("Collider", "isTrigger", [](const Collider& c) { return c.isTrigger; }),
      on<DashboardDisplay>("DashboardDisplay", "shownSpeed", [](const DashboardDisplay& d) { return d.shownSpeed(); }),
      on<Image>("Image", "fillAmount", [](const Image& i) { return i.fillAmount(); }),
      on<Image>("Image", "color", [](const Image& i) { return i.color; }),
      on<Image>("Image", "sprite", [](const Image& i) { return i.sprite; }),
      on<InputField>("InputField", "text", [](const InputField& f) { return f.text; }),
      on<MeshRenderer>("MeshRenderer", "color", [](const MeshRenderer& m) { return m.material.color; }),
      on<MeshRenderer>("MeshRenderer", "texture", [](const MeshRenderer& m) { return m.material.texture; }),
      on<MeshRenderer>("MeshRenderer", "textureOffset", [](const MeshRenderer& m) { return m.material.textureOffset; }),
      on<MeshRenderer>("MeshRenderer", "size", [](const MeshRenderer& m) { return m.size; }),
      on<MeshRenderer>("MeshRenderer", "castShadows", [](const MeshRenderer& m) { return m.castShadows; }),
      on<ParticleSystem>("ParticleSystem", "isEmitting", [](const ParticleSystem& p) { return p.isEmitting(); }),
      on<ParticleSystem>("ParticleSystem", "playOnAwake", [](const ParticleSystem& p) { return p.playOnAwake; }),
      on<ParticleSystem>("ParticleSystem", "startSpeed", [](const ParticleSystem& p) { return p.startSpeed; }),
      on<ParticleSystem>("ParticleSystem", "emissionRate", [](const ParticleSystem& p) { return p.emissionRate; }),
      on<ParticleSystem>("ParticleSystem", "lifetime", [](const ParticleSystem& p) { return p.lifetime; }),
      on<ParticleSystem>("ParticleSystem", "color", [](const ParticleSystem& p) { return p.color; }),
      on<RectTransform>("RectTransform", "anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition; }),
      on<RectTransform>("RectTransform", "size", [](const RectTransform& r) { return r.size; }),
      on<RectTransform>("RectTransform", "rectSize", [](const RectTransform& r) { return r.rectSize(); }),
      on<RectTransform>("RectTransform", "anchorMin", [](const RectTransform& r) { return r.anchorMin; }),
      on<RectTransform>("RectTransform", "anchorMax", [](const RectTransform& r) { return r.anchorMax; }),
      on<RectTransform>("RectTransform", "pivot", [](const RectTransform& r) { return r.pivot; }),
      on<Rigidbody>("Rigidbody", "mass", [](const Rigidbody& r) { return r.mass; }),
      on<Rigidbody>("Rigidbody", "useGravity", [](const Rigidbody& r) { return r.useGravity; }),
      on<Rigidbody>("Rigidbody", "isKinematic", [](const Rigidbody& r) { return r.isKinematic; }),
      on<Rigidbody>("Rigidbody", "velocity", [](const Rigidbody& r) { return r.velocity; }),
      on<Rigidbody>("Rigidbody", "angularVelocity", [](const Rigidbody& r) { return r.angularVelocity; }),
      on<Scrollbar>("Scrollbar", "value", [](const Scrollbar& s) { return s.value(); }),
      on<SpriteRenderer>("SpriteRenderer", "color", [](const SpriteRenderer& s) { return s.color; }),
      on<SpriteRenderer>("SpriteRenderer", "size", [](const SpriteRenderer& s) { return s.size; }),
      on<Text>("Text", "text", [](const Text& t) { return t.text; }),
      on<Text>("Text", "color", [](const Text& t) { return t.color; }),
      on<Text>("Text", "fontSize", [](const Text& t) { return t.fontSize; }),
      on<Toggle>("Toggle", "isOn", [](const Toggle& t) { return t.isOn(); }),
      on<Toggle>("Toggle", "interactable", [](const Toggle& t) { return t.interactable; }),
      on<VehicleController>("VehicleController", "engineRunning",
                            [](const VehicleController& v) { return v.engineRunning(); }),
  };
  return table;
}

// The kinds that stand for several classes read the fields of those classes.
bool coveredBy(std::string_view tableKind, std::string_view kind) {
  if (tableKind == kind) return true;
  // One Collider row serves the three shapes, so BoxCollider.isTrigger is read by the getter
  // written for Collider. It does not work the other way round: a row for BoxCollider would not
  // answer for Collider.
  if (tableKind == "Collider") return kind == "BoxCollider" || kind == "SphereCollider" || kind == "CapsuleCollider";
  return false;
}

}  // namespace

std::optional<FieldView> componentField(const GameObject& object, std::string_view kind, std::string_view field,
                                        bool& hasComponent) {
  const Component* c = findComponent(object, kind);
  // Set before any return, so that the caller can tell a missing component (false) from an unknown
  // field (true, with no value).
  hasComponent = c != nullptr;
  if (!c) return std::nullopt;
  // Every component can be switched on and off.
  if (field == "enabled") return view(c->enabled());
  // Reflection applies only when the script named the behaviour's own class. A behaviour found
  // under another kind name goes on to the table.
  if (const auto* b = dynamic_cast<const Behaviour*>(c); b && b->classInfo().name == kind) {
    if (const FieldInfo* info = b->classInfo().findField(field)) return info->view(*b);
    // An unknown field of a behaviour ends here and does not fall through to the table.
    return std::nullopt;
  }
  for (const ComponentField& f : fields()) {
    // Names such as color occur under several kinds, so a matching name alone is not enough and
    // the loop goes on until the kind fits too.
    if (f.name != field) continue;
    // A "Renderer" is a mesh or a sprite renderer: the fields of the one found.
    const bool mesh = dynamic_cast<const MeshRenderer*>(c) != nullptr;
    // For Renderer the row has to follow the actual class, as its getter casts blindly. On an
    // object with only a sprite renderer, Renderer.color passes over the MeshRenderer row and
    // reads the SpriteRenderer one, and Renderer.texture finds nothing.
    if (coveredBy(f.kind, kind) || (kind == "Renderer" && f.kind == (mesh ? "MeshRenderer" : "SpriteRenderer")))
      return f.read(*c);
  }
  return std::nullopt;
}

std::string componentFieldList(std::string_view kind) {
  // `enabled` has no row, as componentField answers it directly, so it is put in by hand. Toggle
  // gives "enabled, isOn, interactable".
  std::string out = "enabled";
  for (const ComponentField& f : fields())
    if (coveredBy(f.kind, kind)) out += ", " + std::string(f.name);
  return out;
}

}  // namespace fc::script

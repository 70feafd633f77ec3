#include "app/script/component_kinds.h"

#include <array>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/class_info.h"
#include "platform/effects.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "platform/widgets.h"

namespace fc::script {
namespace {

template <class T>
Component* first(const GameObject& g) {
  return g.getComponent<T>();
}

Component* anyRenderer(const GameObject& g) {
  if (Component* m = g.getComponent<MeshRenderer>()) return m;
  return g.getComponent<SpriteRenderer>();
}

struct Kind {
  std::string_view name;
  Component* (*find)(const GameObject&);
};

// Sorted by name, as the message lists them.
constexpr std::array kKinds{
    Kind{"Animator", first<Animator>},
    Kind{"AudioSource", first<AudioSource>},
    Kind{"BoxCollider", first<BoxCollider>},
    Kind{"Button", first<Button>},
    Kind{"CapsuleCollider", first<CapsuleCollider>},
    Kind{"Collider", first<Collider>},
    Kind{"DashboardDisplay", first<DashboardDisplay>},
    Kind{"Image", first<Image>},
    Kind{"InputField", first<InputField>},
    Kind{"MeshRenderer", first<MeshRenderer>},
    Kind{"ParticleSystem", first<ParticleSystem>},
    Kind{"PointerBindings", first<PointerBindings>},
    Kind{"Renderer", anyRenderer},
    Kind{"Rigidbody", first<Rigidbody>},
    Kind{"Scrollbar", first<Scrollbar>},
    Kind{"SphereCollider", first<SphereCollider>},
    Kind{"SpriteRenderer", first<SpriteRenderer>},
    Kind{"Text", first<Text>},
    Kind{"Toggle", first<Toggle>},
    Kind{"VehicleController", first<VehicleController>},
};

}  // namespace

Component* findComponent(const GameObject& object, std::string_view kind) {
  for (const Kind& k : kKinds)
    if (k.name == kind) return k.find(object);
  for (const auto& c : object.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->classInfo().name == kind) return b;
  return nullptr;
}

std::string componentKindList() {
  std::string out;
  for (const Kind& k : kKinds) {
    if (!out.empty()) out += ", ";
    out += k.name;
  }
  return out;
}

}  // namespace fc::script

#include "frontend/scene_snapshot.h"

#include <cstring>
#include <type_traits>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/bay_guide.h"
#include "platform/engine.h"

namespace fc::frontend {

namespace {
// FNV-1a over whole 8-byte words (the bytes left over one by one): the
// signature only has to change when the static set does, and a city's
// thousands of static shapes are hashed every frame.
void mix(uint64_t& h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    h ^= word;
    h *= 1099511628211ull;
  }
  for (; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
}
template <class T>
void mixValue(uint64_t& h, const T& v) {
  mix(h, &v, sizeof v);
}
}  // namespace

ComponentKinds::Kind ComponentKinds::classify(const std::type_info& type) {
  // Every class told apart here is final, so its exact type tells.
  static_assert(std::is_final_v<MeshRenderer> && std::is_final_v<SpriteRenderer> &&
                std::is_final_v<ParticleSystem> && std::is_final_v<PointLight> && std::is_final_v<fc::Text> &&
                std::is_final_v<RectTransform>);
  if (type == typeid(MeshRenderer)) return Mesh;
  if (type == typeid(SpriteRenderer)) return Sprite;
  if (type == typeid(ParticleSystem)) return Particles;
  if (type == typeid(PointLight)) return Light;
  if (type == typeid(fc::Text)) return Text;
  if (type == typeid(RectTransform)) return CanvasRect;
  return Other;
}

ComponentKinds::Kind ComponentKinds::of(const std::type_info& type) {
  size_t slot = (reinterpret_cast<uintptr_t>(&type) >> 4) & (kSlots - 1);
  for (size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) & (kSlots - 1)) {
    if (types_[slot] == &type) return kinds_[slot];
    if (!types_[slot]) {
      types_[slot] = &type;
      kinds_[slot] = classify(type);
      return kinds_[slot];
    }
  }
  return classify(type);  // every slot taken: tell it afresh
}

SceneSnapshot takeSnapshot(const Engine& engine) {
  SceneSnapshot s;
  takeSnapshot(engine, s);
  return s;
}

void takeSnapshot(const Engine& engine, SceneSnapshot& s) {
  s.staticMeshes.clear();
  s.dynamicMeshes.clear();
  s.sprites.clear();
  s.emitters.clear();
  s.bayGuides.clear();
  s.lights.clear();
  s.texts.clear();
  uint64_t h = 1469598103934665603ull;
  for (GameObject* o : engine.objects(false)) {
    if (!o->activeInHierarchy() || o->destroyPending()) continue;
    const Transform& t = o->transform();
    // Most objects draw nothing (widgets, markers, colliders): their pose
    // is read only when a drawing component needs it.
    bool posed = false;
    Vec3 pos{0.0f}, scale{1.0f};
    Quat rot{1.0f, 0.0f, 0.0f, 0.0f};
    const auto pose = [&] {
      if (posed) return;
      pos = t.position();
      rot = t.rotation();
      scale = t.lossyScale();
      posed = true;
    };
    // The object's first text is printed on it if the object is no canvas
    // widget, which a component after the text may tell.
    const Text* printed = nullptr;
    bool onCanvas = false;
    for (const auto& c : o->components()) {
      // The kind is the component's exact class, so the casts below are exact.
      const ComponentKinds::Kind kind = s.kinds.of(typeid(*c));
      if (kind == ComponentKinds::Other) continue;
      if (kind == ComponentKinds::CanvasRect) onCanvas = true;
      if (kind == ComponentKinds::Text && !printed) printed = static_cast<const Text*>(c.get());
      if (!c->enabled()) continue;
      if (kind == ComponentKinds::Mesh) {
        const auto* mr = static_cast<const MeshRenderer*>(c.get());
        pose();
        MeshItem item;
        item.shape = mr->shape;
        item.model = glm::scale(glm::translate(modelMatrix(pos, rot, scale), mr->offset), mr->size);
        item.color = mr->material.color;
        item.surface = mr->material.surface;
        item.castShadows = mr->castShadows;
        item.worldCenter = Vec3(item.model * glm::vec4(0, 0, 0, 1));
        item.worldSize = mr->size * scale;
        item.object = o->ref();
        if (mr->isStatic) {
          mixValue(h, o->ref().index());
          mixValue(h, item.model);
          mixValue(h, item.color);
          mixValue(h, item.shape);
          mixValue(h, item.surface);
          s.staticMeshes.push_back(item);
        } else {
          s.dynamicMeshes.push_back(item);
        }
      } else if (kind == ComponentKinds::Sprite) {
        const auto* sr = static_cast<const SpriteRenderer*>(c.get());
        pose();
        if (const auto* guide = o->getComponent<BayGuide>(); guide && guide->enabled()) {
          BayGuideItem bay;
          bay.centre = pos;
          bay.across = rot * kRight;
          bay.along = rot * kForward;
          bay.size = sr->size * Vec2{scale.x, scale.z};
          bay.color = sr->color;
          bay.columnHeight = guide->columnHeight;
          s.bayGuides.push_back(bay);
          continue;
        }
        SpriteItem item;
        // Lifted a little so it never fights the ground for depth.
        item.model = glm::scale(modelMatrix(pos + Vec3{0, 0.03f, 0}, rot, scale), Vec3{sr->size.x, 1.0f, sr->size.y});
        item.color = sr->color;
        s.sprites.push_back(item);
      } else if (kind == ComponentKinds::Particles) {
        const auto* ps = static_cast<const ParticleSystem*>(c.get());
        if (ps->isEmitting()) {
          pose();
          // A fire's light sits on its main flames; the tongues beside them are its children.
          const auto* light = o->getComponent<PointLight>();
          if (!light && o->parent()) light = o->parent()->getComponent<PointLight>();
          s.emitters.push_back({pos, t.forward(), ps->startSpeed, ps->lifetime, o->ref(), ps->emissionRate, ps->color,
                                ps->look, ps->drawSpeedScale, light ? light->intensity : 1.0f, ps});
        }
      } else if (kind == ComponentKinds::Light) {
        const auto* light = static_cast<const PointLight*>(c.get());
        pose();
        if (light->intensity > 0.0f) s.lights.push_back({pos, light->color, light->range, light->intensity, o->ref()});
      }
    }
    if (printed && !onCanvas && printed->enabled() && !printed->text.empty()) {
      pose();
      s.texts.push_back({printed->text, printed->color, printed->fontSize, pos, t.forward()});
    }
  }
  mixValue(h, s.staticMeshes.size());
  s.staticSignature = h;
}

}  // namespace fc::frontend

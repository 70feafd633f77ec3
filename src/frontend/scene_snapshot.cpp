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
// The component as a T when it is one. Every component drawn is of a final
// class, so its exact type tells: one comparison of type_info per kind
// instead of dynamic_cast's walk up the class tree, for each of the scene's
// thousands of components every frame.
template <class T>
const T* exactly(const Component& c, const std::type_info& type) {
  static_assert(std::is_final_v<T>);
  return type == typeid(T) ? static_cast<const T*>(&c) : nullptr;
}
}  // namespace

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
      const std::type_info& type = typeid(*c);
      if (exactly<RectTransform>(*c, type)) onCanvas = true;
      if (auto* text = exactly<Text>(*c, type); text && !printed) printed = text;
      if (!c->enabled()) continue;
      if (auto* mr = exactly<MeshRenderer>(*c, type)) {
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
      } else if (auto* sr = exactly<SpriteRenderer>(*c, type)) {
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
      } else if (auto* ps = exactly<ParticleSystem>(*c, type)) {
        if (ps->isEmitting()) {
          pose();
          // A fire's light sits on its main flames; the tongues beside them are its children.
          const auto* light = o->getComponent<PointLight>();
          if (!light && o->parent()) light = o->parent()->getComponent<PointLight>();
          s.emitters.push_back({pos, t.forward(), ps->startSpeed, ps->lifetime, o->ref(), ps->emissionRate, ps->color,
                                ps->look, ps->drawSpeedScale, light ? light->intensity : 1.0f, ps});
        }
      } else if (auto* light = exactly<PointLight>(*c, type)) {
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

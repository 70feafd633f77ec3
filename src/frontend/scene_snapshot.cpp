#include "frontend/scene_snapshot.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/bay_guide.h"
#include "platform/engine.h"

namespace fc::frontend {

namespace {
void mix(uint64_t& h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
}
template <class T>
void mixValue(uint64_t& h, const T& v) {
  mix(h, &v, sizeof v);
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
  uint64_t h = 1469598103934665603ull;
  for (GameObject* o : engine.objects(false)) {
    if (!o->activeInHierarchy() || o->destroyPending()) continue;
    const Transform& t = o->transform();
    const Vec3 pos = t.position();
    const Quat rot = t.rotation();
    const Vec3 scale = t.lossyScale();
    for (const auto& c : o->components()) {
      if (!c->enabled()) continue;
      if (auto* mr = dynamic_cast<const MeshRenderer*>(c.get())) {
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
      } else if (auto* sr = dynamic_cast<const SpriteRenderer*>(c.get())) {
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
      } else if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) {
        if (ps->isEmitting()) {
          // A fire's light sits on its main flames; the tongues beside them are its children.
          const auto* light = o->getComponent<PointLight>();
          if (!light && o->parent()) light = o->parent()->getComponent<PointLight>();
          s.emitters.push_back({pos, t.forward(), ps->startSpeed, ps->lifetime, o->ref(), ps->emissionRate, ps->color,
                                ps->look, ps->drawSpeedScale, light ? light->intensity : 1.0f, ps});
        }
      } else if (auto* light = dynamic_cast<const PointLight*>(c.get())) {
        if (light->intensity > 0.0f) s.lights.push_back({pos, light->color, light->range, light->intensity, o->ref()});
      }
    }
  }
  mixValue(h, s.staticMeshes.size());
  s.staticSignature = h;
}

}  // namespace fc::frontend

#include "app/camera_obstacles.h"

#include <algorithm>

#include "frontend/particle_sim.h"
#include "platform/game_object.h"

namespace fc::app {

namespace {

bool partOf(const ObjectRef& ref, const GameObject* root) {
  if (!root) return false;
  for (const GameObject* o = ref.get(); o; o = o->parent())
    if (o == root) return true;
  return false;
}

}  // namespace

void CameraObstacles::indexStanding(const std::vector<frontend::MeshItem>& items) {
  standingScratch_.clear();
  boundsScratch_.clear();
  for (const frontend::MeshItem& item : items) {
    const frontend::Bounds b = frontend::shapeBounds(item.model);
    if (b.max.y < kKneeHeight) continue;
    standingScratch_.push_back(obstacleOf(item.shape, item.model));
    boundsScratch_.push_back(b);
  }
  grid_.build(standingScratch_, boundsScratch_);
  ++builds_;
}

void CameraObstacles::update(const frontend::SceneSnapshot& scene, const GameObject* followed) {
  if (!indexed_ || scene.staticSignature != signature_) {
    indexStanding(scene.staticMeshes);
    signature_ = scene.staticSignature;
    indexed_ = true;
  }
  moving_.clear();
  movingBounds_.clear();
  for (const frontend::MeshItem& item : scene.dynamicMeshes) {
    const frontend::Bounds b = frontend::shapeBounds(item.model);
    if (b.max.y < kKneeHeight || partOf(item.object, followed)) continue;
    moving_.push_back(obstacleOf(item.shape, item.model));
    movingBounds_.push_back(b);
  }
  for (const frontend::EmitterItem& emitter : scene.emitters) {
    if (partOf(emitter.object, followed)) continue;
    const frontend::ParticleReach reach =
        frontend::particleReach(emitter.origin, emitter.direction, emitter.speed, emitter.lifetime);
    if (reach.max.y < kKneeHeight) continue;
    moving_.push_back(boxBetween(reach.min, reach.max));
    movingBounds_.push_back({reach.min, reach.max});
  }
}

template <class Visit>
void CameraObstacles::forEachNear(Vec3 low, Vec3 high, Visit&& visit) const {
  grid_.forEachNear(low, high, visit);
  for (size_t i = 0; i < moving_.size(); ++i) {
    const frontend::Bounds& b = movingBounds_[i];
    // Most moving shapes are nowhere near: their boxes do not meet the query's.
    if (b.max.x < low.x || b.min.x > high.x || b.max.y < low.y || b.min.y > high.y || b.max.z < low.z ||
        b.min.z > high.z)
      continue;
    visit(moving_[i]);
  }
}

float CameraObstacles::sweep(Vec3 from, Vec3 to, float radius) const {
  const Vec3 delta = to - from;
  float first = 1.0f;
  forEachNear(glm::min(from, to) - Vec3{radius}, glm::max(from, to) + Vec3{radius}, [&](const Obstacle& shape) {
    if (const auto t = sweepSphere(shape, from, delta, radius)) first = std::min(first, *t);
  });
  return first;
}

bool CameraObstacles::clearAround(Vec3 point, float radius, float above) const {
  bool clear = true;
  forEachNear(point - Vec3{radius}, point + Vec3{radius}, [&](const Obstacle& shape) {
    if (clear && within(shape, point, radius) && bottomOf(shape) > above) clear = false;
  });
  return clear;
}

}  // namespace fc::app

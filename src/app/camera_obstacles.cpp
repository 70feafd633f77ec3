/*
 * Keeps the obstacles around the followed object and answers sweeps and clearance questions about
 * them. Still meshes go into a grid that is rebuilt on a changed signature, while moving meshes
 * and particle boxes are gathered afresh by each update. Every question passes through
 * forEachNear, which narrows both sets to a box before the exact shape test. The order of calls
 * matters: update forgets the posts the body stands in, so standsIn must follow it before a
 * question that leaves those posts out.
 */
#include "app/camera_obstacles.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "frontend/particle_sim.h"
#include "platform/game_object.h"

namespace fc::app {

namespace {

// Climbs from the object itself through its parents, so a mesh on a child counts as part of the
// root. A null root or an empty reference gives false.
bool partOf(const ObjectRef& ref, const GameObject* root) {
  if (!root) return false;
  for (const GameObject* o = ref.get(); o; o = o->parent())
    if (o == root) return true;
  return false;
}

// A post: a trunk, a pole, the fountain's jet; nothing a vehicle could not
// drive through for want of a collider is wider.
constexpr float kPostHalfWidth = 0.5f;

bool post(const Obstacle& shape) {
  if (shape.ball) return false;
  const auto across = [&](Vec3 axis) {
    float r = 0.0f;
    for (size_t i = 0; i < 3; ++i) r += std::abs(glm::dot(shape.axes[i], axis)) * shape.half[static_cast<int>(i)];
    return r;
  };
  return across(kRight) <= kPostHalfWidth && across(kForward) <= kPostHalfWidth;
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
  // The flag forces the first build even if the scene's signature happens to equal the initial
  // one.
  if (!indexed_ || scene.staticSignature != signature_) {
    indexStanding(scene.staticMeshes);
    signature_ = scene.staticSignature;
    indexed_ = true;
  }
  moving_.clear();
  movingBounds_.clear();
  // The list holds addresses, some of them into the moving shapes just cleared, so it must not
  // outlive them.
  stoodInCount_ = 0;
  for (const frontend::MeshItem& item : scene.dynamicMeshes) {
    const frontend::Bounds b = frontend::shapeBounds(item.model);
    if (b.max.y < kKneeHeight || partOf(item.object, followed)) continue;
    moving_.push_back(obstacleOf(item.shape, item.model));
    movingBounds_.push_back(b);
  }
  // Meshes come first and particle boxes after them, so this count lets a query stop before the
  // particles.
  movingShapes_ = moving_.size();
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
void CameraObstacles::forEachNear(Vec3 low, Vec3 high, bool particles, Visit&& visit) const {
  grid_.forEachNear(low, high, visit);
  const size_t count = particles ? moving_.size() : movingShapes_;
  for (size_t i = 0; i < count; ++i) {
    const frontend::Bounds& b = movingBounds_[i];
    // Most moving shapes are nowhere near: their boxes do not meet the query's.
    if (b.max.x < low.x || b.min.x > high.x || b.max.y < low.y || b.min.y > high.y || b.max.z < low.z ||
        b.min.z > high.z)
      continue;
    visit(moving_[i]);
  }
}

float CameraObstacles::sweep(Vec3 from, Vec3 to, float radius, bool fromAbove) const {
  const Vec3 delta = to - from;
  // Stays 1 when nothing is hit, meaning the whole way is free.
  float first = 1.0f;
  forEachNear(glm::min(from, to) - Vec3{radius}, glm::max(from, to) + Vec3{radius}, true, [&](const Obstacle& shape) {
    if (fromAbove && stoodIn(shape)) return;
    if (const auto t = sweepSphere(shape, from, delta, radius)) first = std::min(first, *t);
  });
  return first;
}

void CameraObstacles::standsIn(const Obstacle& body) {
  stoodInCount_ = 0;
  // Half size of the upright box around the turned body: halves 1 and 2 at 45 degrees reach 2.12.
  const Vec3 reach = glm::abs(body.axes[0]) * body.half.x + glm::abs(body.axes[1]) * body.half.y +
                     glm::abs(body.axes[2]) * body.half.z;
  forEachNear(body.centre - reach, body.centre + reach, false, [&](const Obstacle& shape) {
    // A shape visited twice takes one place; once the list is full, further posts remain
    // obstacles.
    if (stoodInCount_ < stoodIn_.size() && post(shape) && !stoodIn(shape) && overlaps(shape, body))
      stoodIn_[stoodInCount_++] = &shape;
  });
}

bool CameraObstacles::clearLine(Vec3 from, Vec3 to, float radius) const {
  const Vec3 delta = to - from;
  bool clear = true;
  forEachNear(glm::min(from, to) - Vec3{radius}, glm::max(from, to) + Vec3{radius}, false, [&](const Obstacle& shape) {
    // The visit cannot end the walk early, so the flag spares the remaining shapes the sweep.
    if (clear && sweepSphere(shape, from, delta, radius) && !stoodIn(shape)) clear = false;
  });
  return clear;
}

bool CameraObstacles::clearAround(Vec3 point, float radius, float above) const {
  return clear(point, radius, above, true);
}

bool CameraObstacles::clearAbove(Vec3 point, float radius, float above) const {
  return clear(point, radius, above, false);
}

bool CameraObstacles::clear(Vec3 point, float radius, float above, bool countStoodIn) const {
  bool clear = true;
  forEachNear(point - Vec3{radius}, point + Vec3{radius}, true, [&](const Obstacle& shape) {
    // Only undersides higher than the limit block: with a limit of 2, one at 1.5 is ignored and
    // one at 2.5 counts.
    if (clear && within(shape, point, radius) && bottomOf(shape) > above && (countStoodIn || !stoodIn(shape)))
      clear = false;
  });
  return clear;
}

// Compares addresses, not values, so equal shapes stay distinct.
bool CameraObstacles::stoodIn(const Obstacle& shape) const {
  const auto end = stoodIn_.begin() + static_cast<std::ptrdiff_t>(stoodInCount_);
  return std::find(stoodIn_.begin(), end, &shape) != end;
}

}  // namespace fc::app

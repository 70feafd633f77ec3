/*
 * Works out world poses from local values by walking up the parents on each call, and turns world
 * values back into local ones through the parent when they are set. The setters here stamp only
 * their own transform; a child learns of a moved parent because worldPoseStamp() takes the newest
 * stamp on the chain.
 */
#include "platform/transform.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace fc {

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  // Multiplied per axis without regard to rotation, so the skew of a scaled parent over a turned
  // child is not represented.
  return p ? p->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::transformPoint(Vec3 local) const { return position() + rotation() * (lossyScale() * local); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  const Vec3 s = lossyScale();
  const Vec3 rotated = glm::inverse(rotation()) * (world - position());
  // An axis scaled to 0 can't be undone and gives 0 instead of a division by zero: {6, 5, 3} under
  // scale {2, 0, 1} becomes {3, 0, 3}.
  return {s.x != 0 ? rotated.x / s.x : 0.0f, s.y != 0 ? rotated.y / s.y : 0.0f, s.z != 0 ? rotated.z / s.z : 0.0f};
}

void Transform::setPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition_ = p ? p->inverseTransformPoint(world) : world;
  touch();
}

void Transform::setRotation(Quat world) {
  const Transform* p = parent();
  localRotation_ = p ? glm::inverse(p->rotation()) * world : world;
  touch();
}

void Transform::rotateLocal(Vec3 localAxis, float degrees) {
  // Multiplying on the right turns about the transform's own axis. The axis may have any length
  // but zero, which can't be normalized.
  localRotation_ = localRotation_ * glm::angleAxis(glm::radians(degrees), glm::normalize(localAxis));
  touch();
}

void Transform::touch() { poseStamp_ = engine().nextPoseStamp(); }

uint64_t Transform::worldPoseStamp() const {
  uint64_t stamp = poseStamp_;
  for (const GameObject* g = gameObject().parent(); g; g = g->parent()) stamp = std::max(stamp, g->transform().poseStamp_);
  return stamp;
}

void Transform::lookAt(Vec3 worldPoint, Vec3 up) {
  const Vec3 dir = worldPoint - position();
  if (glm::length(dir) < 1e-6f) return;
  setRotation(lookRotation(dir, up));
}

}  // namespace fc

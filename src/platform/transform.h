#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
#include "platform/component.h"
#include "platform/math.h"

namespace fc {

class Transform final : public ClonedComponent<Transform> {
 public:
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touch();
  }
  void setLocalRotation(Quat q) {
    localRotation_ = q;
    touch();
  }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    touch();
  }
  void setLocalEulerDegrees(Vec3 pitchYawRoll) { setLocalRotation(eulerDegrees(pitchYawRoll)); }

  Vec3 position() const;   // world
  Quat rotation() const;   // world
  Vec3 lossyScale() const; // world, ignoring skew
  void setPosition(Vec3 world);
  void setRotation(Quat world);
  void setEulerDegrees(Vec3 pitchYawRoll) { setRotation(eulerDegrees(pitchYawRoll)); }

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 up() const { return rotation() * kUp; }
  Vec3 right() const { return rotation() * kRight; }

  // Moves by a world-space offset.
  void translate(Vec3 worldOffset) { setPosition(position() + worldOffset); }
  // Turns about a local axis by degrees.
  void rotateLocal(Vec3 localAxis, float degrees);
  // Turns so that forward points at a world point, with world up as up.
  void lookAt(Vec3 worldPoint, Vec3 up = kUp);

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  Transform* parent() const;

  // The engine's pose stamp of the last change to where this transform puts
  // its object: a change to it, to one of its parents, or a new parent. A
  // stamp below a caller's earlier Engine::poseClock() means the object's
  // world position, rotation and scale are as they were then.
  uint64_t worldPoseStamp() const;

 private:
  friend class GameObject;  // a new parent moves the object in the world
  void touch();

  uint64_t poseStamp_ = 0;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
};

}  // namespace fc

#include "platform/steering_wheel.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/widgets.h"

namespace fc {
namespace {

constexpr float kDegrees = 180.0f / static_cast<float>(M_PI);

// Where a pointer is now: its touch while one carries its id, else the mouse.
Vec2 pointerNow(const Input& input, int pointerId) {
  for (const Touch& t : input.touches())
    if (t.fingerId == pointerId) return t.position;
  return input.mousePosition();
}

}  // namespace

const ClassInfo& SteeringWheel::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<SteeringWheel>("SteeringWheel")
                                    .field("held", &SteeringWheel::held_)
                                    .field("angle", &SteeringWheel::angle_)
                                    .build();
  return info;
}

float SteeringWheel::clockwiseTurnDegrees(Vec2 centre, Vec2 from, Vec2 to) {
  const Vec2 a = from - centre, b = to - centre;
  // Screen y grows upward, so atan2 counts anticlockwise; clockwise is minus.
  const float turn = -std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b)) * kDegrees;
  return turn;
}

float SteeringWheel::steering() const {
  const float max = std::max(settings.maxAngleDegrees, 1.0f);
  return std::clamp(angle_ / max, -1.0f, 1.0f);
}

Vec2 SteeringWheel::centre() const {
  if (const auto* rect = gameObject().getComponent<RectTransform>()) return rect->center();
  return Vec2{0.0f};
}

void SteeringWheel::onPointerDown(const PointerEvent& e) {
  if (held_) return;  // a second finger does not take the wheel over
  held_ = true;
  pointerId_ = e.pointerId;
  lastPointer_ = e.position;
}

void SteeringWheel::onPointerUp(const PointerEvent& e) {
  if (!held_ || e.pointerId != pointerId_) return;
  turnTo(e.position);
  held_ = false;
}

void SteeringWheel::update() {
  if (held_) {
    turnTo(pointerNow(engine().input(), pointerId_));
  } else if (angle_ != 0.0f) {
    // Real time: the wheel springs back even while the game is paused.
    const float back = settings.returnDegreesPerSecond * engine().time().unscaledDeltaTime;
    angle_ = angle_ > 0.0f ? std::max(angle_ - back, 0.0f) : std::min(angle_ + back, 0.0f);
  }
  showAngle();
}

void SteeringWheel::turnTo(Vec2 pointer) {
  const Vec2 c = centre();
  // Near the centre the angle is noise; the turn waits until the pointer
  // leaves the dead circle, measured from where it entered it.
  if (glm::length(pointer - c) < settings.deadRadius) return;
  if (glm::length(lastPointer_ - c) >= settings.deadRadius)
    angle_ = std::clamp(angle_ + clockwiseTurnDegrees(c, lastPointer_, pointer), -settings.maxAngleDegrees,
                        settings.maxAngleDegrees);
  lastPointer_ = pointer;
}

void SteeringWheel::showAngle() {
  // Clockwise on a y-up screen is a negative turn about the z axis.
  transform().setLocalRotation(glm::angleAxis(-angle_ / kDegrees, Vec3{0.0f, 0.0f, 1.0f}));
}

}  // namespace fc

#include "input/character_control.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "platform/capsule_cast.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace fc {

const ClassInfo& CharacterControl::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<CharacterControl>("CharacterControl")
                                    .field("Kamera", &CharacterControl::Kamera)
                                    .field("Mobile", &CharacterControl::Mobile)
                                    .field("WalkSpeed", &CharacterControl::WalkSpeed)
                                    .field("RunSpeed", &CharacterControl::RunSpeed)
                                    .field("EyeHeight", &CharacterControl::EyeHeight)
                                    .field("Radius", &CharacterControl::Radius)
                                    .field("Height", &CharacterControl::Height)
                                    .field("StepHeight", &CharacterControl::StepHeight)
                                    .field("Gravity", &CharacterControl::Gravity)
                                    .field("MouseDegrees", &CharacterControl::MouseDegrees)
                                    .field("StickDegreesPerSecond", &CharacterControl::StickDegreesPerSecond)
                                    .field("PitchLimit", &CharacterControl::PitchLimit)
                                    .field("Yaw", &CharacterControl::Yaw)
                                    .field("Pitch", &CharacterControl::Pitch)
                                    .field("FallSpeed", &CharacterControl::FallSpeed)
                                    .field("Grounded", &CharacterControl::Grounded)
                                    .build();
  return info;
}

namespace {

// Kept between the body and whatever it touches, so the next sweep starts
// clear of it rather than inside it.
constexpr float kSkin = 0.01f;
// Ground is a surface whose normal is steeper than this (about 45 degrees).
constexpr float kGroundNormal = 0.7f;
// The longest frame that counts as one; a stall does not fling the walker.
constexpr float kLongestFrame = 0.1f;

struct Swept {
  Vec3 centre;
  bool hit = false;
  Vec3 normal{0.0f};
  float travelled = 0.0f;  // share of the way
  Vec3 point{0.0f};        // where it touched
};

Swept sweep(Engine& e, Vec3 centre, Vec3 delta, float radius, float height) {
  const float length = glm::length(delta);
  if (length < 1e-6f) return {centre};
  const auto hit = castCapsule(e, centre, centre + delta, radius, height);
  if (!hit) return {centre + delta, false, Vec3{0.0f}, 1.0f};
  const float travel = std::max(0.0f, hit->fraction * length - kSkin);
  return {centre + delta * (travel / length), true, hit->normal, travel / length, hit->point};
}

}  // namespace

void CharacterControl::start() { pose(); }

void CharacterControl::placeAt(Vec3 feet, float yaw) {
  transform().setPosition(feet);
  Yaw = yaw;
  Pitch = 0.0f;
  FallSpeed = 0.0f;
  Grounded = false;
  pose();
}

void CharacterControl::turn(float yawDegrees, float pitchDegrees) {
  Yaw += yawDegrees;
  Pitch = std::clamp(Pitch + pitchDegrees, -PitchLimit, PitchLimit);
}

void CharacterControl::lateUpdate() {
  const float dt = std::min(engine().time().deltaTime, kLongestFrame);
  if (dt <= 0.0f) return;  // paused
  Input& in = engine().input();
  const MobileControl* mobile = Mobile.get();
  if (mobile && !mobile->isActiveAndEnabled()) mobile = nullptr;

  // Looking: the captured mouse, a gamepad's right stick, a drag on the look area.
  const float sensitivity = in.lookSensitivity();
  float yaw = 0.0f, pitchUp = 0.0f;
  if (in.pointerCaptured()) {
    yaw += in.axis("Mouse X") * MouseDegrees * sensitivity;
    pitchUp += in.axis("Mouse Y") * MouseDegrees * sensitivity;
  }
  yaw += in.axis("Look X") * StickDegreesPerSecond * sensitivity * dt;
  pitchUp += in.axis("Look Y") * StickDegreesPerSecond * sensitivity * dt;
  if (mobile) {
    yaw += mobile->LookDegrees.x;
    pitchUp += mobile->LookDegrees.y;
  }
  turn(yaw, -pitchUp);

  // Walking: keys or a stick and the on-screen stick, together never faster than one.
  Vec2 axis{in.axis("Horizontal"), in.axis("Vertical")};
  if (mobile) axis += mobile->MoveAxis;
  if (const float l = glm::length(axis); l > 1.0f) axis /= l;
  const bool running = in.button("Run") || (mobile && mobile->Running);
  const float speed = running ? RunSpeed : WalkSpeed;
  const float radians = glm::radians(Yaw);
  const Vec3 forward{std::sin(radians), 0.0f, std::cos(radians)};
  const Vec3 right{std::cos(radians), 0.0f, -std::sin(radians)};
  FallSpeed -= Gravity * dt;
  move((right * axis.x + forward * axis.y) * (speed * dt), FallSpeed * dt);
  pose();
}

void CharacterControl::move(Vec3 horizontal, float fall) {
  horizontal.y = 0.0f;
  const Vec3 lift{0.0f, Height * 0.5f, 0.0f};
  const Vec3 centre = transform().position() + lift;
  // On the ground the walker first tries the way raised by a step, so a low
  // ledge is walked onto instead of into; when that way ends on nothing to
  // stand on (against a ledge too high to step onto) it goes on the level.
  const bool stepping = Grounded && glm::length(horizontal) > 1e-6f;
  Stride stride = tryStride(centre, horizontal, fall, stepping);
  if (!stride.landed && stepping) stride = tryStride(centre, horizontal, fall, false);
  Grounded = stride.landed;
  if (Grounded) FallSpeed = 0.0f;
  transform().setPosition(stride.centre - lift);
}

CharacterControl::Stride CharacterControl::tryStride(Vec3 centre, Vec3 horizontal, float fall, bool stepUp) {
  Engine& e = engine();
  const float feet = centre.y - Height * 0.5f;
  float raised = 0.0f;
  if (stepUp) {
    const Swept up = sweep(e, centre, Vec3{0.0f, StepHeight, 0.0f}, Radius, Height);
    raised = up.centre.y - centre.y;
    centre = up.centre;
  }

  // Across, sliding along each wall met: what is left of the way after a
  // touch goes on along the wall's face.
  Vec3 rest = horizontal;
  for (int i = 0; i < 4 && glm::length(rest) > 1e-6f; ++i) {
    const Swept across = sweep(e, centre, rest, Radius, Height);
    centre = across.centre;
    if (!across.hit) break;
    Vec3 wall{across.normal.x, 0.0f, across.normal.z};
    const float wallLength = glm::length(wall);
    rest *= 1.0f - across.travelled;
    if (wallLength < 1e-4f) break;
    wall /= wallLength;
    rest -= wall * glm::dot(rest, wall);
  }

  // Down again: by the step taken and the fall, and on the ground by a step
  // more, so walking down off a ledge keeps the feet on the floor. The feet
  // stand on a floor, and on the edge of a ledge no higher than a step.
  const float falling = std::max(0.0f, -fall);
  const Swept down = sweep(e, centre, Vec3{0.0f, -(raised + (Grounded ? StepHeight : 0.0f) + falling), 0.0f},
                           Radius, Height);
  const bool landed =
      down.hit && (down.normal.y >= kGroundNormal || down.point.y <= feet + StepHeight + kSkin);
  if (landed) return {down.centre, true};
  // Nothing to stand on within reach: drop only by the step and the fall.
  return {sweep(e, centre, Vec3{0.0f, -(raised + falling), 0.0f}, Radius, Height).centre, false};
}

void CharacterControl::pose() {
  transform().setRotation(eulerDegrees(0.0f, Yaw, 0.0f));
  if (Kamera) {
    Kamera->setLocalPosition(Vec3{0.0f, EyeHeight, 0.0f});
    Kamera->setLocalEulerDegrees(Vec3{Pitch, 0.0f, 0.0f});
  }
}

}  // namespace fc

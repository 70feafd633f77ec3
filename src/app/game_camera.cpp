#include "app/game_camera.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/physics_backend.h"
#include "frontend/orbit_camera.h"
#include "frontend/widget_roles.h"
#include "platform/class_info.h"
#include "platform/engine.h"

namespace fc::app {

namespace {

Behaviour* activeBehaviour(const Engine& engine, std::string_view className) {
  for (Behaviour* b : engine.behaviours())
    if (b->isActiveAndEnabled() && b->classInfo().name == className) return b;
  return nullptr;
}

GameObject* objectField(const Behaviour& b, std::string_view field) {
  const FieldInfo* f = b.classInfo().findField(field);
  return f ? f->view(b).object.get() : nullptr;
}

bool activeNamed(const Engine& engine, std::string_view name) {
  for (GameObject* o : engine.objects(false))
    if (o->name() == name && o->activeInHierarchy()) return true;
  return false;
}

frontend::Camera looking(Vec3 from, Vec3 at) {
  frontend::Camera c;
  c.position = from;
  c.rotation = lookRotation(at - from, kUp);
  return c;
}

frontend::Camera fromTransform(const Transform& t) {
  frontend::Camera c;
  c.position = t.position();
  c.rotation = t.rotation();
  return c;
}

}  // namespace

Vec3 GameCamera::ease(Vec3 from, Vec3 to, float seconds, float easePerSecond) {
  const float k = 1.0f - std::exp(-easePerSecond * std::max(0.0f, seconds));
  return from + (to - from) * k;
}

Vec3 GameCamera::chaseTarget(const ChaseRig& rig, Vec3 position, Quat rotation) {
  Vec3 forward = rotation * kForward;
  forward.y = 0.0f;  // a vehicle nosing down a slope does not tip the camera
  const float len = glm::length(forward);
  forward = len > 1e-4f ? forward / len : kForward;
  return position - forward * rig.behind + kUp * rig.above;
}

Vec3 GameCamera::clearOfWalls(const ChaseRig& rig, const PhysicsBackend& physics, Vec3 pivot, Vec3 want) {
  const auto hit = physics.raycast(pivot, want);
  if (!hit) return want;
  const Vec3 back = want - pivot;
  const float length = glm::length(back);
  if (length < 1e-4f) return want;
  const float reach = std::max(rig.nearest, hit->fraction * length - rig.wallMargin);
  return pivot + back * (std::min(reach, length) / length);
}

frontend::Camera GameCamera::operator()(Engine& engine, float /*aspect*/) {
  if (engine.activeSceneIndex() != scene_) {
    scene_ = engine.activeSceneIndex();
    placed_ = false;
  }
  const float dt = engine.time().unscaledDeltaTime;

  if (Behaviour* showroom = activeBehaviour(engine, "MenuCamera")) {
    mode_ = CameraMode::Showroom;
    placed_ = false;
    return fromTransform(showroom->gameObject().transform());
  }

  if (Behaviour* gm = activeBehaviour(engine, "GameManager")) {
    if (activeNamed(engine, frontend::kWaterPanel)) {
      if (Behaviour* stick = activeBehaviour(engine, frontend::kLookJoystickClass))
        if (GameObject* cam = objectField(*stick, "Kamera")) {
          mode_ = CameraMode::Nozzle;
          placed_ = false;
          return fromTransform(cam->transform());
        }
      if (GameObject* rig = objectField(*gm, "FpsKameraKonum"))
        if (GameObject* cam = rig->child(0) ? rig->child(0) : rig) {
          mode_ = CameraMode::Nozzle;
          placed_ = false;
          return fromTransform(cam->transform());
        }
    }
    if (GameObject* anchor = objectField(*gm, "AracKonum")) {
      const Transform& t = anchor->transform();
      if (activeNamed(engine, frontend::kFinishPanel)) {
        // The finish: a slow, high circle around the site while the panel counts the payout.
        mode_ = CameraMode::Finish;
        const float yaw = static_cast<float>(engine.time().unscaledTime) * 0.25f;
        const Vec3 centre = t.position();
        const Vec3 want = centre + Vec3{std::sin(yaw) * 16.0f, 11.0f, std::cos(yaw) * 16.0f};
        position_ = placed_ ? ease(position_, want, dt, 2.0f) : want;
        look_ = placed_ ? ease(look_, centre, dt, 2.0f) : centre;
        placed_ = true;
        return looking(position_, look_);
      }
      // Driving: chase the vehicle, easing toward the place behind it.
      if (mode_ != CameraMode::Chase && mode_ != CameraMode::Finish) placed_ = false;
      mode_ = CameraMode::Chase;
      Vec3 forward = t.rotation() * kForward;
      forward.y = 0.0f;
      if (glm::length(forward) > 1e-4f) forward = glm::normalize(forward);
      const Vec3 pivot = t.position() + kUp * rig_.above;
      const Vec3 want = clearOfWalls(rig_, engine.physics(), pivot, chaseTarget(rig_, t.position(), t.rotation()));
      const Vec3 wantLook = t.position() + kUp * rig_.lookAbove + forward * rig_.lookAhead;
      position_ = placed_ ? ease(position_, want, dt, rig_.easePerSecond) : want;
      look_ = placed_ ? ease(look_, wantLook, dt, rig_.easePerSecond * 2.0f) : wantLook;
      placed_ = true;
      return looking(position_, look_);
    }
  }

  // Anything else (no scene yet, a scene without cameras): the orbit.
  mode_ = CameraMode::Scene;
  return frontend::OrbitCamera{}.at(engine.time().unscaledTime);
}

frontend::CameraProvider GameCamera::provider() {
  auto camera = std::make_shared<GameCamera>();
  return [camera](Engine& e, float aspect) { return (*camera)(e, aspect); };
}

}  // namespace fc::app

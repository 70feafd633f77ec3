#include "app/game_camera.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "frontend/orbit_camera.h"
#include "frontend/widget_roles.h"
#include "platform/class_info.h"
#include "platform/engine.h"

namespace fc::app {

namespace {

GameObject* objectField(const Behaviour& b, std::string_view field) {
  const FieldInfo* f = b.classInfo().findField(field);
  return f ? f->view(b).object.get() : nullptr;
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

// The heading on the ground: a vehicle nosing down a slope does not tip the camera.
Vec3 flatForward(Quat rotation) {
  Vec3 forward = rotation * kForward;
  forward.y = 0.0f;
  const float len = glm::length(forward);
  return len > 1e-4f ? forward / len : kForward;
}

// The distance from `from` toward `to` that the camera's sphere travels freely.
float freeLength(const CameraObstacles& obstacles, Vec3 from, Vec3 to, float radius) {
  return obstacles.sweep(from, to, radius) * glm::length(to - from);
}

}  // namespace

Vec3 GameCamera::ease(Vec3 from, Vec3 to, float seconds, float easePerSecond) {
  const float k = 1.0f - std::exp(-easePerSecond * std::max(0.0f, seconds));
  return from + (to - from) * k;
}

Vec3 GameCamera::chaseTarget(const ChaseRig& rig, Vec3 position, Quat rotation) {
  return position - flatForward(rotation) * rig.behind + kUp * rig.above;
}

float GameCamera::freeWay(Vec3 pivot, Vec3 ideal, Vec3 ahead) const {
  // The way to where the camera is now, to where it is heading and between:
  // a turn swings the camera through all three within a fraction of a second.
  // Those two only count where something blocks them; their own length may
  // be shorter than the way to the camera, which lags behind when the
  // vehicle speeds up.
  const auto blockedAt = [&](Vec3 to) {
    const float t = obstacles_.sweep(pivot, to, rig_.margin);
    return t < 1.0f ? t * glm::length(to - pivot) : std::numeric_limits<float>::infinity();
  };
  const Vec3 back = ideal - pivot;
  const float length = glm::length(back);
  float free = freeLength(obstacles_, pivot, ideal, rig_.margin);
  const Vec3 toAhead = ahead - pivot;
  const float aheadLength = glm::length(toAhead);
  if (length > 1e-4f && aheadLength > 1e-4f && glm::distance(ahead, ideal) > 0.05f) {
    free = std::min(free, blockedAt(ahead));
    const Vec3 between = back / length + toAhead / aheadLength;
    if (glm::length(between) > 1e-3f)
      free = std::min(free, blockedAt(pivot + glm::normalize(between) * ((length + aheadLength) * 0.5f)));
  }
  return free;
}

Vec3 GameCamera::keepClear(Vec3 pivot, Vec3 ideal, Vec3 ahead, Vec3 forward, float seconds, bool placed) {
  // Rise when the point above the vehicle is in something (not merely near
  // it: under a fuel station's canopy the camera stays under it) or about to
  // pass into something hanging above the roof, or when even the nearest
  // place behind it is blocked; to the first step at which the point, the
  // way ahead and the way back are clear by the margin.
  constexpr float kTouching = 0.1f;
  const Vec3 onward = forward * rig_.liftLookAhead;
  const bool underAhead = !obstacles_.clearAround(pivot + onward, kTouching, pivot.y - rig_.above + rig_.roof);
  const auto clearAt = [&](float rise) {
    const Vec3 p = pivot + kUp * rise;
    const bool here = rise == 0.0f ? obstacles_.clearAround(p, kTouching) && !underAhead
                                   : obstacles_.clearAround(p, rig_.margin) &&
                                         obstacles_.clearAround(p + onward, rig_.margin);
    return here && freeLength(obstacles_, p, ideal + kUp * rise, rig_.margin) >= rig_.nearest;
  };
  float wantedLift = 0.0f;
  if (!clearAt(0.0f))
    for (float rise : rig_.lifts)
      if (clearAt(rise)) {
        wantedLift = rise;
        break;
      }
  const float lift = placed ? lift_.update(wantedLift, seconds) : lift_.place(wantedLift);

  const Vec3 up = kUp * lift;
  const Vec3 back = ideal - pivot;
  const float length = glm::length(back);
  if (length < 1e-4f) return ideal + up;
  const float free = freeWay(pivot + up, ideal + up, ahead + up);
  const float most = length - std::min(rig_.nearest, length);
  const float wanted = std::clamp(length - free, 0.0f, most);
  pull_.limit(most);
  const float pull = placed ? pull_.update(wanted, seconds) : pull_.place(wanted);
  return pivot + up + back * ((length - pull) / length);
}

Behaviour* GameCamera::firstActive(const std::vector<Ref<Behaviour>>& list) {
  for (const Ref<Behaviour>& r : list)
    if (Behaviour* b = r.get(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

bool GameCamera::anyActive(const std::vector<ObjectRef>& list) {
  for (const ObjectRef& r : list)
    if (GameObject* o = r.get(); o && o->activeInHierarchy()) return true;
  return false;
}

void GameCamera::refresh(Engine& engine) {
  Lookups& l = lookups_;
  const auto gone = [](const auto& list) {
    return std::any_of(list.begin(), list.end(), [](const auto& r) { return !r; });
  };
  if (l.scene == engine.activeSceneIndex() && l.objects == engine.objectCount() && !gone(l.showrooms) &&
      !gone(l.managers) && !gone(l.sticks) && !gone(l.drivers) && !gone(l.walkers) && !gone(l.waterPanels) &&
      !gone(l.finishPanels))
    return;
  l.scene = engine.activeSceneIndex();
  l.objects = engine.objectCount();
  for (auto* list : {&l.showrooms, &l.managers, &l.sticks, &l.drivers, &l.walkers}) list->clear();
  l.waterPanels.clear();
  l.finishPanels.clear();
  for (Behaviour* b : engine.behaviours()) {
    const std::string_view name = b->classInfo().name;
    if (name == "MenuCamera") l.showrooms.push_back(refOf(*b));
    else if (name == "GameManager") l.managers.push_back(refOf(*b));
    else if (name == frontend::kLookJoystickClass) l.sticks.push_back(refOf(*b));
    else if (name == "VehicleDriver") l.drivers.push_back(refOf(*b));
    else if (name == "CharacterControl") l.walkers.push_back(refOf(*b));
  }
  for (GameObject* o : engine.objects(true)) {
    if (o->name() == frontend::kWaterPanel) l.waterPanels.push_back(o->ref());
    else if (o->name() == frontend::kFinishPanel) l.finishPanels.push_back(o->ref());
  }
}

frontend::Camera GameCamera::operator()(Engine& engine, const frontend::SceneSnapshot& scene, float /*aspect*/) {
  if (engine.activeSceneIndex() != scene_) {
    scene_ = engine.activeSceneIndex();
    placed_ = false;
  }
  refresh(engine);
  const float dt = engine.time().unscaledDeltaTime;

  if (Behaviour* walker = firstActive(lookups_.walkers))
    if (GameObject* eye = objectField(*walker, "Kamera")) {
      mode_ = CameraMode::OnFoot;
      placed_ = false;
      frontend::Camera c = fromTransform(eye->transform());
      // The eye comes as close to a wall as the body's radius.
      c.nearPlane = 0.1f;
      return c;
    }

  if (Behaviour* showroom = firstActive(lookups_.showrooms)) {
    mode_ = CameraMode::Showroom;
    placed_ = false;
    return fromTransform(showroom->gameObject().transform());
  }

  if (Behaviour* gm = firstActive(lookups_.managers)) {
    if (anyActive(lookups_.waterPanels)) {
      if (Behaviour* stick = firstActive(lookups_.sticks))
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
      const Behaviour* driver = firstActive(lookups_.drivers);
      obstacles_.update(scene, driver ? &driver->gameObject() : nullptr);
      const Vec3 pivot = t.position() + kUp * rig_.above;
      if (anyActive(lookups_.finishPanels)) {
        // The finish: a slow, high circle around the site while the panel counts the payout.
        mode_ = CameraMode::Finish;
        const float yaw = static_cast<float>(engine.time().unscaledTime) * 0.25f;
        const Vec3 centre = t.position();
        const Vec3 want = centre + Vec3{std::sin(yaw) * 16.0f, 11.0f, std::cos(yaw) * 16.0f};
        position_ = placed_ ? ease(position_, want, dt, 2.0f) : want;
        look_ = placed_ ? ease(look_, centre, dt, 2.0f) : centre;
        const Vec3 at = keepClear(pivot, position_, want, flatForward(t.rotation()), dt, placed_);
        placed_ = true;
        return looking(at, look_);
      }
      // Driving: chase the vehicle, easing toward the place behind it.
      if (mode_ != CameraMode::Chase && mode_ != CameraMode::Finish) placed_ = false;
      mode_ = CameraMode::Chase;
      const Vec3 forward = flatForward(t.rotation());
      const Vec3 want = chaseTarget(rig_, t.position(), t.rotation());
      const Vec3 wantLook = t.position() + kUp * rig_.lookAbove + forward * rig_.lookAhead;
      position_ = placed_ ? ease(position_, want, dt, rig_.easePerSecond) : want;
      look_ = placed_ ? ease(look_, wantLook, dt, rig_.easePerSecond * 2.0f) : wantLook;
      const Vec3 at = keepClear(pivot, position_, want, forward, dt, placed_);
      placed_ = true;
      // Pulled in, the camera looks as far ahead of itself as before, over
      // the vehicle's roof to the road, instead of down at the roof.
      return looking(at, look_ + forward * pull_.value());
    }
  }

  // Anything else (no scene yet, a scene without cameras): the orbit.
  mode_ = CameraMode::Scene;
  return frontend::OrbitCamera{}.at(engine.time().unscaledTime);
}

frontend::CameraProvider GameCamera::provider() {
  auto camera = std::make_shared<GameCamera>();
  return [camera](Engine& e, const frontend::SceneSnapshot& scene, float aspect) {
    return (*camera)(e, scene, aspect);
  };
}

}  // namespace fc::app

#include "app/game_camera.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "frontend/orbit_camera.h"
#include "frontend/widget_roles.h"
#include "platform/class_info.h"
#include "platform/engine.h"
#include "platform/physics.h"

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
float freeLength(const CameraObstacles& obstacles, Vec3 from, Vec3 to, float radius, bool fromAbove = false) {
  return obstacles.sweep(from, to, radius, fromAbove) * glm::length(to - from);
}

}  // namespace

Vec3 GameCamera::ease(Vec3 from, Vec3 to, float seconds, float easePerSecond) {
  const float k = 1.0f - std::exp(-easePerSecond * std::max(0.0f, seconds));
  return from + (to - from) * k;
}

Vec3 GameCamera::chaseTarget(const ChaseRig& rig, Vec3 position, Quat rotation, float extraBehind) {
  return position - flatForward(rotation) * (rig.behind + extraBehind) + kUp * rig.above;
}

float GameCamera::freeWay(Vec3 pivot, Vec3 ideal, Vec3 ahead, bool fromAbove) const {
  // The way to where the camera is now, to where it is heading and between:
  // a turn swings the camera through all three within a fraction of a second.
  // Those two only count where something blocks them; their own length may
  // be shorter than the way to the camera, which lags behind when the
  // vehicle speeds up.
  const auto blockedAt = [&](Vec3 to) {
    const float t = obstacles_.sweep(pivot, to, rig_.margin, fromAbove);
    return t < 1.0f ? t * glm::length(to - pivot) : std::numeric_limits<float>::infinity();
  };
  const Vec3 back = ideal - pivot;
  const float length = glm::length(back);
  float free = freeLength(obstacles_, pivot, ideal, rig_.margin, fromAbove);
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

namespace {

// The highest point of a box, and how far its farthest corner lies from
// `from` along `dir`.
float topOf(const Obstacle& box) {
  float up = 0.0f;
  for (size_t i = 0; i < 3; ++i) up += std::abs(box.axes[i].y) * box.half[static_cast<int>(i)];
  return box.centre.y + up;
}
float reachAlong(const Obstacle& box, Vec3 from, Vec3 dir) {
  float out = glm::dot(box.centre - from, dir);
  for (size_t i = 0; i < 3; ++i) out += std::abs(glm::dot(box.axes[i], dir)) * box.half[static_cast<int>(i)];
  return out;
}

}  // namespace

bool GameCamera::mayRise(const Frame& f, float rise, bool underAhead) const {
  constexpr float kTouching = 0.1f;
  const Vec3 p = f.pivot + kUp * rise;
  const Vec3 onward = f.forward * rig_.liftLookAhead;
  if (rise == 0.0f) return obstacles_.clearAbove(p, kTouching) && !underAhead;
  if (rise > 0.0f) return obstacles_.clearAbove(p, rig_.margin) && obstacles_.clearAbove(p + onward, rig_.margin);
  // Down, the camera stands behind the body: the nearest place there must
  // be clear, and the way back from it.
  const Stand s = reachAt(f, rise);
  const Vec3 back = f.ideal - f.pivot;
  const float length = glm::length(back);
  return length > 1e-4f && s.needed < s.most &&
         obstacles_.clearAround(p + back * ((length - s.most) / length), rig_.margin);
}

GameCamera::Stand GameCamera::reachAt(const Frame& f, float rise) const {
  Stand s;
  s.rise = rise;
  const Vec3 up = kUp * rise;
  const Vec3 p = f.pivot + up, ideal = f.ideal + up, ahead = f.ahead + up;
  const Vec3 back = ideal - p;
  const float length = glm::length(back);
  if (length < 1e-4f) return s;
  const Vec3 dir = back / length;
  // Lower than the body's top by the margin, the camera keeps behind the
  // body, and its way back is measured from there.
  float near = std::min(rig_.nearest, length);
  Vec3 root = p;
  bool fromAbove = true;
  if (p.y < topOf(f.body) + rig_.margin) {
    near = std::clamp(reachAlong(f.body, p, dir) + rig_.margin, near, length);
    root = p + dir * near;
    fromAbove = false;
  }
  s.most = length - near;
  const float free = glm::distance(root, p) + freeWay(root, ideal, ahead, fromAbove);
  s.needed = std::clamp(length - free, 0.0f, s.most);
  return s;
}

GameCamera::Stand GameCamera::standAt(const Frame& f, float rise) const {
  Stand s = reachAt(f, rise);
  const Vec3 p = f.pivot + kUp * rise;
  const Vec3 back = f.ideal - f.pivot;
  const float length = glm::length(back);
  if (length < 1e-4f) {
    s.seen = seesAll(obstacles_, p, targets_, rig_.sightRadius, f.shift);
    return s;
  }
  // From as far back as the way allows toward the nearest place, the first
  // place from which the vehicle is seen.
  for (float pull = s.needed;; pull = std::min(pull + rig_.sightStep, s.most)) {
    if (seesAll(obstacles_, p + back * ((length - pull) / length), targets_, rig_.sightRadius, f.shift)) {
      s.pull = pull;
      s.seen = true;
      return s;
    }
    if (pull >= s.most) break;
  }
  s.pull = s.needed;
  return s;
}

Vec3 GameCamera::keepClear(const Frame& f, float seconds, bool placed) {
  // Rise when the point above the vehicle is in something (not merely near
  // it: under a fuel station's canopy the camera stays under it) or about to
  // pass into something hanging above the roof, or when even the nearest
  // place behind it is blocked; to the first step at which the point, the
  // way ahead and the way back are clear by the margin.
  constexpr float kTouching = 0.1f;
  const Vec3 onward = f.forward * rig_.liftLookAhead;
  const bool underAhead =
      !obstacles_.clearAround(f.pivot + onward, kTouching, f.pivot.y - rig_.above + rig_.roof);
  const auto clearAt = [&](float rise) {
    return mayRise(f, rise, underAhead) &&
           freeLength(obstacles_, f.pivot + kUp * rise, f.ideal + kUp * rise, rig_.margin, true) >= rig_.nearest;
  };
  float clearLift = 0.0f;
  if (!clearAt(0.0f))
    for (float rise : rig_.lifts)
      if (clearAt(rise)) {
        clearLift = rise;
        break;
      }

  // Of that height, the higher lifts and the drops, the way of standing
  // that keeps the vehicle in sight and changes the picture least.
  const auto heightCost = [&](float rise) {
    return (rise >= 0.0f ? rise * rig_.riseCost : -rise * rig_.dropCost) +
           (std::abs(rise - aimedRise_) > 1e-3f ? rig_.switchCost : 0.0f);
  };
  Stand aim = standAt(f, clearLift);
  float best = aim.seen ? heightCost(clearLift) + aim.pull : std::numeric_limits<float>::infinity();
  const auto consider = [&](float rise) {
    if (heightCost(rise) >= best) return;
    if (!(rise > 0.0f ? clearAt(rise) : mayRise(f, rise, underAhead))) return;
    const Stand s = standAt(f, rise);
    if (s.seen && heightCost(rise) + s.pull < best) {
      best = heightCost(rise) + s.pull;
      aim = s;
    }
  };
  for (float rise : rig_.lifts)
    if (rise > clearLift) consider(rise);
  for (float drop : rig_.drops) consider(-drop);
  aimedRise_ = aim.rise;

  const Vec3 back = f.ideal - f.pivot;
  const float length = glm::length(back);
  if (length < 1e-4f) return placedAt_ = f.ideal + kUp * (placed ? lift_.update(aim.rise, seconds) : lift_.place(aim.rise));
  const Vec3 dir = back / length;
  if (!placed) distance_ = length;
  // Over the body the camera may not come down into it: until it stands
  // behind the body it keeps above it, and it comes down behind it on a
  // slope, so that neither way jumps.
  const float behindBody = reachAlong(f.body, f.pivot, dir) + rig_.margin;
  const float overBody = topOf(f.body) + rig_.margin - f.pivot.y;
  const float lowest = overBody - std::max(0.0f, distance_ - behindBody) * 2.0f;
  const auto placeAt = [&](float rise, float pull) { return f.pivot + kUp * rise + dir * (length - pull); };
  const auto sees = [&](Vec3 there) { return seesAll(obstacles_, there, targets_, rig_.sightRadius, f.shift); };

  // The pull at `rise` one frame on: toward what keeps clear and in sight
  // there; fast, both ways, when where it stands sees nothing.
  const auto settle = [&](float rise, GiveWay& way) {
    const Stand at = std::abs(rise - aim.rise) < 1e-3f ? aim : standAt(f, rise);
    const float wanted = at.seen ? at.pull : at.needed;
    way.limit(at.most);
    const bool blind = placed && std::abs(wanted - way.value()) > 1e-3f && !sees(placeAt(rise, way.value()));
    return placed ? way.update(wanted, seconds, blind) : way.place(wanted);
  };
  GiveWay lift = lift_, pull = pull_;
  float rise = std::max(placed ? lift.update(aim.rise, seconds) : lift.place(aim.rise), lowest);
  float pulled = settle(rise, pull);
  // Up or down only where the camera's own way there is clear: a camera
  // coming down behind the vehicle does not pass through a crown.
  const float heldRise = std::max(lift_.value(), lowest);
  if (placed && std::abs(rise - heldRise) > 1e-4f) {
    const Vec3 to = placeAt(rise, pulled);
    if (obstacles_.sweep(to + kUp * (heldRise - rise), to, rig_.margin) < 1.0f) {
      lift = lift_;
      pull = pull_;
      rise = heldRise;
      pulled = settle(rise, pull);
    }
  }
  lift_ = lift;
  pull_ = pull;
  distance_ = length - pulled;
  placedAt_ = placeAt(rise, pulled);
  return placedAt_;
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
      const GameObject* vehicle = driver ? &driver->gameObject() : nullptr;
      obstacles_.update(scene, vehicle);
      const Vec3 pivot = t.position() + kUp * rig_.above;
      // The body and how far it goes over the sight's lead: the driven
      // vehicle's own, or a body about the anchor.
      const Obstacle body = bodyOf(vehicle ? *vehicle : *anchor, rig_.bodyCentre, rig_.bodySize);
      obstacles_.standsIn(body);
      Vec3 velocity{0.0f};
      if (vehicle)
        if (const Rigidbody* rb = vehicle->getComponent<Rigidbody>()) velocity = rb->velocity;
      const Vec3 shift = velocity * rig_.sightLead;
      if (anyActive(lookups_.finishPanels)) {
        // The finish: a slow, high circle around the site while the panel counts the payout.
        mode_ = CameraMode::Finish;
        const float yaw = static_cast<float>(engine.time().unscaledTime) * 0.25f;
        const Vec3 centre = t.position();
        const Vec3 want = centre + Vec3{std::sin(yaw) * 16.0f, 11.0f, std::cos(yaw) * 16.0f};
        position_ = placed_ ? ease(position_, want, dt, 2.0f) : want;
        look_ = placed_ ? ease(look_, centre, dt, 2.0f) : centre;
        targets_ = app::sightTargets(body, centre);
        const Vec3 at = keepClear({pivot, position_, want, flatForward(t.rotation()), body, shift}, dt, placed_);
        placed_ = true;
        return looking(at, look_);
      }
      // Driving: chase the vehicle, following the place behind it critically
      // damped, a little further back and wider the faster it goes.
      if (mode_ != CameraMode::Chase && mode_ != CameraMode::Finish) placed_ = false;
      const bool fromFinish = mode_ == CameraMode::Finish;
      mode_ = CameraMode::Chase;
      if (!placed_) feel_.reset();
      feel_.update(velocity, dt);
      const Vec3 forward = flatForward(t.rotation());
      const Vec3 want = chaseTarget(rig_, t.position(), t.rotation(), feel_.extraBehind());
      const Vec3 wantLook = t.position() + kUp * rig_.lookAbove + forward * rig_.lookAhead;
      if (!placed_) {
        follow_.place(want);
        lookFollow_.place(wantLook);
      } else if (fromFinish) {
        // Out of the finish circle the follow starts from where it stood.
        follow_.place(position_, want);
        lookFollow_.place(look_, wantLook);
      }
      position_ = follow_.update(want, dt, rig_.easePerSecond * 2.0f);
      look_ = lookFollow_.update(wantLook, dt, rig_.easePerSecond * 4.0f);
      targets_ = app::sightTargets(body, wantLook);
      const Vec3 at = keepClear({pivot, position_, want, forward, body, shift}, dt, placed_);
      placed_ = true;
      // Pulled in, the camera looks as far ahead of itself as before, over
      // the vehicle's roof to the road, instead of down at the roof. A knock
      // shakes where it looks, not where it stands, so the shake never
      // carries it into a wall it keeps clear of.
      frontend::Camera c = looking(at, look_ + forward * pull_.value() + feel_.shakeOffset());
      c.verticalFovDegrees = feel_.fovDegrees(rig_.fovDegrees);
      return c;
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

// The chase camera on real drives through the mission scene's city: every
// drawn frame the camera is asked for its place exactly as the window asks
// (after the frame's logic, with the frame's drawn scene), and that place must
// not be inside any shape the frame draws above knee height, nor in the space
// an emitter's particles fill; nor may such a shape stand between the camera
// and the points it keeps in view on the engine and the road ahead of it
// (sight_targets.h). One drive is the autopilot's mission 0 from the
// garage to the payout; the other a fixed set of stick inputs through the
// central park's trees and back toward a lamp post, where a camera that only
// eased behind the vehicle would have gone into the trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>

#include <glm/geometric.hpp>

#include "app/autoplay/autopilot.h"
#include "app/game_camera.h"
#include "app/sight_targets.h"
#include "app/sphere_sweep.h"
#include "app/game_setup.h"
#include "frontend/particle_sim.h"
#include "frontend/scene_snapshot.h"
#include "frontend/static_cells.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/vehicle_driver.h"
#include "scenes/city_layout.h"

namespace fc {
namespace {

constexpr float kKnee = 0.5f;

// Whether `p` lies inside what the renderer draws for the item: a box, a
// ball or egg, an upright cylinder or capsule (their side and ends), and
// a cone within its box.
bool insideDrawn(const frontend::MeshItem& item, Vec3 p) {
  const Vec3 local = Vec3(glm::inverse(item.model) * glm::vec4(p, 1.0f));  // the unit shape's space
  const bool inBox = std::abs(local.x) <= 0.5f && std::abs(local.y) <= 0.5f && std::abs(local.z) <= 0.5f;
  switch (item.shape) {
    case MeshShape::Sphere: return glm::length(local) <= 0.5f;
    case MeshShape::Cylinder:
    case MeshShape::Capsule: return inBox && glm::length(Vec2{local.x, local.z}) <= 0.5f;
    case MeshShape::Plane: return false;
    default: return inBox;
  }
}

// Where on the segment from `a` to `b` (0 at `a`, 1 at `b`) it runs inside
// what the renderer draws for the item, as insideDrawn tells; none if nowhere.
std::optional<std::pair<float, float>> segmentInside(const frontend::MeshItem& item, Vec3 a, Vec3 b) {
  const glm::mat4 toUnit = glm::inverse(item.model);
  const Vec3 from = Vec3(toUnit * glm::vec4(a, 1.0f));
  const Vec3 d = Vec3(toUnit * glm::vec4(b, 1.0f)) - from;
  float enter = 0.0f, leave = 1.0f;
  // Within -0.5..0.5 along the unit shape's axes in `axes`.
  const auto slab = [&](std::initializer_list<int> axes) {
    for (int i : axes) {
      if (std::abs(d[i]) < 1e-9f) {
        if (std::abs(from[i]) > 0.5f) return false;
        continue;
      }
      float t0 = (-0.5f - from[i]) / d[i], t1 = (0.5f - from[i]) / d[i];
      if (t0 > t1) std::swap(t0, t1);
      enter = std::max(enter, t0);
      leave = std::min(leave, t1);
    }
    return enter <= leave;
  };
  // Within 0.5 of the unit shape's centre, counting the axes in `axes`.
  const auto round = [&](std::initializer_list<int> axes) {
    float qa = 0.0f, qb = 0.0f, qc = -0.25f;
    for (int i : axes) {
      qa += d[i] * d[i];
      qb += from[i] * d[i];
      qc += from[i] * from[i];
    }
    if (qa < 1e-12f) return qc <= 0.0f;
    const float disc = qb * qb - qa * qc;
    if (disc < 0.0f) return false;
    const float root = std::sqrt(disc);
    enter = std::max(enter, (-qb - root) / qa);
    leave = std::min(leave, (-qb + root) / qa);
    return enter <= leave;
  };
  bool inside = false;
  switch (item.shape) {
    case MeshShape::Sphere: inside = round({0, 1, 2}); break;
    case MeshShape::Cylinder:
    case MeshShape::Capsule: inside = slab({1}) && round({0, 2}); break;
    case MeshShape::Plane: inside = false; break;
    default: inside = slab({0, 1, 2}); break;
  }
  if (!inside) return std::nullopt;
  return std::make_pair(enter, leave);
}

bool partOf(const ObjectRef& ref, const GameObject* root) {
  for (const GameObject* o = ref.get(); o; o = o->parent())
    if (o == root) return true;
  return false;
}

// Watches every drawn frame of a drive: where the game's camera stands, and
// where it would stand if it only eased behind the vehicle.
class CameraWatch {
 public:
  explicit CameraWatch(Engine& engine) : engine_(engine) {
    engine_.setDrawHook([this](Engine& e) { frame(e); });
  }
  ~CameraWatch() { engine_.setDrawHook(nullptr); }

  int chaseFrames = 0;
  int finishFrames = 0;
  int frames = 0;
  int pulledFrames = 0;         // the camera gave way to something
  int uneasedInsideFrames = 0;  // the camera, had it only eased, would have been inside something
  std::vector<std::string> failures;
  float largestStep = 0.0f;  // metres giving way moved the camera in one frame, as at 60 frames a second
  // The lines of sight from the camera to the points it keeps in view.
  int hiddenFrames = 0;       // frames on which a drawn shape crossed one
  int longestHidden = 0;      // the most such frames in a row
  int targetsOffBody = 0;     // points that were not on the engine's body
  std::vector<std::string> hidden;
  int shakenFrames = 0;  // chase frames shaken by a knock
  std::vector<std::string> shaken;

 private:
  void frame(Engine& e) {
    frontend::takeSnapshot(e, scene_);
    boundStatic();
    const frontend::Camera cam = camera_(e, scene_, 16.0f / 9.0f);
    const app::CameraMode mode = camera_.mode();
    const bool following = mode == app::CameraMode::Chase || mode == app::CameraMode::Finish;
    if (!following) {
      placed_ = false;
      return;
    }
    ++frames;
    (mode == app::CameraMode::Chase ? chaseFrames : finishFrames)++;
    const GameObject* vehicle = activeVehicle(e);
    if (const GameObject* inside = insideSomething(cam.position, vehicle))
      if (failures.size() < 10) {
        std::ostringstream s;
        s << "frame " << e.time().frameCount << ": camera at (" << cam.position.x << ", " << cam.position.y << ", "
          << cam.position.z << ") inside " << inside->name();
        failures.push_back(s.str());
      }

    seeing(e, cam.position, mode, vehicle);
    if (mode == app::CameraMode::Chase) {
      // What giving way did to the camera: its offset from where it would
      // stand with nothing in the way.
      const Vec3 offset = cam.position - camera_.unobstructed();
      if (placed_) {
        const float dt = std::max(e.time().unscaledDeltaTime, 1e-4f);
        largestStep = std::max(largestStep, glm::length(offset - lastOffset_) * (1.0f / 60.0f) / dt);
      }
      if (glm::length(offset) > 0.05f) ++pulledFrames;
      if (insideSomething(camera_.unobstructed(), vehicle)) ++uneasedInsideFrames;
      lastOffset_ = offset;
      if (camera_.feel().shakeStrength() > 0.0f) {
        if (shaken.size() < 5) {
          std::ostringstream s;
          s << "frame " << e.time().frameCount << ": shake " << camera_.feel().shakeStrength();
          shaken.push_back(s.str());
        }
        ++shakenFrames;
      }
    }
    placed_ = true;
  }

  // Whether each point the camera keeps in view is on the engine's body and
  // seen from `eye` past every shape drawn above knee height.
  void seeing(Engine& e, Vec3 eye, app::CameraMode mode, const GameObject* vehicle) {
    const app::SightTargets& targets = camera_.sightTargets();
    if (vehicle)
      if (const BoxCollider* body = vehicle->getComponent<BoxCollider>())
        for (const Vec3& p : targets.points) {
          const Vec3 local = vehicle->transform().inverseTransformPoint(p) - body->center;
          if (glm::any(glm::greaterThan(glm::abs(local), body->size * 0.5f + Vec3{1e-3f}))) ++targetsOffBody;
        }
    bool hiddenNow = false;
    const BoxCollider* collider = vehicle ? vehicle->getComponent<BoxCollider>() : nullptr;
    const app::Obstacle body =
        collider ? app::bodyOf(*vehicle, collider->center, collider->size) : app::boxBetween(Vec3{1e9f}, Vec3{1e9f});
    for (size_t i = 0; i < targets.points.size(); ++i) {
      const Vec3 p = targets.points[i];
      const GameObject* in = crossing(p, eye, vehicle, body);
      if (in) {
        hiddenNow = true;
        if (hidden.size() < 12) {
          std::ostringstream s;
          s << "frame " << e.time().frameCount << (mode == app::CameraMode::Chase ? " chase" : " finish")
            << ": point " << i << " hidden by " << (in->parent() ? in->parent()->name() + "/" : "") << in->name()
            << ", camera at (" << eye.x << ", " << eye.y << ", " << eye.z << "), lift " << camera_.lift()
            << ", pull " << camera_.pull();
          hidden.push_back(s.str());
        }
      }
    }
    hiddenRun_ = hiddenNow ? hiddenRun_ + 1 : 0;
    longestHidden = std::max(longestHidden, hiddenRun_);
    hiddenFrames += hiddenNow;
  }

  // The first drawn shape above knee height, not the vehicle's, that the
  // segment from `p` to `eye` passes through. A shape `p` itself lies in, or
  // one the engine's body stands in (a trunk or a pole without a collider,
  // which the engine drives through), does not count: it is seen in the
  // engine from wherever the camera stands.
  const GameObject* crossing(Vec3 p, Vec3 eye, const GameObject* vehicle, const app::Obstacle& body) const {
    const Vec3 low = glm::min(p, eye), high = glm::max(p, eye);
    const auto meets = [&](const frontend::Bounds& b) {
      return glm::all(glm::lessThanEqual(b.min, high)) && glm::all(glm::greaterThanEqual(b.max, low));
    };
    const auto test = [&](const frontend::MeshItem& item) -> bool {
      const auto span = segmentInside(item, p, eye);
      if (!span) return false;
      return span->first > 1e-4f && !app::overlaps(app::obstacleOf(item.shape, item.model), body);
    };
    for (size_t i = 0; i < scene_.staticMeshes.size(); ++i) {
      const frontend::Bounds& b = staticBounds_[i];
      if (b.max.y >= kKnee && meets(b) && test(scene_.staticMeshes[i])) return scene_.staticMeshes[i].object.get();
    }
    for (const frontend::MeshItem& item : scene_.dynamicMeshes) {
      const frontend::Bounds b = frontend::shapeBounds(item.model);
      if (b.max.y >= kKnee && meets(b) && !(vehicle && partOf(item.object, vehicle)) && test(item))
        return item.object.get();
    }
    return nullptr;
  }

  static const GameObject* activeVehicle(Engine& e) {
    const VehicleDriver* d = e.findObjectOfType<VehicleDriver>();
    return d ? &d->gameObject() : nullptr;
  }

  // The object whose drawn shape (above knee height, not the vehicle's) or
  // whose particles' space holds `p`.
  const GameObject* insideSomething(Vec3 p, const GameObject* vehicle) const {
    const auto inBox = [&](const frontend::Bounds& b) {
      return glm::all(glm::greaterThanEqual(p, b.min)) && glm::all(glm::lessThanEqual(p, b.max));
    };
    for (size_t i = 0; i < scene_.staticMeshes.size(); ++i) {
      const frontend::Bounds& b = staticBounds_[i];
      if (b.max.y >= kKnee && inBox(b) && insideDrawn(scene_.staticMeshes[i], p))
        return scene_.staticMeshes[i].object.get();
    }
    for (const frontend::MeshItem& item : scene_.dynamicMeshes) {
      const frontend::Bounds b = frontend::shapeBounds(item.model);
      if (b.max.y >= kKnee && inBox(b) && !(vehicle && partOf(item.object, vehicle)) && insideDrawn(item, p))
        return item.object.get();
    }
    for (const frontend::EmitterItem& emitter : scene_.emitters) {
      if (vehicle && partOf(emitter.object, vehicle)) continue;
      const auto reach = frontend::particleReach(emitter.origin, emitter.direction, emitter.speed, emitter.lifetime);
      if (inBox({reach.min, reach.max})) return emitter.object.get();
    }
    return nullptr;
  }

  // The static shapes' boxes, worked out again when the static set changes.
  void boundStatic() {
    if (haveBounds_ && signature_ == scene_.staticSignature) return;
    staticBounds_.clear();
    for (const frontend::MeshItem& item : scene_.staticMeshes)
      staticBounds_.push_back(frontend::shapeBounds(item.model));
    signature_ = scene_.staticSignature;
    haveBounds_ = true;
  }

  Engine& engine_;
  app::GameCamera camera_;
  frontend::SceneSnapshot scene_;
  std::vector<frontend::Bounds> staticBounds_;
  uint64_t signature_ = 0;
  bool haveBounds_ = false;
  bool placed_ = false;
  Vec3 lastOffset_{0.0f};
  int hiddenRun_ = 0;
};

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

EngineSettings at30fps() {
  EngineSettings s;
  s.frameTime = 1.0 / 30.0;
  return s;
}

TEST(ChaseCameraDrive, StaysClearThroughMissionZeroFromGarageToPayout) {
  Engine engine(at30fps());
  StoreOptions store;
  store.inMemory = true;
  app::installGame(engine, store, sdk::SdkSettings{});
  CameraWatch watch(engine);
  std::ostringstream report;
  autoplay::Autopilot pilot(engine, autoplay::AutopilotSettings{}, report);
  ASSERT_EQ(pilot.run({0}), 0) << report.str();
  EXPECT_GT(watch.chaseFrames, 300);
  EXPECT_GT(watch.finishFrames, 10);
  // The spawn stands with the garage's wall right behind the vehicle.
  EXPECT_GT(watch.pulledFrames, 0);
  EXPECT_TRUE(watch.failures.empty()) << joined(watch.failures);
  // The engine and the road ahead of it are seen on every frame, through the
  // right turn at the junction before the bay and its lamp posts too.
  EXPECT_EQ(watch.targetsOffBody, 0);
  EXPECT_EQ(watch.hiddenFrames, 0) << "longest run " << watch.longestHidden << "\n" << joined(watch.hidden);
  EXPECT_LT(watch.largestStep, 0.6f);
  // Driving, braking and turning on the roads knock nothing: the picture
  // never shakes.
  EXPECT_EQ(watch.shakenFrames, 0) << joined(watch.shaken);
}

// Stick inputs held for a time: throttle (up) or brake and reverse (down), steering.
struct Hold {
  double seconds;
  float vertical, horizontal;
};

TEST(ChaseCameraDrive, StaysClearAmongTheParkTreesAndBackingTowardALampPost) {
  Engine engine(at30fps());
  StoreOptions store;
  store.inMemory = true;
  app::installGame(engine, store, sdk::SdkSettings{});
  engine.store().setInt("SeciliGorev", 0);
  engine.loadSceneNow(1);
  CameraWatch watch(engine);
  // Out of the garage across the road into the central park, weaving
  // between its trees, a sharp turn, then braking and backing up.
  const Hold drive[] = {{3.0, 1.0f, 0.0f},  {1.2, 1.0f, 0.6f},  {1.2, 1.0f, -0.7f}, {1.5, 1.0f, 0.8f},
                        {1.0, 1.0f, -0.9f}, {2.0, 1.0f, 1.0f},  {1.5, -1.0f, 0.0f}, {3.0, -1.0f, 0.5f},
                        {2.0, -1.0f, -0.8f}, {1.0, 0.0f, 0.0f}};
  for (const Hold& h : drive) {
    engine.input().setAxis("Vertical", h.vertical);
    engine.input().setAxis("Horizontal", h.horizontal);
    const int frames = static_cast<int>(h.seconds / engine.settings().frameTime);
    for (int i = 0; i < frames; ++i) engine.frame();
  }
  EXPECT_GT(watch.chaseFrames, 400);
  // The drive does go where a camera that only eases would have gone into
  // something: otherwise it would show nothing.
  EXPECT_GT(watch.uneasedInsideFrames, 10);
  EXPECT_GT(watch.pulledFrames, 30);
  EXPECT_TRUE(watch.failures.empty()) << joined(watch.failures);
  // Pulled in and let go, never jumping: at 60 frames a second no frame
  // moves the camera more than half a metre relative to the vehicle.
  EXPECT_LT(watch.largestStep, 0.6f);
  // Among the crowns and trunks of the park, the engine stays in sight.
  EXPECT_EQ(watch.targetsOffBody, 0);
  EXPECT_EQ(watch.hiddenFrames, 0) << "longest run " << watch.longestHidden << "\n" << joined(watch.hidden);
}

}  // namespace
}  // namespace fc

#pragma once
// The camera the window draws the game through, chosen each frame from what
// the scene shows: in the garage the showroom camera (the object that carries
// MenuCamera); in the mission scene a chase camera behind and above the
// vehicle anchor (GameManager.AracKonum), eased so bumps and turns do not
// jerk the picture, a little wider and further back the faster the vehicle
// goes and shaken briefly when it is knocked (camera_feel.h); the nozzle
// camera (the look joystick's Kamera, under GameManager.FpsKameraKonum),
// never shaken, while the water panel is up; and a slow circle
// high above the vehicle while the finish panel is open. The chase and the
// finish circle keep clear of everything the frame draws between them and
// the vehicle (a wall, a tree, a lamp post, a fire): they come in as soon as
// something is in the way and go back out slowly once it has passed. Objects
// are found through the engine's class registry by name, so this needs no
// game headers. A walker on foot (an active CharacterControl) looks through
// its eye camera wherever it is.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "app/camera_feel.h"
#include "app/camera_obstacles.h"
#include "app/give_way.h"
#include "app/sight_targets.h"
#include "frontend/camera.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace fc {
class Behaviour;
class Engine;
}

namespace fc::app {

// How the chase camera sits relative to the vehicle, in world units.
struct ChaseRig {
  float behind = 9.0f;
  float above = 4.2f;
  float lookAbove = 1.4f;   // the point looked at, above the anchor
  float lookAhead = 3.0f;   // and ahead of it
  // Share of the remaining way covered per second, continuously, by the
  // finish circle's plain ease; the chase follows critically damped at twice
  // this frequency, which trails a steadily moving vehicle by as much.
  float easePerSecond = 4.0f;
  float fovDegrees = 60.0f;  // standing still; the feel widens it with speed
  // Kept between the camera and anything drawn: more than the distance from
  // the camera to the corners of its near plane, so nothing is cut open.
  float margin = 0.5f;
  float nearest = 2.0f;  // the camera never comes closer than this to the point above the vehicle
  // When the point above the vehicle stands in something (a tree's crown,
  // a lamp post), or the way back is blocked nearer than `nearest`, the
  // whole rig rises by the first of these steps that clears it.
  std::array<float, 4> lifts{1.5f, 3.0f, 4.5f, 6.0f};
  // The rig also rises for what hangs this far ahead of that point, wholly
  // above the vehicle's roof (`roof` above the anchor), so it is up before
  // the vehicle drives under a crown; a wall ahead, which stands on the
  // ground, is no reason to rise.
  float liftLookAhead = 4.0f;
  float roof = 2.4f;

  // The camera keeps the vehicle's body and the point it looks at in sight
  // (sight_targets.h), past every drawn shape, by lines this thick. Where
  // something comes between, it pulls in further, rises by one of the lifts
  // or comes down by one of these drops (under the crowns of a park, lower
  // than a crown's foot by the margin), whichever changes the picture
  // least: a metre pulled in counts 1, a metre risen `riseCost`, a metre
  // come down `dropCost`, and leaving the way it stood `switchCost`, so that
  // it does not swap between ways that are nearly as good.
  float sightRadius = 0.05f;
  std::array<float, 1> drops{2.3f};
  float riseCost = 1.0f;
  float dropCost = 2.5f;
  float switchCost = 1.5f;
  float sightStep = 0.5f;  // metres between the pulls tried
  // The sight is asked for where the vehicle will be this many seconds on
  // as well, so the camera is out of the way before a tree comes between.
  float sightLead = 0.25f;
  // The body when the vehicle has no solid box, about its anchor.
  Vec3 bodyCentre{0.0f, 0.8f, 0.0f};
  Vec3 bodySize{2.4f, 2.1f, 8.0f};
};

enum class CameraMode { Scene, Showroom, Chase, Nozzle, Finish, OnFoot };

class GameCamera {
 public:
  frontend::Camera operator()(Engine& engine, const frontend::SceneSnapshot& scene, float aspect);
  CameraMode mode() const { return mode_; }
  // A provider sharing one GameCamera, for WindowSettings::camera.
  static frontend::CameraProvider provider();

  // The eased chase position one frame on: pure, for tests.
  static Vec3 ease(Vec3 from, Vec3 to, float seconds, float easePerSecond);
  // Where the chase camera wants to be for an anchor at `position` facing `rotation`.
  // `extraBehind` moves it further back (the feel's distance at speed).
  static Vec3 chaseTarget(const ChaseRig& rig, Vec3 position, Quat rotation, float extraBehind = 0.0f);
  const CameraObstacles& obstacles() const { return obstacles_; }
  const ChaseRig& rig() const { return rig_; }
  const CameraFeel& feel() const { return feel_; }
  // Where the chase or finish camera would stand with nothing in the way;
  // how far it is pulled in from there toward the vehicle, and how far the
  // whole rig is lifted.
  Vec3 unobstructed() const { return position_; }
  float pull() const { return pull_.value(); }
  // How far the whole rig is lifted (below 0: lowered).
  float lift() const { return lift_.value(); }
  // What the camera kept in sight this frame.
  const SightTargets& sightTargets() const { return targets_; }

 private:
  // The behaviours and objects the camera reads, looked up again only when
  // the scene or its number of objects changes.
  struct Lookups {
    int scene = -2;
    size_t objects = 0;
    std::vector<Ref<Behaviour>> showrooms, managers, sticks, drivers, walkers;
    std::vector<ObjectRef> waterPanels, finishPanels;
  };
  void refresh(Engine& engine);
  static Behaviour* firstActive(const std::vector<Ref<Behaviour>>& list);
  static bool anyActive(const std::vector<ObjectRef>& list);
  // What one frame of keeping clear works from: the point above the vehicle,
  // the camera's eased place `ideal`, where that place is heading (the
  // uneased target, looked at too, so the pull begins before the camera
  // swings into a tree), the vehicle's heading and body, what must stay in
  // sight, and how far the vehicle moves over the sight's lead.
  struct Frame {
    Vec3 pivot, ideal, ahead, forward;
    Obstacle body;
    Vec3 shift{0.0f};
  };
  // One way the camera can stand: the rig lifted (below 0: lowered) by
  // `rise`, and pulled in along its way back by `pull`; at least by
  // `needed` to keep clear, at most by `most`.
  struct Stand {
    float rise = 0.0f, pull = 0.0f, needed = 0.0f, most = 0.0f;
    bool seen = false;
  };
  // The camera between the pivot and its eased place, lifted, lowered and
  // pulled in where something stands in the way or comes between it and
  // the vehicle.
  Vec3 keepClear(const Frame& f, float seconds, bool placed);
  // The least and the most pull at `rise` that keep clear.
  Stand reachAt(const Frame& f, float rise) const;
  // The same, with the least pull from there on at which the sight is kept.
  Stand standAt(const Frame& f, float rise) const;
  // Whether the rig may rise by `rise` (the lifted point and the way ahead
  // of it are clear) or come down by -`rise` (the nearest place behind the
  // body is clear).
  bool mayRise(const Frame& f, float rise, bool underAhead) const;
  // How far the way from `pivot` back toward `ideal` and `ahead` is free;
  // `fromAbove` as for CameraObstacles::sweep.
  float freeWay(Vec3 pivot, Vec3 ideal, Vec3 ahead, bool fromAbove) const;

  ChaseRig rig_;
  CameraMode mode_ = CameraMode::Scene;
  int scene_ = -2;
  bool placed_ = false;
  Vec3 position_{0.0f};
  Vec3 look_{0.0f};
  CriticalFollow follow_, lookFollow_;
  CameraFeel feel_;
  // One pair for the chase and the finish circle, which ease into each other.
  GiveWay pull_;
  GiveWay lift_{GiveWaySettings{10.0f, 8.0f, 1.0f, 1.0f, 2.0f}};
  float aimedRise_ = 0.0f;  // the rise the camera last chose to stand at
  float distance_ = 0.0f;   // how far behind the pivot it stood
  Vec3 placedAt_{0.0f};     // and where
  SightTargets targets_;
  CameraObstacles obstacles_;
  Lookups lookups_;
};

}  // namespace fc::app

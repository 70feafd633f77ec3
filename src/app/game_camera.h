#pragma once
// The camera the window draws the game through, chosen each frame from what
// the scene shows: in the garage the showroom camera (the object that carries
// MenuCamera); in the mission scene a chase camera behind and above the
// vehicle anchor (GameManager.AracKonum), eased so bumps and turns do not
// jerk the picture; the nozzle camera (the look joystick's Kamera, under
// GameManager.FpsKameraKonum) while the water panel is up; and a slow circle
// high above the vehicle while the finish panel is open. Objects are found
// through the engine's class registry by name, so this needs no game headers.
#include <memory>

#include "frontend/camera.h"
#include "platform/math.h"

namespace fc {
class Engine;
class PhysicsBackend;
}

namespace fc::app {

// How the chase camera sits relative to the vehicle, in world units.
struct ChaseRig {
  float behind = 9.0f;
  float above = 4.2f;
  float lookAbove = 1.4f;   // the point looked at, above the anchor
  float lookAhead = 3.0f;   // and ahead of it
  float easePerSecond = 4.0f;  // share of the remaining way covered per second, continuously
  float wallMargin = 0.5f;     // kept between the camera and a wall behind the vehicle
  float nearest = 2.0f;        // the camera never comes closer than this behind the vehicle
};

enum class CameraMode { Scene, Showroom, Chase, Nozzle, Finish };

class GameCamera {
 public:
  frontend::Camera operator()(Engine& engine, float aspect);
  CameraMode mode() const { return mode_; }
  // A provider sharing one GameCamera, for WindowSettings::camera.
  static frontend::CameraProvider provider();

  // The eased chase position one frame on: pure, for tests.
  static Vec3 ease(Vec3 from, Vec3 to, float seconds, float easePerSecond);
  // Where the chase camera wants to be for an anchor at `position` facing `rotation`.
  static Vec3 chaseTarget(const ChaseRig& rig, Vec3 position, Quat rotation);
  // `want` moved toward `pivot` (above the vehicle) so that no solid collider
  // stands between them: with a building right behind the vehicle the camera
  // comes in close instead of showing the inside of the wall.
  static Vec3 clearOfWalls(const ChaseRig& rig, const PhysicsBackend& physics, Vec3 pivot, Vec3 want);

 private:
  ChaseRig rig_;
  CameraMode mode_ = CameraMode::Scene;
  int scene_ = -2;
  bool placed_ = false;
  Vec3 position_{0.0f};
  Vec3 look_{0.0f};
};

}  // namespace fc::app

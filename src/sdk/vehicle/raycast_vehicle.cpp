#include "raycast_vehicle.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <glm/geometric.hpp>

#include "chassis_raycaster.h"
#include "drive_command.h"
#include "wall_contact.h"

namespace fc {
namespace {

constexpr float kGravity = 9.81f;
constexpr int kFrontWheels = 2;  // mounts 0 and 1 steer, 2 and 3 drive
constexpr int kDrivenWheels = 2;

// Vehicle space is x right, y up, z forward. Bullet's wheel frame takes its
// forward direction as up × axle, so an axle along -x rolls the wheel along
// +z, and a turn about up (+y) by a positive angle swings +z towards +x: to the
// right, as the steering input counts.
const btVector3 kWheelDown(0.0f, -1.0f, 0.0f);
const btVector3 kWheelAxle(-1.0f, 0.0f, 0.0f);

// The dashboard counts the limiter as holding from this far below its speed (m/s).
constexpr float kLimiterShownBelow = 0.4f;

// Pushing into a wall eases the vehicle off it when it is slower than this
// (m/s), heading at the wall by more than kWallIntoStart (the cosine of the
// angle to the wall's normal); it is turned until that falls below
// kWallIntoDone or kWallNudgeSeconds have passed. The push away rises over
// kWallPushRiseSeconds and fades out to the end. A steering input beyond
// kWallSteerChoice picks the way it turns.
constexpr float kWallStallSpeed = 2.0f;
constexpr float kWallIntoStart = 0.5f;
constexpr float kWallIntoDone = 0.3f;
constexpr float kWallNudgeSeconds = 1.2f;
constexpr float kWallPushRiseSeconds = 0.2f;
constexpr float kWallSteerChoice = 0.2f;

btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

}  // namespace

RaycastVehicle::RaycastVehicle(const VehicleSpec& setup, btRigidBody& chassis)
    : setup_(setup), chassis_(&chassis), raycaster_(std::make_unique<ChassisRaycaster>(chassis)) {
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = setup.suspension.stiffness;
  tuning.m_suspensionCompression = setup.suspension.compressionDamping;
  tuning.m_suspensionDamping = setup.suspension.relaxationDamping;
  tuning.m_maxSuspensionTravelCm = setup.suspension.maxTravel * 100.0f;
  tuning.m_frictionSlip = setup.tyreGrip;
  // Bullet's default cap (6000 N) cannot carry a fire engine's weight; allow
  // each spring twice the whole vehicle's weight for landings and kerbs.
  tuning.m_maxSuspensionForce = 2.0f * setup.mass * kGravity;

  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);
  for (int i = 0; i < static_cast<int>(setup.wheelMounts.size()); ++i) {
    btWheelInfo& wheel = vehicle_->addWheel(toBt(setup.wheelMounts[static_cast<size_t>(i)]), kWheelDown, kWheelAxle,
                                            setup.suspension.restLength, setup.wheelRadius, tuning, i < kFrontWheels);
    wheel.m_rollInfluence = setup.suspension.rollInfluence;
  }
  vehicle_->resetSuspension();
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) vehicle_->updateWheelTransform(i, false);
}

RaycastVehicle::~RaycastVehicle() = default;

float RaycastVehicle::forwardSpeed() const {
  const btVector3 forward = chassis_->getWorldTransform().getBasis().getColumn(2);
  return chassis_->getLinearVelocity().dot(forward);
}

int RaycastVehicle::wheelCount() const { return vehicle_->getNumWheels(); }

int RaycastVehicle::wheelsOnGround() const { return wheelsOnGround_; }

Vec3 RaycastVehicle::wheelPosition(int wheel) const {
  return fromBt(vehicle_->getWheelInfo(wheel).m_worldTransform.getOrigin());
}

Quat RaycastVehicle::wheelRotation(int wheel) const {
  const btQuaternion q = vehicle_->getWheelInfo(wheel).m_worldTransform.getRotation();
  return Quat{q.w(), q.x(), q.y(), q.z()};
}

float RaycastVehicle::steerAngle() const { return vehicle_->getSteeringValue(0); }

void RaycastVehicle::step(btCollisionWorld& world, const DriveInputs& inputs, float dt) {
  raycaster_->setWorld(&world);
  const float speed = forwardSpeed();
  gear_.update(setup_, inputs, speed, dt);
  DriveCommand command = driveCommand(setup_, inputs, speed, gear_.reverse());
  // While the vehicle is eased off a wall the engine does not push it back on.
  if (easingOffWall()) command = DriveCommand{};
  const float cap = forwardSpeedCap(setup_, inputs.speedLimiter);
  limiterHolding_ = inputs.speedLimiter && cap < setup_.topSpeed() && inputs.throttle > 0.0f && !gear_.reverse() &&
                    speed >= cap - kLimiterShownBelow;

  // The wheel follows the input at a limited rate, so a key press turns it in
  // over a fifth of a second, and the lock narrows with speed.
  const float target = std::clamp(inputs.steering, -1.0f, 1.0f);
  const float maxChange = setup_.steerRate * dt;
  steering_ += std::clamp(target - steering_, -maxChange, maxChange);
  const float angle = steering_ * setup_.steerLockDegrees(speed) * static_cast<float>(M_PI) / 180.0f;

  const int wheels = vehicle_->getNumWheels();
  for (int i = 0; i < wheels; ++i) {
    const bool front = i < kFrontWheels;
    vehicle_->setSteeringValue(front ? angle : 0.0f, i);
    vehicle_->applyEngineForce(front ? 0.0f : command.driveForce / kDrivenWheels, i);
    // Bullet takes the brake as the most tyre impulse per step that may stop
    // the wheel rolling.
    vehicle_->setBrake(command.brakeForce / static_cast<float>(wheels) * dt, i);
  }
  vehicle_->updateVehicle(dt);
  wheelsOnGround_ = 0;
  for (int i = 0; i < wheels; ++i) wheelsOnGround_ += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;

  const btVector3 v = chassis_->getLinearVelocity();
  chassis_->applyCentralImpulse(-setup_.dragCoefficient * v.length() * v * dt);
  nudgeOffWalls(world, inputs, dt);
  // For drawing; this also clears the wheels' contact flags, counted above.
  for (int i = 0; i < wheels; ++i) vehicle_->updateWheelTransform(i, false);
}

void RaycastVehicle::nudgeOffWalls(btCollisionWorld& world, const DriveInputs& inputs, float dt) {
  btVector3 forward = chassis_->getWorldTransform().getBasis().getColumn(2);
  forward.setY(0.0f);
  if (forward.length2() < 1e-6f) return;
  forward.normalize();
  const Vec3 heading = fromBt(forward);

  // Which way the driver is trying to go: forwards on the throttle,
  // backwards on the brake in reverse.
  float intent = 0.0f;
  if (inputs.engineRunning && inputs.throttle > 0.0f && inputs.brake <= 0.0f && !gear_.reverse()) intent = 1.0f;
  if (inputs.engineRunning && inputs.brake > 0.0f && inputs.throttle <= 0.0f && gear_.reverse()) intent = -1.0f;

  WallNudge& n = wallNudge_;
  if (n.secondsLeft <= 0.0f) {
    if (intent == 0.0f || std::abs(forwardSpeed()) > kWallStallSpeed) return;
    const WallContact wall = wallContact(*world.getDispatcher(), *chassis_);
    if (!wall.touching) return;
    const Vec3 going = heading * intent;
    if (-glm::dot(going, wall.awayFromWall) < kWallIntoStart) return;  // along the wall: the tyres manage
    n.away = wall.awayFromWall;
    n.intent = intent;
    // Unless the driver steers, whichever way turns the vehicle along the
    // wall sooner (turning right swings `going` towards its right).
    const Vec3 right{going.z, 0.0f, -going.x};
    n.turn = glm::dot(right, wall.awayFromWall) >= 0.0f ? 1.0f : -1.0f;
    n.secondsLeft = kWallNudgeSeconds;
    n.elapsed = 0.0f;
  }

  // The way the steering points has the say over the way it turns
  // (backwards, steering right swings the nose left).
  if (std::abs(inputs.steering) > kWallSteerChoice) n.turn = (inputs.steering > 0.0f ? 1.0f : -1.0f) * n.intent;
  n.elapsed += dt;
  n.secondsLeft -= dt;
  // Along the wall, the pedal let go or the time used up: the driver has the
  // vehicle back.
  const float into = -glm::dot(heading * n.intent, n.away);
  if (into < kWallIntoDone || intent != n.intent) n.secondsLeft = 0.0f;
  if (n.secondsLeft <= 0.0f) {
    n.secondsLeft = 0.0f;
    return;
  }
  // Away from the wall, fading out over the nudge; turned at the set rate.
  const float share = std::clamp(n.elapsed / kWallPushRiseSeconds, 0.0f, 1.0f) *
                      std::clamp(n.secondsLeft / (kWallNudgeSeconds - kWallPushRiseSeconds), 0.0f, 1.0f);
  const btVector3 velocity = chassis_->getLinearVelocity();
  const btVector3 level = toBt(n.away * (setup_.wallPushSpeed * share));
  chassis_->setLinearVelocity(btVector3(level.x(), velocity.y(), level.z()));
  btVector3 spin = chassis_->getAngularVelocity();
  // A positive turn about up swings forward (+z) towards +x: to the right.
  spin.setY(n.turn * setup_.wallTurnRate);
  chassis_->setAngularVelocity(spin);
}

}  // namespace fc

#include "raycast_vehicle.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "chassis_raycaster.h"
#include "drive_command.h"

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
  const DriveCommand command = driveCommand(setup_, inputs.engineRunning, inputs.throttle, inputs.brake, speed);

  // The wheel follows the input at a limited rate, and the lock narrows with
  // speed, so a key press does not flick a heavy vehicle onto its side.
  const float target = std::clamp(inputs.steering, -1.0f, 1.0f);
  const float maxChange = setup_.steerRate * dt;
  steering_ += std::clamp(target - steering_, -maxChange, maxChange);
  const float speedShare = std::clamp(std::abs(speed) / setup_.topSpeed(), 0.0f, 1.0f);
  const float lock = setup_.maxSteerDegrees * (1.0f + (setup_.steerAtTopSpeed - 1.0f) * speedShare);
  const float angle = steering_ * lock * static_cast<float>(M_PI) / 180.0f;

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
  // For drawing; this also clears the wheels' contact flags, counted above.
  for (int i = 0; i < wheels; ++i) vehicle_->updateWheelTransform(i, false);
}

}  // namespace fc

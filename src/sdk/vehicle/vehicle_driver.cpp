#include "platform/vehicle_driver.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/bullet_physics.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "raycast_vehicle.h"

namespace fc {
namespace {

Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

}  // namespace

const ClassInfo& VehicleDriver::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<VehicleDriver>("VehicleDriver")
                                    .op("useVehicle", &VehicleDriver::useVehicle)
                                    .field("wheelModels", &VehicleDriver::wheelModels)
                                    .build();
  return info;
}

VehicleDriver::VehicleDriver() = default;
// A copy drives its own chassis: it takes the settings, not the Bullet state.
VehicleDriver::VehicleDriver(const VehicleDriver& other)
    : Behaviour(other),
      setup(other.setup),
      wheelModels(other.wheelModels),
      reverseBeeper(other.reverseBeeper),
      reverseBeepSeconds(other.reverseBeepSeconds) {}
VehicleDriver::~VehicleDriver() = default;

void VehicleDriver::awake() {
  // Before the first physics step, so the chassis body is built with it.
  if (auto* body = gameObject().getComponent<Rigidbody>()) body->mass = setup.mass;
}

void VehicleDriver::onDisable() {
  model_.reset();
  reversing_ = false;
}

void VehicleDriver::fixedUpdate() {
  auto* bullet = dynamic_cast<BulletPhysics*>(&engine().physics());
  auto* body = gameObject().getComponent<Rigidbody>();
  if (!bullet || !body) {
    model_.reset();
    beep(false);
    return;
  }
  body->mass = setup.mass;
  btRigidBody* chassis = bullet->bodyOf(*body);
  if (!chassis) {
    model_.reset();
    beep(false);
    return;
  }
  // Frozen: the body stands still and the vehicle is not stepped at all, so
  // neither springs nor wheels creep.
  if (body->constraints == Constraints::FreezeAll) {
    beep(false);
    return;
  }
  // The back end rebuilds the chassis body when its settings change (after a
  // freeze, for one); the wheels go with the body they were built on.
  if (!model_ || model_->chassis() != chassis) model_ = std::make_unique<RaycastVehicle>(setup, *chassis);

  DriveInputs inputs;
  if (const auto* controller = gameObject().getComponent<VehicleController>()) {
    inputs.engineRunning = controller->engineRunning();
    inputs.throttle = controller->throttle();
    inputs.brake = controller->brake();
    inputs.steering = controller->steering();
    inputs.speedLimiter = controller->speedLimiter();
  }
  model_->step(bullet->world(), inputs, engine().time().fixedDeltaTime);
  beep(model_->reverseGear() && (inputs.brake > 0.0f || model_->forwardSpeed() < -kStandstillSpeed));

  // The vehicle's impulses changed the body's velocity after the world's step;
  // hand it to the Rigidbody, which the back end reads before the next step.
  body->velocity = fromBt(chassis->getLinearVelocity());
  body->angularVelocity = fromBt(chassis->getAngularVelocity());

  for (int i = 0; i < model_->wheelCount() && i < static_cast<int>(wheelModels.size()); ++i)
    if (GameObject* wheel = wheelModels[static_cast<size_t>(i)].get()) {
      wheel->transform().setPosition(model_->wheelPosition(i));
      wheel->transform().setRotation(model_->wheelRotation(i));
    }
}

void VehicleDriver::update() { showSpeed(); }

float VehicleDriver::forwardSpeed() const {
  const auto* body = gameObject().getComponent<Rigidbody>();
  return body ? glm::dot(body->velocity, transform().forward()) : 0.0f;
}

float VehicleDriver::speedKmh() const { return std::abs(forwardSpeed()) * 3.6f; }

int VehicleDriver::wheelsOnGround() const { return model_ ? model_->wheelsOnGround() : 0; }

float VehicleDriver::steerAngleDegrees() const {
  return model_ ? model_->steerAngle() * 180.0f / static_cast<float>(M_PI) : 0.0f;
}

bool VehicleDriver::reverseGear() const { return model_ && model_->reverseGear(); }

bool VehicleDriver::limiterHolding() const { return model_ && model_->limiterHolding(); }

bool VehicleDriver::easingOffWall() const { return model_ && model_->easingOffWall(); }

void VehicleDriver::beep(bool reversing) {
  // The first beep as soon as the reversing starts, then one per interval.
  if (reversing && !reversing_) untilBeep_ = 0.0f;
  reversing_ = reversing;
  if (!reversing) return;
  if (untilBeep_ <= 1e-4f) {
    untilBeep_ += reverseBeepSeconds;
    if (AudioSource* beeper = reverseBeeper.get()) beeper->play();
  }
  untilBeep_ -= engine().time().fixedDeltaTime;
}

void VehicleDriver::showSpeed() {
  // The display sits on the driving panel, not on the vehicle, and may be on
  // an inactive panel: look through every object.
  if (!dashboard_)
    for (GameObject* object : engine().objects(true))
      if (auto* display = object->getComponent<DashboardDisplay>()) {
        dashboard_ = refOf(*display);
        break;
      }
  if (dashboard_ && dashboard_->enabled()) dashboard_->show({speedKmh(), reverseGear(), limiterHolding()});
}

}  // namespace fc

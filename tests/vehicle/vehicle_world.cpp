/*
 * Sets up the driving scene in the constructor, then gives tests helpers to advance and control
 * it. The physics backend goes in before the first object is created, and pointers to the truck's
 * components are kept for the helpers. Both settle() and stepUntil() advance time through steps().
 */
#include "vehicle_world.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/bullet_physics.h"
#include "platform/physics.h"

namespace fc::testing {

VehicleWorld::VehicleWorld(int vehicleIndex, Vec2 start, float headingDegrees) {
  engine().setPhysics(std::make_unique<BulletPhysics>());

  GameObject& road = ctx.object("road");
  // Half the 1 m thickness down puts the road's top at y = 0; it runs from z = -500 to 2500.
  road.transform().setPosition(Vec3{0.0f, -0.5f, 1000.0f});
  road.addComponent<BoxCollider>().size = Vec3{1000.0f, 1.0f, 3000.0f};

  const VehicleSpec setup = vehicleSpec(vehicleIndex);
  GameObject& truck = ctx.object("truck");
  // The wheels just touch the road at rest length.
  truck.transform().setPosition(Vec3{start.x, setup.suspension.restLength + setup.wheelRadius, start.y});
  truck.transform().setLocalEulerDegrees({0.0f, headingDegrees, 0.0f});
  body_ = &truck.addComponent<Rigidbody>();
  auto& box = truck.addComponent<BoxCollider>();
  const Vec3 mount = setup.wheelMounts[0];
  // Sized from one wheel mount's distances: x = 1 and z = 2 give a box 2.3 wide and 6 long.
  box.size = Vec3{2.0f * std::abs(mount.x) + 0.3f, 1.4f, 2.0f * std::abs(mount.z) + 2.0f};
  box.center = Vec3{0.0f, 0.9f, 0.0f};  // the body above the centre of mass
  controller_ = &truck.addComponent<VehicleController>();
  driver_ = &truck.addComponent<VehicleDriver>();
  driver_->useVehicle(vehicleIndex);
  vehicle_ = &truck;
}

void VehicleWorld::steps(int n) {
  for (int i = 0; i < n; ++i) engine().frame(1.0 / kStepsPerSecond);
}

void VehicleWorld::settle() {
  // A stopped engine holds the vehicle on its brakes.
  controller_->stopEngine();
  // Two seconds of simulated time.
  steps(100);
  controller_->startEngine();
}

GameObject& VehicleWorld::wall(Vec2 centre, Vec3 size, float yawDegrees) {
  GameObject& wall = ctx.object("wall");
  wall.transform().setPosition(Vec3{centre.x, size.y / 2.0f, centre.y});
  wall.transform().setLocalEulerDegrees({0.0f, yawDegrees, 0.0f});
  wall.addComponent<BoxCollider>().size = size;
  return wall;
}

// Sets the pedals once from the current speed, so call it before each step. Being 2 km/h slow
// gives 0.4 throttle, 5 or more gives full.
void VehicleWorld::holdSpeed(float kmh) {
  const float error = kmh - driver_->speedKmh();
  controller_->setThrottle(std::clamp(error * 0.2f, 0.0f, 1.0f));
  // Only while rolling forwards, so that holding a low speed never reverses.
  controller_->setBrake(driver_->forwardSpeed() > 1.0f ? std::clamp(-error * 0.2f, 0.0f, 1.0f) : 0.0f);
}

}  // namespace fc::testing

#pragma once
// The one description of how each of the four fire engines looks, built the
// same way into the garage's showroom and into the mission scene: bodywork
// and colours, the wheels at the driving setup's wheel mounts, the model of
// every part of every category at its mount, the two licence plates and the
// two beacon lamps. The chassis collider and the driving setup the mission
// needs are derived from the same description, so what the player sees, what
// the vehicle bumps into and where its wheels touch the road agree.
//
// Vehicle space: x to the right, y up, z forward; the origin is the centre of
// mass (the vehicle driver's origin), standing kGroundDepth above the ground.
#include <array>
#include <string>
#include <vector>

#include "garage/parts_catalogue.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/vehicle_spec.h"
#include "platform/widgets.h"

namespace fc {
class Engine;
}

namespace fc::vehicle_model {

// Height of the vehicle's origin above the ground when it stands on its wheels.
inline constexpr float kGroundDepth = 0.5f;

// The objects of one built vehicle that the scenes hand to their controllers.
struct BuiltVehicle {
  // The vehicle's block of each category's slot array (category 0..4), in slot
  // order: entry 0 is the bare base slot (no part fitted), entry k item k.
  std::array<std::vector<ObjectRef>, parts::kCategoryCount> slots;
  std::array<Ref<Text>, 2> plates;  // front, rear
  std::array<ObjectRef, 2> lamps;   // beacon lamps: left red, right blue
  std::array<ObjectRef, 4> wheels;  // in the driving setup's wheel-mount order
  // The pivot at the vehicle's origin that carries everything but the
  // wheels: the body leans on it (roll and pitch on its springs) while the
  // wheels stay where the road holds them.
  ObjectRef sprungBody;
};

// Builds vehicle v's model (v 0..3) as children of `vehicle`, whose origin is
// the vehicle's origin: the four wheels and the sprung body, which holds the
// bodywork, the part slots, the plates and the beacon lamps. Every part slot
// and both beacon lamps start hidden; the scene's controller shows the fitted
// parts. Each beacon lamp carries a PointLight of its own colour, so the
// flash also lights the ground while the lamp is on.
BuiltVehicle build(Engine& engine, GameObject& vehicle, int v);

// Name of the slot object of `slot` in category c's array ("Egzozlar 7"), the
// array named as the controllers' fields.
std::string slotName(int category, int slot);

// The solid box round cab, body and bumpers of vehicle v, in vehicle space:
// from kChassisClearance above the ground up to the roof, so only the wheels
// touch the road even with the springs fully compressed.
inline constexpr float kChassisClearance = 0.3f;
struct ChassisBox {
  Vec3 centre;
  Vec3 size;
};
ChassisBox chassisBox(int v);

// The driving setup of vehicle v with its wheel mounts raised or lowered so
// that, with the vehicle's weight on the springs, the wheels stand on the
// ground where the model's wheels do; everything else is the setup's own.
VehicleSpec drivingSetup(int v);

}  // namespace fc::vehicle_model

// The four fire engines, all on the city's spawn point (the controller shows
// only the selected one). Each is the vehicle model the garage shows, with a
// rigid body, a solid collider tagged "Player" round its bodywork, the vehicle
// controller, a driver that moves the model's wheels (with the beeper it
// sounds while reversing) and the lean of the model's body on its springs;
// its blocks of every
// part array (laid out as the garage's parts catalogue says, all hidden until
// fitted), its two plate labels and its beacon pair go to the controller. The
// chase anchor follows whichever is driven.
#include <string>
#include <vector>

#include "garage/parts_catalogue.h"
#include "platform/body_lean.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "platform/vehicle_driver.h"
#include "scenes/city_layout.h"
#include "scenes/mission_scene_build.h"
#include "scenes/scene_kit.h"
#include "scenes/vehicle_model.h"

namespace fc::mission_scene {

namespace {

std::vector<ObjectRef>& partArray(GameManager& gm, int category) {
  switch (category) {
    case 0: return gm.Egzozlar;
    case 1: return gm.Korumalar;
    case 2: return gm.Guneslikler;
    case 3: return gm.Aksesuar;
    default: return gm.Sirenler;
  }
}

// Puts the vehicle's block of each part array at its slots.
void addPartSlots(GameManager& gm, const vehicle_model::BuiltVehicle& built, int vehicle) {
  for (int category = 0; category < parts::kCategoryCount; ++category) {
    std::vector<ObjectRef>& array = partArray(gm, category);
    array.resize(static_cast<size_t>(*parts::arrayLength(category)));
    const int base = *parts::baseSlot(vehicle, category);
    const std::vector<ObjectRef>& block = built.slots[static_cast<size_t>(category)];
    for (size_t item = 0; item < block.size(); ++item) array[static_cast<size_t>(base) + item] = block[item];
  }
}

}  // namespace

void buildVehicles(Build& b) {
  const city::SpawnPoint& spawn = city::cityLayout().spawn;
  GameObject& vehicles = scene::marker(b.engine, nullptr, "Araclar");
  for (int v = 0; v < parts::kVehicleCount; ++v) {
    GameObject& vehicle = scene::marker(b.engine, &vehicles, "Araclar " + std::to_string(v), spawn.position);
    vehicle.transform().setLocalEulerDegrees({0.0f, spawn.headingDegrees, 0.0f});
    // Only the selected vehicle is switched on when the scene starts.
    vehicle.setActive(false);
    vehicle.setTag("Player");
    const vehicle_model::ChassisBox chassis = vehicle_model::chassisBox(v);
    auto& body = vehicle.addComponent<BoxCollider>();
    body.center = chassis.centre;
    body.size = chassis.size;
    const VehicleSpec setup = vehicle_model::drivingSetup(v);
    vehicle.addComponent<Rigidbody>().mass = setup.mass;
    vehicle.addComponent<VehicleController>();
    auto& driver = vehicle.addComponent<VehicleDriver>();
    driver.setup = setup;
    // The beeper sits on the vehicle itself: its children are the model alone.
    driver.reverseBeeper = refOf(scene::audio(vehicle, scene::clips::kBeep));

    const vehicle_model::BuiltVehicle built = vehicle_model::build(b.engine, vehicle, v);
    driver.wheelModels.assign(built.wheels.begin(), built.wheels.end());
    vehicle.addComponent<BodyLean>().body = built.sprungBody;
    addPartSlots(b.gm, built, v);
    for (const Ref<Text>& plate : built.plates) b.gm.Plaka.push_back(plate);
    for (const ObjectRef& lamp : built.lamps) b.gm.isiklar.push_back(lamp);
    b.gm.Araclar.push_back(vehicle.ref());
  }

  GameObject& anchor = scene::marker(b.engine, nullptr, "AracKonum", spawn.position);
  anchor.transform().setLocalEulerDegrees({0.0f, spawn.headingDegrees, 0.0f});
  scene::marker(b.engine, &anchor, "Chase Camera", {0.0f, 6.0f, -14.0f});
  b.gm.AracKonum = anchor.ref();
}

}  // namespace fc::mission_scene

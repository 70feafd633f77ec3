// The four fire engines, all on the city's spawn point (the controller shows
// only the selected one). Each is a body of boxes and cylinders with a rigid
// body, a solid collider tagged "Player" round the body, the vehicle
// controller and driver (with the beeper it sounds while reversing), its
// block of every part array (laid out as the garage's parts
// catalogue says, all hidden until fitted), two plate labels and its beacon
// pair on the roof. The chase anchor follows whichever is driven.
#include <array>
#include <string>

#include "garage/parts_catalogue.h"
#include "platform/physics.h"
#include "platform/vehicle.h"
#include "platform/vehicle_driver.h"
#include "platform/vehicle_spec.h"
#include "scenes/city_layout.h"
#include "scenes/mission_scene_build.h"
#include "scenes/scene_kit.h"

namespace fc::mission_scene {

namespace {

// The vehicle's origin is its centre of mass and stands 0.5 m above the
// ground (the spawn height), where the model's wheels (radius 0.5, centred on
// the origin's height) touch it. The chassis collider covers cab, body and
// bumpers (8 m by 2.5 m) from 0.3 m above the ground to the roof, so only
// the wheels touch the road, even with the springs fully compressed.
constexpr float kModelGroundDepth = 0.5f;
constexpr Vec3 kBodyColliderCentre{0.0f, 1.2f, 0.0f};
constexpr Vec3 kBodyColliderSize{2.5f, 2.8f, 8.0f};

// The vehicle's setup with its wheel mounts raised or lowered so that, with the
// vehicle's weight on the springs, the wheels stand on the ground where the
// model's wheels do; mass, engine, steering and wheelbase are the setup's own.
VehicleSpec fittedSpec(int vehicle) {
  VehicleSpec setup = vehicleSpec(vehicle);
  constexpr float kGravity = 9.81f;
  const float sag = kGravity / (4.0f * setup.suspension.stiffness);
  const float mountHeight = setup.wheelRadius + setup.suspension.restLength - sag - kModelGroundDepth;
  for (Vec3& mount : setup.wheelMounts) mount.y = mountHeight;
  return setup;
}

constexpr std::array<Color, 4> kPaint = {{
    {0.80f, 0.08f, 0.06f, 1.0f},
    {0.95f, 0.78f, 0.10f, 1.0f},
    {0.70f, 0.90f, 0.15f, 1.0f},
    {0.55f, 0.05f, 0.10f, 1.0f},
}};
constexpr std::array<Color, 6> kPartColours = {{
    {0.85f, 0.85f, 0.88f, 1.0f},
    {0.15f, 0.15f, 0.17f, 1.0f},
    {0.90f, 0.65f, 0.10f, 1.0f},
    {0.20f, 0.40f, 0.85f, 1.0f},
    {0.85f, 0.20f, 0.20f, 1.0f},
    {0.30f, 0.75f, 0.35f, 1.0f},
}};
constexpr Color kGlass{0.15f, 0.25f, 0.40f, 1.0f};
constexpr Color kTyre{0.08f, 0.08f, 0.08f, 1.0f};
constexpr Color kMetal{0.75f, 0.76f, 0.78f, 1.0f};

std::vector<ObjectRef>& partArray(GameManager& gm, int category) {
  switch (category) {
    case 0: return gm.Egzozlar;
    case 1: return gm.Korumalar;
    case 2: return gm.Guneslikler;
    case 3: return gm.Aksesuar;
    default: return gm.Sirenler;
  }
}

const char* partArrayName(int category) {
  static const std::array<const char*, 5> names = {"Egzozlar", "Korumalar", "Guneslikler", "Aksesuar", "Sirenler"};
  return names[static_cast<size_t>(category)];
}

// What item `item` (1..N) of a category looks like: its place on the vehicle
// follows the category, its size and colour the item.
scene::MeshSpec partLook(int category, int item) {
  const float grow = 1.0f + 0.12f * static_cast<float>(item);
  const Color colour = kPartColours[static_cast<size_t>(item) % kPartColours.size()];
  switch (category) {
    case 0:  // exhaust stack beside the cab
      return {MeshShape::Cylinder, {1.35f, 1.6f, 1.25f}, {0.18f * grow, 1.2f * grow, 0.18f * grow}, colour};
    case 1:  // bumper guard across the front
      return {MeshShape::Box, {0.0f, 0.35f, 4.2f}, {2.6f, 0.25f * grow, 0.2f}, colour};
    case 2:  // sun visor over the windscreen
      return {MeshShape::Box, {0.0f, 2.5f, 4.05f}, {2.5f, 0.08f, 0.3f * grow}, colour};
    case 3:  // roof accessory behind the ladder rack
      return {MeshShape::Sphere, {0.0f, 2.5f, -3.2f}, Vec3{0.35f * grow}, colour};
    default:  // roof beacon bar over the cab
      return {MeshShape::Box, {0.0f, 2.55f, 3.3f}, {1.4f + 0.1f * static_cast<float>(item), 0.22f, 0.35f}, colour};
  }
}

void addBody(Engine& e, GameObject& v, Color paint) {
  scene::mesh(e, &v, "Body", {MeshShape::Box, {0.0f, 1.1f, -1.3f}, {2.5f, 1.8f, 5.2f}, paint});
  scene::mesh(e, &v, "Cab", {MeshShape::Box, {0.0f, 1.3f, 2.7f}, {2.5f, 2.2f, 2.6f}, paint});
  scene::mesh(e, &v, "Windscreen", {MeshShape::Box, {0.0f, 1.85f, 4.01f}, {2.3f, 0.9f, 0.05f}, kGlass});
  scene::mesh(e, &v, "Stripe", {MeshShape::Box, {0.0f, 0.8f, 0.0f}, {2.52f, 0.15f, 7.8f}, colors::kWhite});
  scene::mesh(e, &v, "Ladder", {MeshShape::Box, {0.0f, 2.15f, -1.0f}, {0.8f, 0.2f, 6.0f}, kMetal});
  scene::mesh(e, &v, "Turret", {MeshShape::Cylinder, {0.0f, 2.35f, 1.9f}, {0.6f, 0.3f, 0.6f}, kMetal});
  const std::array<float, 3> axles = {2.8f, -1.0f, -2.6f};
  int n = 0;
  for (float z : axles)
    for (float x : {-1.2f, 1.2f})
      scene::mesh(e, &v, "Wheel " + std::to_string(++n),
                  {MeshShape::Cylinder, {x, 0.0f, z}, {1.0f, 0.4f, 1.0f}, kTyre, {0.0f, 0.0f, 90.0f}});
}

// The vehicle's block of each part array: slot 0 stands for "no part", the
// others are the category's items; every slot starts hidden.
void addPartSlots(Engine& e, GameManager& gm, GameObject& v, int vehicle) {
  GameObject& parts = scene::marker(e, &v, "Parts");
  for (int category = 0; category < parts::kCategoryCount; ++category) {
    std::vector<ObjectRef>& array = partArray(gm, category);
    array.resize(static_cast<size_t>(*parts::arrayLength(category)));
    const int base = *parts::baseSlot(vehicle, category);
    for (int item = 0; item < *parts::blockSize(category); ++item) {
      const std::string name = std::string(partArrayName(category)) + " " + std::to_string(base + item);
      GameObject& slot = item == 0 ? scene::marker(e, &parts, name) : scene::mesh(e, &parts, name, partLook(category, item));
      slot.setActive(false);
      array[static_cast<size_t>(base + item)] = slot.ref();
    }
  }
}

void addPlates(Engine& e, GameManager& gm, GameObject& v, int vehicle) {
  for (int end = 0; end < 2; ++end) {
    const float z = end == 0 ? 4.16f : -3.95f;
    GameObject& plate = scene::mesh(e, &v, "Plaka " + std::to_string(2 * vehicle + end),
                                    {MeshShape::Box, {0.0f, 0.1f, z}, {0.9f, 0.22f, 0.03f}, colors::kWhite,
                                     {0.0f, end == 0 ? 0.0f : 180.0f, 0.0f}});
    auto& label = plate.addComponent<Text>();
    label.color = colors::kBlack;
    label.fontSize = 14.0f;
    gm.Plaka.push_back(refOf(label));
  }
}

void addBeacons(Engine& e, GameManager& gm, GameObject& v, int vehicle) {
  const std::array<Color, 2> lamp = {colors::kRed, colors::kBlue};
  for (int side = 0; side < 2; ++side) {
    GameObject& light = scene::mesh(e, &v, "isiklar " + std::to_string(2 * vehicle + side),
                                    {MeshShape::Sphere, {side == 0 ? -0.8f : 0.8f, 2.6f, 3.7f}, Vec3{0.35f},
                                     lamp[static_cast<size_t>(side)]});
    light.setActive(false);
    gm.isiklar.push_back(light.ref());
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
    auto& body = vehicle.addComponent<BoxCollider>();
    body.center = kBodyColliderCentre;
    body.size = kBodyColliderSize;
    const VehicleSpec setup = fittedSpec(v);
    vehicle.addComponent<Rigidbody>().mass = setup.mass;
    vehicle.addComponent<VehicleController>();
    auto& driver = vehicle.addComponent<VehicleDriver>();
    driver.useVehicle(v);
    driver.setup = setup;
    driver.reverseBeeper = refOf(scene::audio(scene::marker(b.engine, &vehicle, "Reverse Beeper"), scene::clips::kBeep));
    addBody(b.engine, vehicle, kPaint[static_cast<size_t>(v)]);
    addPartSlots(b.engine, b.gm, vehicle, v);
    addPlates(b.engine, b.gm, vehicle, v);
    addBeacons(b.engine, b.gm, vehicle, v);
    b.gm.Araclar.push_back(vehicle.ref());
  }

  GameObject& anchor = scene::marker(b.engine, nullptr, "AracKonum", spawn.position);
  anchor.transform().setLocalEulerDegrees({0.0f, spawn.headingDegrees, 0.0f});
  scene::marker(b.engine, &anchor, "Chase Camera", {0.0f, 6.0f, -14.0f});
  b.gm.AracKonum = anchor.ref();
}

}  // namespace fc::mission_scene

// The fire engines' looks: one table of what sets the four vehicles apart,
// the bodywork built from it, the part models per category and item at their
// mounts, the plates and the beacon lamps. Wheel places and sizes are read
// from the driving setup, never restated here.
#include "scenes/vehicle_model.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/effects.h"
#include "platform/engine.h"
#include "scenes/scene_kit.h"

namespace fc::vehicle_model {
namespace {

using scene::rgb;

// The slot arrays of categories 0..4, named as the controllers' fields.
constexpr std::array<std::string_view, parts::kCategoryCount> kSlotArrayNames = {"Egzozlar", "Korumalar", "Guneslikler",
                                                                                 "Aksesuar", "Sirenler"};
// The group under each vehicle that holds its block of a category's slots.
constexpr std::array<std::string_view, parts::kCategoryCount> kSlotGroupNames = {
    "Exhausts", "Bumper Guards", "Sun Visors", "Roof Accessories", "Beacons"};

std::string indexed(std::string_view base, int index) { return std::string(base) + " " + std::to_string(index); }

// What makes one vehicle look different from the others. The wheelbase, the
// track and the wheel size are the driving setup's.
struct VehicleLook {
  // Bumper to bumper. The inner edges of a parking bay's sensors lie 5.8 m
  // apart on a 9 m marking: 8 m or more covers both with a metre to spare
  // either way, and every vehicle fits inside the marking.
  float length;
  float width;       // of cab and body
  float bodyHeight;  // the equipment body behind the cab
  Color body;
  Color cab;
  Color stripe;
  bool ladder;  // an aerial ladder over the body and cab
  bool turret;  // a roof monitor on the cab
};

const std::array<VehicleLook, parts::kVehicleCount>& vehicleLooks() {
  static const std::array<VehicleLook, parts::kVehicleCount> looks = {{
      // 0: the pumper everyone starts with.
      {8.0f, 2.3f, 1.6f, rgb(0.80f, 0.08f, 0.06f), rgb(0.80f, 0.08f, 0.06f), rgb(0.95f, 0.95f, 0.95f), false, false},
      // 1: the ladder truck, long and low with a white cab.
      {8.6f, 2.45f, 1.4f, rgb(0.66f, 0.05f, 0.05f), rgb(0.93f, 0.93f, 0.93f), rgb(0.95f, 0.78f, 0.1f), true, false},
      // 2: the heavy rescue truck in high-visibility yellow.
      {8.2f, 2.5f, 2.0f, rgb(0.95f, 0.78f, 0.08f), rgb(0.95f, 0.78f, 0.08f), rgb(0.85f, 0.1f, 0.08f), false, false},
      // 3: the airport crash tender, the biggest and tallest.
      {8.8f, 2.6f, 2.2f, rgb(0.72f, 0.88f, 0.14f), rgb(0.72f, 0.88f, 0.14f), rgb(0.85f, 0.1f, 0.08f), false, true},
  }};
  return looks;
}

constexpr float kCabLength = 2.4f;
constexpr float kCabHeight = 1.7f;
constexpr float kChassisRise = 0.15f;  // chassis top above the wheel centres
constexpr float kTyreWidth = 0.36f;
constexpr float kFrontBumperReach = 0.08f;  // the front bumper's face ahead of the cab

constexpr Color kDark = rgb(0.12f, 0.12f, 0.13f);
constexpr Color kGlass = rgb(0.15f, 0.22f, 0.32f);
constexpr Color kSteel = rgb(0.85f, 0.86f, 0.88f);
constexpr Color kRed = rgb(1.0f, 0.08f, 0.05f);
constexpr Color kBlue = rgb(0.1f, 0.3f, 1.0f);

// The heights and lengths every builder measures from, in vehicle space.
struct Frame {
  VehicleLook look;
  VehicleSpec setup;
  float ground;      // y of the ground under the wheels
  float axle;        // y of the wheel centres
  float chassisTop;  // where cab and body stand
  float cabTop;
  float bodyTop;
  float roofTop;  // the higher of cab and body
  float front;    // z of the cab's front face
  float cabZ;     // middle of the cab
  float bodyLength;
  float bodyZ;  // middle of the body
};

Frame frameOf(int v) {
  Frame f;
  f.look = vehicleLooks()[static_cast<size_t>(std::clamp(v, 0, parts::kVehicleCount - 1))];
  f.setup = vehicleSpec(v);
  f.ground = -kGroundDepth;
  f.axle = f.ground + f.setup.wheelRadius;
  f.chassisTop = f.axle + kChassisRise;
  f.cabTop = f.chassisTop + kCabHeight;
  f.bodyTop = f.chassisTop + f.look.bodyHeight;
  f.roofTop = std::max(f.cabTop, f.bodyTop);
  f.front = f.look.length / 2 - kFrontBumperReach;
  f.cabZ = f.front - kCabLength / 2;
  f.bodyLength = f.front + f.look.length / 2 - kCabLength - 0.1f;
  f.bodyZ = -f.look.length / 2 + f.bodyLength / 2;
  return f;
}

// Where each category's parts sit on a vehicle.
struct Mounts {
  Vec3 exhaust;  // foot of the stack, behind the cab on the right
  Vec3 bumper;   // in front of the front bumper
  Vec3 visor;    // over the windscreen
  Vec3 roof;     // middle of the body's roof
  Vec3 beacon;   // middle of the cab's roof
};

Mounts mountsOf(const Frame& f) {
  const float w = f.look.width;
  return Mounts{{w / 2 - 0.12f, f.chassisTop, f.front - kCabLength - 0.05f},
                {0.0f, f.axle + 0.05f, f.front + kFrontBumperReach + 0.04f},
                {0.0f, f.cabTop + 0.04f, f.front - 0.05f},
                {0.0f, f.bodyTop, f.bodyZ},
                {0.0f, f.cabTop, f.cabZ}};
}

Vec3 mountOf(const Mounts& m, int category) {
  switch (category) {
    case 0: return m.exhaust;
    case 1: return m.bumper;
    case 2: return m.visor;
    case 3: return m.roof;
    default: return m.beacon;
  }
}

// ---- bodywork ----------------------------------------------------------------------

void buildWheels(Engine& e, GameObject& vehicle, const Frame& f, BuiltVehicle& out) {
  const float r = f.setup.wheelRadius;
  for (size_t i = 0; i < f.setup.wheelMounts.size(); ++i) {
    const Vec3 mount = f.setup.wheelMounts[i];
    // A pivot at the wheel's centre that the vehicle driver moves with the
    // wheel; the cylinders lie on their side under it.
    GameObject& wheel =
        scene::marker(e, &vehicle, indexed("Wheel", static_cast<int>(i) + 1), {mount.x, f.axle, mount.z});
    scene::mesh(e, &wheel, "Tyre", {MeshShape::Cylinder, {}, {2 * r, kTyreWidth, 2 * r}, kDark, {0, 0, 90}});
    scene::mesh(
        e, &wheel, "Rim",
        {MeshShape::Cylinder, {}, {1.1f * r, kTyreWidth + 0.02f, 1.1f * r}, rgb(0.7f, 0.71f, 0.74f), {0, 0, 90}});
    out.wheels[i] = wheel.ref();
  }
}

void buildLadder(Engine& e, GameObject& vehicle, const Frame& f) {
  const float height = f.roofTop + 0.55f;
  const float length = f.look.length * 0.85f;
  const float ladderZ = f.bodyZ + 0.4f;
  GameObject& ladder = scene::marker(e, &vehicle, "Ladder", {0, height, ladderZ});
  // The ladder's foot turns on a flat turntable at the back of the body, on
  // a short post; its head rests on a frame behind the cab's beacons.
  const float footZ = -length / 2 + 0.8f;
  const float lift = height - f.bodyTop;
  scene::mesh(e, &ladder, "Turntable", {MeshShape::Cylinder, {0, 0.1f - lift, footZ}, {1.3f, 0.2f, 1.3f}, kDark});
  scene::mesh(e, &ladder, "Ladder Post",
              {MeshShape::Box, {0, 0.1f - lift / 2, footZ}, {0.35f, lift - 0.2f, 0.35f}, rgb(0.3f, 0.31f, 0.34f)});
  const float restZ = f.front - kCabLength + 0.35f - ladderZ;
  const float restLift = height - f.cabTop;
  for (float side : {-0.4f, 0.4f})
    scene::mesh(e, &ladder, "Ladder Rest",
                {MeshShape::Box, {side, -restLift / 2, restZ}, {0.08f, restLift, 0.08f}, kSteel});
  for (float side : {-0.45f, 0.45f})
    scene::mesh(e, &ladder, "Rail", {MeshShape::Box, {side, 0.1f, 0.3f}, {0.08f, 0.12f, length}, kSteel});
  for (int rung = 0; rung < 12; ++rung)
    scene::mesh(e, &ladder, "Rung",
                {MeshShape::Box,
                 {0, 0.1f, -length / 2 + 0.4f + static_cast<float>(rung) * (length - 0.2f) / 12},
                 {0.9f, 0.05f, 0.05f},
                 kSteel});
}

void buildRoofMonitor(Engine& e, GameObject& vehicle, const Frame& f) {
  GameObject& turret = scene::marker(e, &vehicle, "Roof Monitor", {0, f.cabTop, f.front - 0.5f});
  scene::mesh(e, &turret, "Base", {MeshShape::Cylinder, {0, 0.1f, 0}, {0.5f, 0.2f, 0.5f}, kDark});
  scene::mesh(e, &turret, "Nozzle",
              {MeshShape::Cone, {0, 0.35f, 0.3f}, {0.22f, 0.8f, 0.22f}, rgb(0.8f, 0.8f, 0.8f), {-70, 0, 0}});
}

void buildBodywork(Engine& e, GameObject& vehicle, const Frame& f, BuiltVehicle& out) {
  const VehicleLook& look = f.look;
  const float rear = -look.length / 2;

  scene::mesh(e, &vehicle, "Chassis",
              {MeshShape::Box, {0, f.axle, 0}, {look.width - 0.2f, 0.3f, look.length - 0.1f}, kDark});
  scene::mesh(
      e, &vehicle, "Cab",
      {MeshShape::Box, {0, f.chassisTop + kCabHeight / 2, f.cabZ}, {look.width, kCabHeight, kCabLength}, look.cab});
  scene::mesh(e, &vehicle, "Windscreen",
              {MeshShape::Box,
               {0, f.chassisTop + kCabHeight - 0.45f, f.front + 0.01f},
               {look.width - 0.25f, 0.65f, 0.04f},
               kGlass});
  for (float side : {-1.0f, 1.0f})
    scene::mesh(e, &vehicle, side < 0 ? "Left Window" : "Right Window",
                {MeshShape::Box,
                 {side * (look.width / 2 + 0.01f), f.chassisTop + kCabHeight - 0.45f, f.cabZ + 0.4f},
                 {0.04f, 0.55f, 1.1f},
                 kGlass});
  scene::mesh(e, &vehicle, "Body",
              {MeshShape::Box,
               {0, f.chassisTop + look.bodyHeight / 2, f.bodyZ},
               {look.width, look.bodyHeight, f.bodyLength},
               look.body});
  scene::mesh(e, &vehicle, "Stripe",
              {MeshShape::Box,
               {0, f.chassisTop + 0.35f, (f.front + rear) / 2},
               {look.width + 0.03f, 0.16f, f.front - rear - 0.1f},
               look.stripe});
  // Roller doors on both sides of the body.
  for (float side : {-1.0f, 1.0f})
    for (int d = 0; d < 3; ++d)
      scene::mesh(e, &vehicle, "Locker Door",
                  {MeshShape::Box,
                   {side * (look.width / 2 + 0.015f), f.chassisTop + look.bodyHeight * 0.6f,
                    f.bodyZ + (static_cast<float>(d) - 1.0f) * f.bodyLength / 3},
                   {0.02f, look.bodyHeight * 0.55f, f.bodyLength / 3 - 0.15f},
                   rgb(0.75f, 0.76f, 0.78f)});
  scene::mesh(e, &vehicle, "Front Bumper",
              {MeshShape::Box,
               {0, f.axle + 0.05f, f.front + kFrontBumperReach / 2},
               {look.width, 0.25f, kFrontBumperReach},
               kDark});
  for (float side : {-1.0f, 1.0f}) {
    scene::mesh(e, &vehicle, "Headlight",
                {MeshShape::Box,
                 {side * (look.width / 2 - 0.3f), f.axle + 0.4f, f.front + 0.02f},
                 {0.35f, 0.18f, 0.04f},
                 rgb(1.0f, 0.97f, 0.8f)});
    scene::mesh(e, &vehicle, "Tail Light",
                {MeshShape::Box,
                 {side * (look.width / 2 - 0.25f), f.axle + 0.45f, rear - 0.02f},
                 {0.25f, 0.2f, 0.04f},
                 rgb(0.9f, 0.05f, 0.05f)});
  }
  buildWheels(e, vehicle, f, out);
  if (look.ladder) buildLadder(e, vehicle, f);
  if (look.turret) buildRoofMonitor(e, vehicle, f);
}

// ---- the parts ----------------------------------------------------------------------
// Each item is a pivot at its category's mount with its shapes as children;
// the base slot is the bare pivot.

// Colours that tell the items of a category apart.
Color paletteColour(int item) {
  static constexpr std::array<Color, 8> kPalette = {{
      rgb(0.08f, 0.08f, 0.09f),  // black
      rgb(0.82f, 0.83f, 0.86f),  // chrome
      rgb(0.85f, 0.10f, 0.08f),  // red
      rgb(0.95f, 0.80f, 0.10f),  // yellow
      rgb(0.15f, 0.35f, 0.85f),  // blue
      rgb(0.95f, 0.95f, 0.95f),  // white
      rgb(0.95f, 0.50f, 0.10f),  // orange
      rgb(0.15f, 0.60f, 0.25f),  // green
  }};
  return kPalette[static_cast<size_t>(item) % kPalette.size()];
}

void buildExhaust(Engine& e, GameObject& slot, const Frame& f, int item) {
  // How far each stack rises over the roof, so that every one shows above
  // the body from the chase camera behind the vehicle.
  static constexpr std::array<float, 6> kAboveRoof = {0, 0.35f, 0.55f, 0.8f, 0.6f, 1.0f};
  static constexpr std::array<float, 6> kDiameter = {0, 0.12f, 0.14f, 0.16f, 0.2f, 0.13f};
  static constexpr std::array<Color, 6> kColour = {colors::kBlack,          rgb(0.82f, 0.83f, 0.86f),
                                                   rgb(0.1f, 0.1f, 0.1f),   rgb(0.92f, 0.72f, 0.2f),
                                                   rgb(0.72f, 0.45f, 0.2f), rgb(0.2f, 0.4f, 0.9f)};
  const auto k = static_cast<size_t>(item);
  const float length = f.roofTop - f.chassisTop + kAboveRoof[k];
  // Items 4 and 5 are twin stacks, the second one on the left.
  std::vector<float> xs = {0.0f};
  if (item >= 4) xs.push_back(-(f.look.width - 0.24f));
  for (float x : xs) {
    scene::mesh(e, &slot, "Pipe",
                {MeshShape::Cylinder, {x, length / 2, 0}, {kDiameter[k], length, kDiameter[k]}, kColour[k]});
    if (item % 2 == 1)
      scene::mesh(e, &slot, "Tip",
                  {MeshShape::Cylinder,
                   {x, length + 0.05f, 0},
                   {kDiameter[k] * 1.5f, 0.15f, kDiameter[k] * 1.5f},
                   rgb(0.2f, 0.2f, 0.22f)});
  }
}

void buildBumperGuard(Engine& e, GameObject& slot, const Frame& f, int item) {
  static constexpr std::array<float, 8> kHeight = {0, 0.18f, 0.26f, 0.34f, 0.22f, 0.3f, 0.4f, 0.5f};
  static constexpr std::array<float, 8> kWidthFactor = {0, 0.8f, 0.9f, 1.0f, 1.04f, 0.95f, 1.0f, 1.08f};
  const auto k = static_cast<size_t>(item);
  const float w = f.look.width * kWidthFactor[k];
  const Color c = paletteColour(item);
  scene::mesh(e, &slot, "Bar", {MeshShape::Box, {0, 0, 0.05f}, {w, kHeight[k], 0.1f}, c});
  if (item >= 3)
    for (float side : {-1.0f, 1.0f})
      scene::mesh(e, &slot, "Upright",
                  {MeshShape::Box, {side * w * 0.35f, 0.25f, 0.05f}, {0.08f, kHeight[k] + 0.5f, 0.08f}, c});
  if (item >= 5)
    scene::mesh(e, &slot, "Top Bar", {MeshShape::Box, {0, kHeight[k] / 2 + 0.5f, 0.05f}, {w * 0.8f, 0.08f, 0.08f}, c});
}

void buildSunVisor(Engine& e, GameObject& slot, const Frame& f, int item) {
  const float depth = 0.25f + 0.05f * static_cast<float>(item);
  const float thickness = item % 2 == 0 ? 0.09f : 0.05f;
  const float widthFactor = 0.88f + 0.025f * static_cast<float>(item);
  const float tilt = -8.0f + 3.0f * static_cast<float>(item);
  scene::mesh(e, &slot, "Visor",
              {MeshShape::Box,
               {0, 0, depth / 2 - 0.1f},
               {f.look.width * widthFactor, thickness, depth},
               paletteColour(item + 3),
               {tilt, 0, 0}});
}

void buildRoofAccessory(Engine& e, GameObject& slot, int item) {
  const Color grey = rgb(0.55f, 0.56f, 0.58f);
  switch (item) {
    case 1:  // roof rack
      for (float side : {-0.8f, 0.8f})
        scene::mesh(e, &slot, "Rail", {MeshShape::Box, {side, 0.15f, 0}, {0.06f, 0.1f, 2.4f}, grey});
      for (float z : {-1.0f, 0.0f, 1.0f})
        scene::mesh(e, &slot, "Crossbar", {MeshShape::Box, {0, 0.2f, z}, {1.7f, 0.06f, 0.06f}, grey});
      break;
    case 2:  // spot light bar
      scene::mesh(e, &slot, "Bar", {MeshShape::Box, {0, 0.35f, 0}, {1.8f, 0.12f, 0.15f}, colors::kBlack});
      for (int i = 0; i < 4; ++i)
        scene::mesh(e, &slot, "Spot Light",
                    {MeshShape::Sphere,
                     {-0.75f + 0.5f * static_cast<float>(i), 0.5f, 0.05f},
                     Vec3{0.22f},
                     rgb(1.0f, 0.97f, 0.75f)});
      break;
    case 3:  // roof box
      scene::mesh(e, &slot, "Box", {MeshShape::Box, {0, 0.25f, 0}, {1.6f, 0.5f, 2.2f}, rgb(0.95f, 0.95f, 0.95f)});
      scene::mesh(e, &slot, "Box Stripe",
                  {MeshShape::Box, {0, 0.3f, 0}, {1.62f, 0.1f, 2.22f}, rgb(0.85f, 0.1f, 0.08f)});
      break;
    default:  // antennas
      for (float side : {-0.9f, 0.9f}) {
        scene::mesh(e, &slot, "Antenna", {MeshShape::Cylinder, {side, 0.7f, 0}, {0.04f, 1.4f, 0.04f}, colors::kBlack});
        scene::mesh(e, &slot, "Antenna Tip", {MeshShape::Sphere, {side, 1.42f, 0}, Vec3{0.1f}, rgb(0.9f, 0.1f, 0.1f)});
      }
      break;
  }
}

void buildBeacon(Engine& e, GameObject& slot, int item) {
  switch (item) {
    case 1: scene::mesh(e, &slot, "Light Bar", {MeshShape::Box, {0, 0.09f, 0}, {1.4f, 0.18f, 0.3f}, kRed}); break;
    case 2: scene::mesh(e, &slot, "Light Bar", {MeshShape::Box, {0, 0.09f, 0}, {1.4f, 0.18f, 0.3f}, kBlue}); break;
    case 3:
      scene::mesh(e, &slot, "Red Half", {MeshShape::Box, {-0.4f, 0.1f, 0}, {0.8f, 0.2f, 0.32f}, kRed});
      scene::mesh(e, &slot, "Blue Half", {MeshShape::Box, {0.4f, 0.1f, 0}, {0.8f, 0.2f, 0.32f}, kBlue});
      break;
    case 4:
      scene::mesh(e, &slot, "Base", {MeshShape::Cylinder, {0, 0.05f, 0}, {0.4f, 0.1f, 0.4f}, colors::kBlack});
      scene::mesh(e, &slot, "Dome", {MeshShape::Sphere, {0, 0.22f, 0}, Vec3{0.4f}, rgb(1.0f, 0.6f, 0.05f)});
      break;
    case 5:
      for (float side : {-0.6f, 0.6f})
        scene::mesh(e, &slot, "Rotator", {MeshShape::Cylinder, {side, 0.15f, 0}, {0.35f, 0.3f, 0.35f}, kRed});
      break;
    default:
      scene::mesh(e, &slot, "Centre", {MeshShape::Box, {0, 0.08f, 0}, {0.5f, 0.16f, 0.25f}, rgb(0.95f, 0.95f, 0.95f)});
      for (float side : {-0.5f, 0.5f})
        scene::mesh(e, &slot, "Cone", {MeshShape::Cone, {side, 0.2f, 0}, {0.3f, 0.4f, 0.3f}, kBlue});
      break;
  }
}

void buildPart(Engine& e, GameObject& slot, const Frame& f, int category, int item) {
  switch (category) {
    case 0: buildExhaust(e, slot, f, item); break;
    case 1: buildBumperGuard(e, slot, f, item); break;
    case 2: buildSunVisor(e, slot, f, item); break;
    case 3: buildRoofAccessory(e, slot, item); break;
    default: buildBeacon(e, slot, item); break;
  }
}

void buildPartSlots(Engine& e, GameObject& vehicle, int v, const Frame& f, BuiltVehicle& out) {
  const Mounts m = mountsOf(f);
  for (int c = 0; c < parts::kCategoryCount; ++c) {
    GameObject& group = scene::marker(e, &vehicle, std::string(kSlotGroupNames[static_cast<size_t>(c)]));
    std::vector<ObjectRef>& block = out.slots[static_cast<size_t>(c)];
    for (int item = 0; item <= *parts::itemCount(c); ++item) {
      const int slotIndex = item == 0 ? *parts::baseSlot(v, c) : *parts::slot(v, c, item);
      GameObject& slot = scene::marker(e, &group, slotName(c, slotIndex), mountOf(m, c));
      if (item > 0) buildPart(e, slot, f, c, item);
      slot.setActive(false);  // the scene's controller shows the fitted parts
      block.push_back(slot.ref());
    }
  }
}

// ---- plates and lamps ----------------------------------------------------------------

void buildPlates(Engine& e, GameObject& vehicle, int v, const Frame& f, BuiltVehicle& out) {
  for (int end = 0; end < 2; ++end) {
    const bool front = end == 0;
    // The front plate sits between the headlights, clear of every bumper
    // guard's bars; the rear one under the tail lights.
    const Vec3 at =
        front ? Vec3{0, f.axle + 0.42f, f.front + 0.02f} : Vec3{0, f.axle + 0.3f, -f.look.length / 2 - 0.03f};
    GameObject& plate = scene::mesh(
        e, &vehicle, indexed("Plaka", 2 * v + end),
        {MeshShape::Box, at, {0.6f, 0.15f, 0.02f}, rgb(0.97f, 0.97f, 0.92f), {0, front ? 0.0f : 180.0f, 0}});
    auto& label = plate.addComponent<Text>();
    label.fontSize = 12.0f;
    label.color = colors::kBlack;
    out.plates[static_cast<size_t>(end)] = refOf(label);
  }
}

// The two lamps the siren blinks, on the front corners of the cab roof:
// clear of the ladder, the roof monitor and every fitted beacon, and seen from
// the chase camera behind the vehicle.
void buildLamps(Engine& e, GameObject& vehicle, int v, const Frame& f, BuiltVehicle& out) {
  const float x = f.look.width / 2 - 0.25f;
  for (int side = 0; side < 2; ++side) {
    GameObject& lamp = scene::mesh(e, &vehicle, indexed("isiklar", 2 * v + side),
                                   {MeshShape::Sphere,
                                    {side == 0 ? -x : x, f.cabTop + 0.14f, f.front - 0.35f},
                                    Vec3{0.32f},
                                    side == 0 ? kRed : kBlue});
    lamp.setActive(false);
    out.lamps[static_cast<size_t>(side)] = lamp.ref();
  }
}

}  // namespace

std::string slotName(int category, int slot) {
  return indexed(kSlotArrayNames[static_cast<size_t>(std::clamp(category, 0, parts::kCategoryCount - 1))], slot);
}

BuiltVehicle build(Engine& engine, GameObject& vehicle, int v) {
  const Frame f = frameOf(v);
  BuiltVehicle out;
  buildBodywork(engine, vehicle, f, out);
  buildPartSlots(engine, vehicle, v, f, out);
  buildPlates(engine, vehicle, v, f, out);
  buildLamps(engine, vehicle, v, f, out);
  return out;
}

ChassisBox chassisBox(int v) {
  const Frame f = frameOf(v);
  const float bottom = f.ground + kChassisClearance;
  const float rear = -f.look.length / 2;
  const float front = f.look.length / 2;  // the front bumper's face
  return ChassisBox{{0.0f, (bottom + f.roofTop) / 2, (front + rear) / 2},
                    {f.look.width, f.roofTop - bottom, front - rear}};
}

VehicleSpec drivingSetup(int v) {
  VehicleSpec setup = vehicleSpec(v);
  constexpr float kGravity = 9.81f;
  const float sag = kGravity / (4.0f * setup.suspension.stiffness);
  // Loaded, a wheel's centre hangs rest length less the sag below its mount;
  // it should hang at the model's wheel centres, one radius above the ground.
  const float mountHeight = -kGroundDepth + setup.wheelRadius + setup.suspension.restLength - sag;
  for (Vec3& mount : setup.wheelMounts) mount.y = mountHeight;
  return setup;
}

}  // namespace fc::vehicle_model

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
#include "platform/surface_layers.h"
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

// What a vehicle carries on top that no other of the four does, so that each
// is told apart at a glance from the chase camera.
enum class Equipment {
  HoseReel,      // a hose drum across the back of the body roof
  AerialLadder,  // a ladder over the body and cab on a turntable
  RoofRails,     // railings round the body roof of the rescue truck
  RoofMonitor,   // a water cannon at the front of the body roof
};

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
  Equipment equipment;
  int lockers;  // roller-door lockers on each side of the body
};

const std::array<VehicleLook, parts::kVehicleCount>& vehicleLooks() {
  static const std::array<VehicleLook, parts::kVehicleCount> looks = {{
      // 0: the pumper everyone starts with.
      {8.0f, 2.3f, 1.6f, rgb(0.80f, 0.08f, 0.06f), rgb(0.80f, 0.08f, 0.06f), rgb(0.95f, 0.95f, 0.95f),
       Equipment::HoseReel, 3},
      // 1: the ladder truck, long and low with a white cab.
      {8.6f, 2.45f, 1.4f, rgb(0.66f, 0.05f, 0.05f), rgb(0.93f, 0.93f, 0.93f), rgb(0.95f, 0.78f, 0.1f),
       Equipment::AerialLadder, 3},
      // 2: the heavy rescue truck in high-visibility yellow.
      {8.2f, 2.5f, 2.0f, rgb(0.95f, 0.78f, 0.08f), rgb(0.95f, 0.78f, 0.08f), rgb(0.85f, 0.1f, 0.08f),
       Equipment::RoofRails, 4},
      // 3: the airport crash tender, the biggest and tallest.
      {8.8f, 2.6f, 2.2f, rgb(0.72f, 0.88f, 0.14f), rgb(0.72f, 0.88f, 0.14f), rgb(0.85f, 0.1f, 0.08f),
       Equipment::RoofMonitor, 3},
  }};
  return looks;
}

constexpr float kCabLength = 2.4f;
constexpr float kCabHeight = 1.7f;
constexpr float kChassisRise = 0.15f;  // chassis top above the wheel centres
constexpr float kTyreWidth = 0.36f;
constexpr float kFrontBumperReach = 0.08f;  // the front bumper's face ahead of the cab
constexpr float kLightBarBack = 0.35f;      // the light bar's middle behind the cab's front

constexpr Color kDark = rgb(0.12f, 0.12f, 0.13f);
constexpr Color kTyre = rgb(0.09f, 0.09f, 0.1f);
constexpr Color kGlass = rgb(0.15f, 0.22f, 0.32f);
constexpr Color kSteel = rgb(0.85f, 0.86f, 0.88f);
constexpr Color kShutter = rgb(0.75f, 0.76f, 0.78f);
constexpr Color kBumper = rgb(0.55f, 0.56f, 0.6f);
constexpr Color kRed = rgb(1.0f, 0.08f, 0.05f);
constexpr Color kBlue = rgb(0.1f, 0.3f, 1.0f);
constexpr Color kDimRed = rgb(0.45f, 0.06f, 0.05f);
constexpr Color kDimBlue = rgb(0.06f, 0.12f, 0.42f);
constexpr Color kHeadlight = rgb(1.0f, 0.97f, 0.8f);
constexpr Color kTailLight = rgb(0.9f, 0.05f, 0.05f);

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
  float rear;     // z of the body's back face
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
  f.rear = -f.look.length / 2;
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

GameObject& box(Engine& e, GameObject& parent, std::string name, Vec3 centre, Vec3 size, Color colour,
                Surface surface, Vec3 eulerDegrees = Vec3{0.0f}) {
  return scene::mesh(e, &parent, std::move(name),
                     {MeshShape::Box, centre, size, colour, eulerDegrees, false, surface});
}

// A detail that lies on or within a larger volume (a decal, a spoke, a lamp,
// a mirror): that volume's shadow covers it, so it casts none of its own and
// the renderer draws no shadow for it.
GameObject& detail(GameObject& object) {
  object.getComponent<MeshRenderer>()->castShadows = false;
  return object;
}

// A flat piece painted on a face (a window, a locker door, a lamp): its outer
// face stands `level` decal steps off the face, its inner face a little
// inside the bodywork, so that neither lies in the plane of the face nor in
// that of a piece on another level.
struct Span {
  float from;
  float to;
  float middle() const { return (from + to) / 2; }
  float size() const { return to - from; }
};
constexpr float kDecalInset = 0.004f;

Span decalDepth(float face, float outward, int level) {
  const float inner = face - outward * kDecalInset * static_cast<float>(level);
  const float outer = face + outward * layers::kFaceDecal * static_cast<float>(level);
  return {std::min(inner, outer), std::max(inner, outer)};
}

// On a side face at x = side * half-width: spans along y and z.
GameObject& sideDecal(Engine& e, GameObject& parent, std::string name, float side, float faceX, Span y, Span z,
                      int level, Color colour, Surface surface) {
  const Span x = decalDepth(side * faceX, side, level);
  return detail(box(e, parent, std::move(name), {x.middle(), y.middle(), z.middle()}, {x.size(), y.size(), z.size()},
                    colour, surface));
}

// On an end face at z = faceZ, facing `outward` (+1 forwards, -1 backwards):
// spans along x and y.
GameObject& endDecal(Engine& e, GameObject& parent, std::string name, float faceZ, float outward, Span x, Span y,
                     int level, Color colour, Surface surface) {
  const Span z = decalDepth(faceZ, outward, level);
  return detail(box(e, parent, std::move(name), {x.middle(), y.middle(), z.middle()}, {x.size(), y.size(), z.size()},
                    colour, surface));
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
    scene::mesh(e, &wheel, "Tyre",
                {MeshShape::Cylinder, {}, {2 * r, kTyreWidth, 2 * r}, kTyre, {0, 0, 90}, false, Surface::Rubber});
    // A star of three steel spokes over the tyre's face: the rim, and the
    // turning of the wheel, seen from afar for the cost of three boxes.
    for (int spoke = 0; spoke < 3; ++spoke)
      detail(box(e, wheel, "Spoke", {}, {kTyreWidth + 0.03f + 0.02f * static_cast<float>(spoke), 1.3f * r, 0.16f},
                 kSteel, Surface::Metal, {60.0f * static_cast<float>(spoke), 0, 0}));
    out.wheels[i] = wheel.ref();
  }
}

void buildCab(Engine& e, GameObject& b, const Frame& f) {
  const VehicleLook& look = f.look;
  const float half = look.width / 2;
  box(e, b, "Cab", {0, f.chassisTop + kCabHeight / 2, f.cabZ}, {look.width, kCabHeight, kCabLength}, look.cab,
      Surface::Paint);
  endDecal(e, b, "Windscreen", f.front, 1, {-(half - 0.12f), half - 0.12f}, {f.cabTop - 0.8f, f.cabTop - 0.15f}, 1,
           kGlass, Surface::Glass);
  endDecal(e, b, "Grille", f.front, 1, {-0.55f, 0.55f}, {f.chassisTop + 0.45f, f.cabTop - 0.95f}, 1, kSteel,
           Surface::Metal);
  for (float side : {-1.0f, 1.0f}) {
    const Span windows{f.cabTop - 0.75f, f.cabTop - 0.15f};
    sideDecal(e, b, side < 0 ? "Left Window" : "Right Window", side, half, windows, {f.front - 0.95f, f.front - 0.15f},
              1, kGlass, Surface::Glass);
    sideDecal(e, b, side < 0 ? "Left Crew Window" : "Right Crew Window", side, half, windows,
              {f.front - 2.2f, f.front - 1.1f}, 1, kGlass, Surface::Glass);
    // A mirror on an arm at each front corner, its glass facing back.
    const float mirrorZ = f.front - 0.15f;
    detail(box(e, b, "Mirror Arm", {side * (half + 0.085f), f.cabTop - 0.55f, f.front - 0.12f}, {0.27f, 0.05f, 0.05f},
               kSteel, Surface::Metal));
    detail(box(e, b, "Mirror", {side * (half + 0.26f), f.cabTop - 0.6f, mirrorZ}, {0.1f, 0.38f, 0.08f}, kDark,
               Surface::Plain));
    endDecal(e, b, "Mirror Glass", mirrorZ - 0.04f, -1, {side * (half + 0.26f) - 0.035f, side * (half + 0.26f) + 0.035f},
             {f.cabTop - 0.76f, f.cabTop - 0.44f}, 1, kGlass, Surface::Glass);
    // Headlights stand out of the stripe that runs across the cab's front.
    endDecal(e, b, "Headlight", f.front, 1, {side * (half - 0.3f) - 0.175f, side * (half - 0.3f) + 0.175f},
             {f.chassisTop + 0.17f, f.chassisTop + 0.39f}, 2, kHeadlight, Surface::Glow);
  }
}

void buildBody(Engine& e, GameObject& b, const Frame& f) {
  const VehicleLook& look = f.look;
  const float half = look.width / 2;
  box(e, b, "Body", {0, f.chassisTop + look.bodyHeight / 2, f.bodyZ}, {look.width, look.bodyHeight, f.bodyLength},
      look.body, Surface::Paint);
  // Roller-door lockers along both sides, a dark rail under them.
  const Span doors{f.chassisTop + 0.45f, f.bodyTop - 0.15f};
  constexpr float kGap = 0.15f;
  const int n = look.lockers;
  const float doorLength = (f.bodyLength - kGap * static_cast<float>(n + 1)) / static_cast<float>(n);
  for (float side : {-1.0f, 1.0f})
    for (int d = 0; d < n; ++d) {
      const float z0 = f.rear + kGap + static_cast<float>(d) * (doorLength + kGap);
      const Span door{z0, z0 + doorLength};
      sideDecal(e, b, "Locker Door", side, half, doors, door, 1, kShutter, Surface::Metal);
    }
  for (float side : {-1.0f, 1.0f})
    sideDecal(e, b, "Locker Rail", side, half, {doors.from - 0.02f, doors.from + 0.05f},
              {f.rear + kGap / 2, f.rear + f.bodyLength - kGap / 2}, 2, kDark, Surface::Metal);
  // The back: a roller door over the rear step, the tail lights beside it.
  endDecal(e, b, "Rear Door", f.rear, -1, {-(half - 0.3f), half - 0.3f}, doors, 1, kShutter, Surface::Metal);
  // Each tail light sits in a black housing, so that it shows on a red body.
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (half - 0.14f);
    endDecal(e, b, "Tail Light Housing", f.rear, -1, {x - 0.12f, x + 0.12f}, {f.chassisTop + 0.42f, f.chassisTop + 0.8f},
             1, kDark, Surface::Plain);
    endDecal(e, b, "Tail Light", f.rear, -1, {x - 0.08f, x + 0.08f}, {f.chassisTop + 0.47f, f.chassisTop + 0.75f}, 2,
             kTailLight, Surface::Glow);
  }
}

void buildRunningGear(Engine& e, GameObject& b, const Frame& f) {
  const VehicleLook& look = f.look;
  // The frame rails reach a little up into cab and body, so that no face of
  // theirs lies in the plane of the bodywork's floor.
  box(e, b, "Chassis", {0, f.axle + 0.025f, 0}, {look.width - 0.2f, 0.35f, look.length - 0.1f}, kDark,
      Surface::Plain);
  // One stripe round cab and body, standing a decal step off every face.
  detail(box(e, b, "Stripe", {0, f.chassisTop + 0.28f, (f.front + f.rear) / 2},
      {look.width + 2 * layers::kFaceDecal, 0.16f, f.front - f.rear + 2 * layers::kFaceDecal},
             look.stripe, Surface::Paint));
  box(e, b, "Front Bumper", {0, f.axle + 0.02f, f.front - 0.01f}, {look.width, 0.24f, 0.18f}, kBumper,
      Surface::Metal);
  box(e, b, "Rear Bumper", {0, f.axle + 0.01f, f.rear + 0.02f}, {look.width - 0.1f, 0.22f, 0.16f}, kBumper,
      Surface::Metal);
}

// The light bar across the front of the cab roof: a dark base with a dim red
// lens on the left and a dim blue one on the right. The beacon lamps the
// siren blinks close round the lenses and light up in their place.
constexpr float kLensTop = 0.25f;  // above the cab roof

void buildLightBar(Engine& e, GameObject& b, const Frame& f) {
  const float z = f.front - kLightBarBack;
  const float outer = f.look.width / 2 - 0.25f;
  box(e, b, "Light Bar", {0, f.cabTop + 0.035f, z}, {2 * outer + 0.2f, 0.13f, 0.3f}, kDark, Surface::Metal);
  detail(box(e, b, "Light Bar Middle", {0, f.cabTop + 0.15f, z}, {0.28f, 0.14f, 0.24f}, rgb(0.9f, 0.9f, 0.9f),
             Surface::Plain));
  for (float side : {-1.0f, 1.0f})
    detail(box(e, b, side < 0 ? "Red Lens" : "Blue Lens", {side * (outer + 0.12f) / 2, f.cabTop + (0.09f + kLensTop) / 2, z},
        {outer - 0.12f, kLensTop - 0.09f, 0.26f}, side < 0 ? kDimRed : kDimBlue, Surface::Plain));
}

void buildLadder(Engine& e, GameObject& b, const Frame& f) {
  const float height = f.roofTop + 0.55f;
  const float length = f.look.length * 0.85f;
  const float ladderZ = f.bodyZ + 0.4f;
  GameObject& ladder = scene::marker(e, &b, "Ladder", {0, height, ladderZ});
  // The ladder's foot turns on a flat turntable at the back of the body, on
  // a short post; its head rests on a frame behind the cab's beacons.
  const float footZ = -length / 2 + 0.8f;
  const float lift = height - f.bodyTop;
  scene::mesh(e, &ladder, "Turntable",
              {MeshShape::Cylinder, {0, 0.08f - lift, footZ}, {1.3f, 0.2f, 1.3f}, kDark, {}, false, Surface::Metal});
  box(e, ladder, "Ladder Post", {0, 0.1f - lift / 2, footZ}, {0.35f, lift - 0.2f, 0.35f}, rgb(0.3f, 0.31f, 0.34f),
      Surface::Metal);
  const float restZ = f.front - kCabLength + 0.35f - ladderZ;
  const float restLift = height - f.cabTop;
  for (float side : {-0.4f, 0.4f})
    box(e, ladder, "Ladder Rest", {side, -restLift / 2 + 0.02f, restZ}, {0.08f, restLift + 0.08f, 0.08f}, kSteel,
        Surface::Metal);
  for (float side : {-0.45f, 0.45f})
    box(e, ladder, "Rail", {side, 0.1f, 0.3f}, {0.08f, 0.12f, length}, kSteel, Surface::Metal);
  constexpr int kRungs = 8;
  for (int rung = 0; rung < kRungs; ++rung)
    detail(box(e, ladder, "Rung",
        {0, 0.1f, -length / 2 + 0.5f + static_cast<float>(rung) * (length - 0.4f) / kRungs}, {0.86f, 0.05f, 0.05f},
               kSteel, Surface::Metal));
}

void buildHoseReel(Engine& e, GameObject& b, const Frame& f) {
  GameObject& reel = scene::marker(e, &b, "Hose Reel", {0, f.bodyTop + 0.4f, f.rear + 0.6f});
  scene::mesh(e, &reel, "Hose",
              {MeshShape::Cylinder, {}, {0.6f, 1.2f, 0.6f}, rgb(0.93f, 0.82f, 0.3f), {0, 0, 90}, false,
               Surface::Rubber});
  for (float side : {-1.0f, 1.0f}) {
    detail(scene::mesh(e, &reel, "Reel Flange",
                       {MeshShape::Cylinder, {side * 0.615f, 0, 0}, {0.8f, 0.04f, 0.8f}, kSteel, {0, 0, 90}, false,
                        Surface::Metal}));
    box(e, reel, "Reel Stand", {side * 0.7f, -0.2f, 0}, {0.06f, 0.46f, 0.1f}, kSteel, Surface::Metal);
  }
}

void buildRoofRails(Engine& e, GameObject& b, const Frame& f) {
  const float length = f.bodyLength - 0.6f;
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (f.look.width / 2 - 0.1f);
    box(e, b, "Roof Rail", {x, f.bodyTop + 0.3f, f.bodyZ}, {0.06f, 0.06f, length}, kSteel, Surface::Metal);
    for (int post = 0; post < 3; ++post)
      box(e, b, "Rail Post", {x, f.bodyTop + 0.135f, f.bodyZ + (static_cast<float>(post) - 1.0f) * length * 0.45f},
          {0.05f, 0.33f, 0.05f}, kSteel, Surface::Metal);
  }
}

void buildRoofMonitor(Engine& e, GameObject& b, const Frame& f) {
  GameObject& turret = scene::marker(e, &b, "Roof Monitor", {0, f.bodyTop, f.front - kCabLength - 0.6f});
  scene::mesh(e, &turret, "Base",
              {MeshShape::Cylinder, {0, 0.08f, 0}, {0.5f, 0.2f, 0.5f}, kDark, {}, false, Surface::Metal});
  scene::mesh(e, &turret, "Nozzle",
              {MeshShape::Cone, {0, 0.35f, 0.3f}, {0.22f, 0.8f, 0.22f}, kSteel, {-70, 0, 0}, false,
               Surface::Metal});
}

void buildBodywork(Engine& e, GameObject& b, const Frame& f) {
  buildRunningGear(e, b, f);
  buildCab(e, b, f);
  buildBody(e, b, f);
  buildLightBar(e, b, f);
  switch (f.look.equipment) {
    case Equipment::HoseReel: buildHoseReel(e, b, f); break;
    case Equipment::AerialLadder: buildLadder(e, b, f); break;
    case Equipment::RoofRails: buildRoofRails(e, b, f); break;
    case Equipment::RoofMonitor: buildRoofMonitor(e, b, f); break;
  }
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
  // The pipe's foot sinks into the chassis, clear of the cab's floor.
  constexpr float kSunk = 0.05f;
  // Items 4 and 5 are twin stacks, the second one on the left.
  std::vector<float> xs = {0.0f};
  if (item >= 4) xs.push_back(-(f.look.width - 0.24f));
  for (float x : xs) {
    scene::mesh(e, &slot, "Pipe",
                {MeshShape::Cylinder,
                 {x, (length - kSunk) / 2, 0},
                 {kDiameter[k], length + kSunk, kDiameter[k]},
                 kColour[k],
                 {},
                 false,
                 Surface::Metal});
    // The single stacks 1 and 3 wear a wider tip.
    if (item == 1 || item == 3)
      scene::mesh(e, &slot, "Tip",
                  {MeshShape::Cylinder,
                   {x, length + 0.05f, 0},
                   {kDiameter[k] * 1.5f, 0.15f, kDiameter[k] * 1.5f},
                   rgb(0.2f, 0.2f, 0.22f),
                   {},
                   false,
                   Surface::Metal});
  }
}

void buildBumperGuard(Engine& e, GameObject& slot, const Frame& f, int item) {
  static constexpr std::array<float, 8> kHeight = {0, 0.18f, 0.26f, 0.34f, 0.22f, 0.3f, 0.4f, 0.5f};
  static constexpr std::array<float, 8> kWidthFactor = {0, 0.8f, 0.9f, 1.0f, 1.04f, 0.95f, 1.0f, 1.08f};
  const auto k = static_cast<size_t>(item);
  const float w = f.look.width * kWidthFactor[k];
  const Color c = paletteColour(item);
  // The uprights are thinner than the bars they cross, so no two faces meet
  // in one plane.
  box(e, slot, "Bar", {0, 0, 0.05f}, {w, kHeight[k], 0.1f}, c, Surface::Metal);
  if (item >= 3)
    for (float side : {-1.0f, 1.0f})
      box(e, slot, "Upright", {side * w * 0.35f, 0.27f, 0.05f}, {0.08f, kHeight[k] + 0.5f, 0.08f}, c, Surface::Metal);
  if (item >= 5)
    box(e, slot, "Top Bar", {0, kHeight[k] / 2 + 0.5f, 0.05f}, {w * 0.8f, 0.07f, 0.1f}, c, Surface::Metal);
}

void buildSunVisor(Engine& e, GameObject& slot, const Frame& f, int item) {
  const float depth = 0.25f + 0.05f * static_cast<float>(item);
  const float thickness = item % 2 == 0 ? 0.09f : 0.05f;
  const float widthFactor = 0.88f + 0.025f * static_cast<float>(item);
  const float tilt = -8.0f + 3.0f * static_cast<float>(item);
  box(e, slot, "Visor", {0, 0, depth / 2 - 0.1f}, {f.look.width * widthFactor, thickness, depth},
      paletteColour(item + 3), Surface::Paint, {tilt, 0, 0});
}

// Every accessory stands a little down into the roof it sits on.
void buildRoofAccessory(Engine& e, GameObject& slot, int item) {
  const Color grey = rgb(0.55f, 0.56f, 0.58f);
  switch (item) {
    case 1:  // roof rack
      for (float side : {-0.8f, 0.8f}) {
        box(e, slot, "Rail", {side, 0.15f, 0}, {0.06f, 0.1f, 2.4f}, grey, Surface::Metal);
        box(e, slot, "Rack Foot", {side, 0.06f, 0}, {0.05f, 0.16f, 0.05f}, grey, Surface::Metal);
      }
      for (float z : {-1.0f, 0.0f, 1.0f})
        box(e, slot, "Crossbar", {0, 0.2f, z}, {1.7f, 0.06f, 0.06f}, grey, Surface::Metal);
      break;
    case 2:  // spot light bar
      for (float side : {-0.8f, 0.8f})
        box(e, slot, "Bar Leg", {side, 0.16f, 0}, {0.06f, 0.36f, 0.06f}, grey, Surface::Metal);
      box(e, slot, "Bar", {0, 0.35f, 0}, {1.8f, 0.12f, 0.15f}, colors::kBlack, Surface::Metal);
      for (int i = 0; i < 4; ++i)
        box(e, slot, "Spot Light", {-0.75f + 0.5f * static_cast<float>(i), 0.5f, 0.05f}, {0.28f, 0.22f, 0.2f},
            rgb(1.0f, 0.97f, 0.75f), Surface::Glow);
      break;
    case 3:  // roof box
      box(e, slot, "Box", {0, 0.23f, 0}, {1.6f, 0.5f, 2.2f}, rgb(0.95f, 0.95f, 0.95f), Surface::Paint);
      box(e, slot, "Box Stripe", {0, 0.3f, 0}, {1.6f + 2 * layers::kFaceDecal, 0.1f, 2.2f + 2 * layers::kFaceDecal},
          rgb(0.85f, 0.1f, 0.08f), Surface::Paint);
      break;
    default:  // antennas
      for (float side : {-0.9f, 0.9f}) {
        box(e, slot, "Antenna", {side, 0.68f, 0}, {0.04f, 1.4f, 0.04f}, colors::kBlack, Surface::Metal);
        box(e, slot, "Antenna Tip", {side, 1.4f, 0}, Vec3{0.1f}, rgb(0.9f, 0.1f, 0.1f), Surface::Glow);
      }
      break;
  }
}

// The beacons stand a little down into the cab roof they sit on.
void buildBeacon(Engine& e, GameObject& slot, int item) {
  switch (item) {
    case 1: box(e, slot, "Light Bar", {0, 0.07f, 0}, {1.4f, 0.18f, 0.3f}, kRed, Surface::Glow); break;
    case 2: box(e, slot, "Light Bar", {0, 0.07f, 0}, {1.4f, 0.18f, 0.3f}, kBlue, Surface::Glow); break;
    case 3:
      box(e, slot, "Red Half", {-0.4f, 0.08f, 0}, {0.78f, 0.2f, 0.32f}, kRed, Surface::Glow);
      box(e, slot, "Blue Half", {0.4f, 0.08f, 0}, {0.78f, 0.2f, 0.32f}, kBlue, Surface::Glow);
      break;
    case 4:
      box(e, slot, "Base", {0, 0.03f, 0}, {0.42f, 0.1f, 0.42f}, colors::kBlack, Surface::Metal);
      scene::mesh(e, &slot, "Dome",
                  {MeshShape::Cylinder, {0, 0.18f, 0}, {0.34f, 0.24f, 0.34f}, rgb(1.0f, 0.6f, 0.05f), {}, false,
                   Surface::Glow});
      break;
    case 5:
      for (float side : {-0.6f, 0.6f})
        box(e, slot, "Rotator", {side, 0.13f, 0}, {0.35f, 0.3f, 0.35f}, kRed, Surface::Glow);
      break;
    default:
      box(e, slot, "Centre", {0, 0.06f, 0}, {0.5f, 0.16f, 0.25f}, rgb(0.95f, 0.95f, 0.95f), Surface::Plain);
      for (float side : {-0.5f, 0.5f})
        scene::mesh(e, &slot, "Cone",
                    {MeshShape::Cone, {side, 0.18f, 0}, {0.3f, 0.4f, 0.3f}, kBlue, {}, false, Surface::Glow});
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

void buildPartSlots(Engine& e, GameObject& b, int v, const Frame& f, BuiltVehicle& out) {
  const Mounts m = mountsOf(f);
  for (int c = 0; c < parts::kCategoryCount; ++c) {
    GameObject& group = scene::marker(e, &b, std::string(kSlotGroupNames[static_cast<size_t>(c)]));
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

// Large enough, with lettering to match, that the rear plate reads from the
// chase camera behind the vehicle.
constexpr Vec2 kPlateSize{0.9f, 0.24f};
constexpr float kPlateFontSize = 24.0f;

void buildPlates(Engine& e, GameObject& b, int v, const Frame& f, BuiltVehicle& out) {
  for (int end = 0; end < 2; ++end) {
    const bool front = end == 0;
    // Both plates sit in the stripe's band, a decal step proud of it: the
    // front one between the headlights, clear of every bumper guard's bars;
    // the rear one under the rear door.
    const float outward = front ? 1.0f : -1.0f;
    const Span depth = decalDepth(front ? f.front : f.rear, outward, 2);
    const Vec3 at{0, f.chassisTop + 0.28f, depth.middle()};
    GameObject& plate = scene::mesh(e, &b, indexed("Plaka", 2 * v + end),
                                    {MeshShape::Box,
                                     at,
                                     {kPlateSize.x, kPlateSize.y, depth.size()},
                                     rgb(0.97f, 0.97f, 0.92f),
                                     {0, front ? 0.0f : 180.0f, 0},
                                     false,
                                     Surface::Plain});
    detail(plate);
    auto& label = plate.addComponent<Text>();
    label.fontSize = kPlateFontSize;
    label.color = colors::kBlack;
    out.plates[static_cast<size_t>(end)] = refOf(label);
  }
}

// The two lamps the siren blinks close round the light bar's lenses, a
// little larger on every side, so that a lit lamp covers its dim lens
// without sharing a face with it. Each lights the ground round the vehicle
// in its colour while it is on.
void buildLamps(Engine& e, GameObject& b, int v, const Frame& f, BuiltVehicle& out) {
  const float outer = f.look.width / 2 - 0.25f;
  const float z = f.front - kLightBarBack;
  for (int side = 0; side < 2; ++side) {
    const float sign = side == 0 ? -1.0f : 1.0f;
    GameObject& lamp = detail(box(e, b, indexed("isiklar", 2 * v + side),
                           {sign * (outer + 0.1f) / 2, f.cabTop + (0.085f + kLensTop + 0.01f) / 2, z},
                           {outer - 0.1f + 0.02f, kLensTop + 0.01f - 0.085f, 0.28f},
                                  side == 0 ? kRed : kBlue, Surface::Glow));
    auto& light = lamp.addComponent<PointLight>();
    light.color = side == 0 ? kRed : kBlue;
    light.range = 9.0f;
    light.intensity = 1.5f;
    // Where the body stands taller than the cab it hides the light bar from
    // the chase camera behind: a second lamp of the same colour on the back
    // corner of the body roof blinks with it (a child, so on and off with it).
    if (f.bodyTop > f.cabTop) {
      const Vec3 back{sign * (f.look.width / 2 - 0.25f), f.bodyTop + 0.08f, f.rear + 0.3f};
      detail(box(e, lamp, "Rear Beacon", back - lamp.transform().localPosition(), {0.35f, 0.2f, 0.3f},
                 side == 0 ? kRed : kBlue, Surface::Glow));
    }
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
  buildWheels(engine, vehicle, f, out);
  GameObject& sprung = scene::marker(engine, &vehicle, "Sprung Body");
  out.sprungBody = sprung.ref();
  buildBodywork(engine, sprung, f);
  buildPartSlots(engine, sprung, v, f, out);
  buildPlates(engine, sprung, v, f, out);
  buildLamps(engine, sprung, v, f, out);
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

// The city of the mission scene, instantiated from the city layout: ground,
// roads, buildings, parks and props as static shapes (buildings and pumps
// block the vehicle), the fuel stations with their filling volumes, and the
// few decorations that move: turbine rotors, a scrolling billboard and a sign
// that keeps facing the fire engine.
#include <cmath>
#include <string>

#include "input/kaydir.h"
#include "input/look_at.h"
#include "input/wind_rot.h"
#include "objects/benzin_manager.h"
#include "platform/physics.h"
#include "scenes/city_layout.h"
#include "scenes/mission_scene_build.h"
#include "scenes/scene_kit.h"

namespace fc::mission_scene {

namespace {

constexpr Color kRoadColour{0.22f, 0.22f, 0.24f, 1.0f};
constexpr Color kLawnColour{0.30f, 0.58f, 0.28f, 1.0f};
constexpr Color kLotColour{0.62f, 0.62f, 0.60f, 1.0f};
constexpr Color kTrunkColour{0.42f, 0.30f, 0.18f, 1.0f};
constexpr Color kCrownColour{0.20f, 0.45f, 0.20f, 1.0f};
constexpr Color kMetalColour{0.75f, 0.76f, 0.78f, 1.0f};

// A static box from the layout, drawn only.
GameObject& flat(Engine& e, GameObject* parent, std::string name, const city::Box& box, Color colour) {
  return scene::mesh(e, parent, std::move(name),
                     {MeshShape::Box, box.centre, box.size, colour, {0.0f, box.yawDegrees, 0.0f}, true});
}

// A static box from the layout that the vehicle cannot drive through.
GameObject& solid(Engine& e, GameObject* parent, std::string name, const city::Box& box, Color colour) {
  GameObject& o = flat(e, parent, std::move(name), box, colour);
  o.addComponent<BoxCollider>().size = box.size;
  return o;
}

void addGround(Engine& e, const city::CityLayout& city) {
  const city::Ground& g = city.ground;
  // A thick slab whose top is the ground plane, so nothing falls through it.
  GameObject& ground = scene::mesh(e, nullptr, "Ground",
                                   {MeshShape::Box, g.centre - Vec3{0.0f, 0.5f, 0.0f}, {g.size.x, 1.0f, g.size.y},
                                    g.colour, Vec3{0.0f}, true});
  ground.addComponent<BoxCollider>().size = Vec3{g.size.x, 1.0f, g.size.y};
}

void addRoads(Engine& e, const city::CityLayout& city) {
  GameObject& roads = scene::marker(e, nullptr, "Roads");
  for (const city::Road& road : city.roads) {
    const Vec2 d = road.to - road.from;
    const Vec2 mid = (road.from + road.to) * 0.5f;
    const float yaw = std::atan2(d.x, d.y) * 180.0f / 3.14159265f;
    scene::mesh(e, &roads, road.name,
                {MeshShape::Box, {mid.x, 0.01f, mid.y}, {road.width, 0.02f, glm::length(d) + road.width}, kRoadColour,
                 {0.0f, yaw, 0.0f}, true});
  }
}

void addBuildings(Engine& e, const city::CityLayout& city) {
  GameObject& buildings = scene::marker(e, nullptr, "Buildings");
  int n = 0;
  for (const city::Building& building : city.buildings)
    solid(e, &buildings, "Building " + std::to_string(++n), building.box, building.colour);
  for (const city::Park& park : city.parks) flat(e, &buildings, park.name, park.area, kLawnColour);
  for (const city::MissionSite& site : city.missions) flat(e, &buildings, site.name + " Forecourt", site.lot, kLotColour);
}

void addTree(Engine& e, GameObject& parent, const city::Prop& p) {
  GameObject& tree = scene::marker(e, &parent, "Tree", p.position);
  scene::mesh(e, &tree, "Trunk", {MeshShape::Cylinder, {0.0f, p.height * 0.3f, 0.0f}, {0.4f, p.height * 0.6f, 0.4f},
                                  kTrunkColour, Vec3{0.0f}, true});
  scene::mesh(e, &tree, "Crown", {MeshShape::Sphere, {0.0f, p.height * 0.75f, 0.0f}, Vec3{p.height * 0.5f},
                                  kCrownColour, Vec3{0.0f}, true});
}

void addLampPost(Engine& e, GameObject& parent, const city::Prop& p) {
  GameObject& lamp = scene::marker(e, &parent, "Lamp Post", p.position);
  scene::mesh(e, &lamp, "Pole", {MeshShape::Cylinder, {0.0f, p.height / 2, 0.0f}, {0.18f, p.height, 0.18f},
                                 kMetalColour, Vec3{0.0f}, true});
  scene::mesh(e, &lamp, "Lamp", {MeshShape::Sphere, {0.0f, p.height, 0.0f}, Vec3{0.5f},
                                 {1.0f, 0.95f, 0.7f, 1.0f}, Vec3{0.0f}, true});
}

// A turbine tower with a rotor that spins about the heading axis: the rotor is
// pitched so that its own up axis, about which wind_rot turns it, points along
// the heading.
void addWindTurbine(Engine& e, GameObject& parent, const city::Prop& p) {
  GameObject& turbine = scene::marker(e, &parent, "Wind Turbine", p.position);
  turbine.transform().setLocalEulerDegrees({0.0f, p.yawDegrees, 0.0f});
  scene::mesh(e, &turbine, "Tower", {MeshShape::Cylinder, {0.0f, p.height / 2, 0.0f}, {1.2f, p.height, 1.2f},
                                     colors::kWhite, Vec3{0.0f}, true});
  scene::mesh(e, &turbine, "Nacelle", {MeshShape::Box, {0.0f, p.height, 0.0f}, {1.6f, 1.6f, 3.5f}, colors::kWhite,
                                       Vec3{0.0f}, true});
  GameObject& rotor = scene::marker(e, &turbine, "Rotor", {0.0f, p.height, 2.0f});
  rotor.transform().setLocalEulerDegrees({90.0f, 0.0f, 0.0f});
  rotor.addComponent<wind_rot>();
  for (int blade = 0; blade < 3; ++blade) {
    GameObject& arm = scene::marker(e, &rotor, "Blade " + std::to_string(blade + 1));
    arm.transform().setLocalEulerDegrees({0.0f, 120.0f * static_cast<float>(blade), 0.0f});
    scene::mesh(e, &arm, "Blade", {MeshShape::Box, {0.0f, 0.0f, 6.0f}, {0.8f, 0.2f, 12.0f}, colors::kWhite});
  }
}

void addFountain(Engine& e, GameObject& parent, const city::Prop& p) {
  GameObject& fountain = scene::marker(e, &parent, "Fountain", p.position);
  scene::mesh(e, &fountain, "Basin", {MeshShape::Cylinder, {0.0f, 0.4f, 0.0f}, {8.0f, 0.8f, 8.0f}, kMetalColour,
                                      Vec3{0.0f}, true});
  GameObject& jet = scene::mesh(e, &fountain, "Jet", {MeshShape::Cylinder, {0.0f, p.height / 2, 0.0f},
                                                      {0.6f, p.height, 0.6f}, kMetalColour, Vec3{0.0f}, true});
  auto& spray = jet.addComponent<ParticleSystem>();
  spray.color = {0.6f, 0.8f, 1.0f, 0.8f};
  spray.startSpeed = 4.0f;
  spray.look = ParticleLook::Water;
}

void addProps(Engine& e, const city::CityLayout& city) {
  GameObject& props = scene::marker(e, nullptr, "Props");
  for (const city::Prop& p : city.props) {
    switch (p.kind) {
      case city::PropKind::Tree: addTree(e, props, p); break;
      case city::PropKind::LampPost: addLampPost(e, props, p); break;
      case city::PropKind::WindTurbine: addWindTurbine(e, props, p); break;
      case city::PropKind::Fountain: addFountain(e, props, p); break;
    }
  }
}

// A station: forecourt, pumps, canopy and the volume in which the tank fills.
void addFuelStations(Engine& e, const city::CityLayout& city) {
  for (const city::FuelStation& station : city.fuelStations) {
    GameObject& root = scene::marker(e, nullptr, station.name);
    flat(e, &root, "Forecourt", station.lot, kLotColour);
    int n = 0;
    for (const city::Box& pump : station.pumps) solid(e, &root, "Pump " + std::to_string(++n), pump, {0.85f, 0.1f, 0.1f, 1});
    flat(e, &root, "Canopy", station.canopy, {0.95f, 0.95f, 0.95f, 1.0f});
    GameObject& volume = scene::marker(e, &root, "Filling Area", station.trigger.centre);
    volume.transform().setLocalEulerDegrees({0.0f, station.trigger.yawDegrees, 0.0f});
    auto& trigger = volume.addComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = station.trigger.size;
    volume.addComponent<BenzinManager>();
  }
}

// A billboard in the central park whose poster scrolls sideways.
void addBillboard(Engine& e) {
  GameObject& board = scene::marker(e, nullptr, "Billboard", {-30.0f, 0.0f, 42.0f});
  scene::mesh(e, &board, "Post", {MeshShape::Cylinder, {0.0f, 3.0f, 0.0f}, {0.4f, 6.0f, 0.4f}, kMetalColour,
                                  Vec3{0.0f}, true});
  GameObject& poster = scene::mesh(e, &board, "Poster", {MeshShape::Box, {0.0f, 7.5f, 0.0f}, {8.0f, 3.0f, 0.3f},
                                                         colors::kWhite});
  poster.getComponent<MeshRenderer>()->material.texture = "stripes";
  poster.addComponent<kaydir>();
}

// A fire-safety sign near the fire station that keeps turning to the engine.
void addFacingSign(Engine& e, const GameManager& gm, const city::CityLayout& city) {
  const Vec3 at = city.spawn.position + Vec3{8.0f, -city.spawn.position.y, 0.0f};
  GameObject& sign = scene::marker(e, nullptr, "Safety Sign", at + Vec3{0.0f, 3.0f, 0.0f});
  scene::mesh(e, &sign, "Board", {MeshShape::Box, Vec3{0.0f}, {2.5f, 1.5f, 0.1f}, {0.9f, 0.2f, 0.1f, 1.0f}});
  auto& facing = sign.addComponent<lookAt>();
  if (GameObject* anchor = gm.AracKonum.get()) facing.player = refOf(anchor->transform());
}

}  // namespace

void buildCity(Build& b) {
  const city::CityLayout& city = city::cityLayout();
  addGround(b.engine, city);
  addRoads(b.engine, city);
  addBuildings(b.engine, city);
  addProps(b.engine, city);
  addFuelStations(b.engine, city);
  addBillboard(b.engine);
  addFacingSign(b.engine, b.gm, city);
}

}  // namespace fc::mission_scene

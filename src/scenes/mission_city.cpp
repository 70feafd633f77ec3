// The city of the mission scene, instantiated from the city layout: ground,
// streets, pavements, buildings with their styles' detail, parks and props as
// static shapes (buildings and pumps block the vehicle; nothing else does),
// the fire station and the fuel stations dressed so they are known at a
// glance, the fuel stations' filling volumes, and the few decorations that
// move: turbine rotors, a scrolling billboard and a sign that keeps facing
// the fire engine.
#include <algorithm>
#include <cmath>
#include <string>

#include "input/kaydir.h"
#include "input/look_at.h"
#include "input/wind_rot.h"
#include "objects/benzin_manager.h"
#include "platform/physics.h"
#include "platform/surface_layers.h"
#include "scenes/building_styles.h"
#include "scenes/city_layout.h"
#include "scenes/city_shape.h"
#include "scenes/mission_scene_build.h"
#include "scenes/scene_kit.h"
#include "scenes/station_dressing.h"
#include "scenes/street_surface.h"

namespace fc::mission_scene {

namespace {

constexpr Color kLawnColour{0.30f, 0.58f, 0.28f, 1.0f};
constexpr Color kLotColour{0.62f, 0.62f, 0.60f, 1.0f};
constexpr Color kPavementColour{0.72f, 0.71f, 0.68f, 1.0f};
constexpr Color kTrunkColour{0.42f, 0.30f, 0.18f, 1.0f};
// Round crowns, conifers and poplars each in their own green.
constexpr Color kCrownColours[] = {{0.24f, 0.50f, 0.20f, 1.0f}, {0.12f, 0.36f, 0.20f, 1.0f}, {0.36f, 0.56f, 0.22f, 1.0f}};
constexpr Color kMetalColour{0.75f, 0.76f, 0.78f, 1.0f};
constexpr Color kLampPole{0.32f, 0.34f, 0.36f, 1.0f};
constexpr Color kLampLight{1.0f, 0.95f, 0.75f, 1.0f};
constexpr Color kPumpColour{0.85f, 0.1f, 0.1f, 1.0f};

// A static box from the layout, drawn only.
GameObject& flat(Engine& e, GameObject* parent, std::string name, const city::Box& box, Color colour,
                 Surface surface = Surface::Plain) {
  return scene::mesh(e, parent, std::move(name),
                     {MeshShape::Box, box.centre, box.size, colour, {0.0f, box.yawDegrees, 0.0f}, true, surface});
}

// A static box from the layout that the vehicle cannot drive through.
GameObject& solid(Engine& e, GameObject* parent, std::string name, const city::Box& box, Color colour,
                  Surface surface = Surface::Plain) {
  GameObject& o = flat(e, parent, std::move(name), box, colour, surface);
  o.addComponent<BoxCollider>().size = box.size;
  return o;
}

// The dressing's shapes, drawn only.
void shapes(Engine& e, GameObject& parent, const city::CityShapes& list) {
  for (const city::CityShape& s : list)
    scene::mesh(e, &parent, std::string(s.name),
                {s.shape, s.box.centre, s.box.size, s.colour, {0.0f, s.box.yawDegrees, 0.0f}, true, s.surface});
}

void addGround(Engine& e, const city::CityLayout& city) {
  const city::Ground& g = city.ground;
  // A thick slab whose top is the ground plane, so nothing falls through it.
  GameObject& ground = scene::mesh(e, nullptr, "Ground",
                                   {MeshShape::Box, g.centre - Vec3{0.0f, 0.5f, 0.0f}, {g.size.x, 1.0f, g.size.y},
                                    g.colour, Vec3{0.0f}, true});
  ground.addComponent<BoxCollider>().size = Vec3{g.size.x, 1.0f, g.size.y};
}

// The asphalt, its paint and the raised pavements of the blocks.
void addStreets(Engine& e, const city::CityLayout& city) {
  GameObject& roads = scene::marker(e, nullptr, "Roads");
  city::CityShapes surface;
  city::addStreetSurface(city.roads, surface);
  shapes(e, roads, surface);
  GameObject& pavements = scene::marker(e, nullptr, "Pavements");
  for (const city::Box& pavement : city.pavements)
    flat(e, &pavements, "Pavement", pavement, kPavementColour, Surface::Pavement);
}

// Each building's block is its collider and its façade; its style adds the
// roof, cornice, ledges and roof boxes.
void addBuildings(Engine& e, const city::CityLayout& city) {
  GameObject& buildings = scene::marker(e, nullptr, "Buildings");
  int n = 0;
  city::CityShapes detail;
  for (const city::Building& building : city.buildings) {
    GameObject& o = solid(e, &buildings, "Building " + std::to_string(++n), building.box, building.colour,
                          Surface::Facade);
    detail.clear();
    city::addBuildingDetail(building, detail);
    // The detail in the building's own space, so that it sits where the block does.
    for (city::CityShape& s : detail) s.box.centre -= building.box.centre;
    shapes(e, o, detail);
  }
  for (const city::Park& park : city.parks) flat(e, &buildings, park.name, park.area, kLawnColour, Surface::Grass);
  for (const city::MissionSite& site : city.missions)
    flat(e, &buildings, site.name + " Forecourt", site.lot, kLotColour, Surface::Pavement);
}

// The fire station: its apron, doors, sign and the hose tower on its roof.
void addFireStation(Engine& e, const city::CityLayout& city) {
  GameObject& root = scene::marker(e, nullptr, "Fire Station");
  flat(e, &root, "Apron", city.garageApron, kLotColour, Surface::Pavement);
  city::CityShapes parts;
  city::addFireStationDressing(city, parts);
  const city::Building tower = city::hoseTower(city);
  parts.push_back({"Hose Tower", MeshShape::Box, tower.box, tower.colour, Surface::Facade});
  city::addBuildingDetail(tower, parts);
  shapes(e, root, parts);
}

// Three kinds of tree: a round crown, a conifer's cone and a slim poplar.
// Every crown starts kCrownBottom over the ground and keeps within
// kCrownRadius of its trunk and a little over `height`, so that the chase
// camera finds the same room among them whatever the kind: under the crowns,
// or between them.
constexpr float kCrownBottom = 3.0f;
constexpr float kCrownRadius = 1.5f;

void addTree(Engine& e, GameObject& parent, const city::Prop& p) {
  GameObject& tree = scene::marker(e, &parent, "Tree", p.position);
  const float crownTall = p.height - kCrownBottom;
  const Color crown = kCrownColours[static_cast<size_t>(p.tree)];
  const auto trunk = [&](float width, float tall) {
    scene::mesh(e, &tree, "Trunk", {MeshShape::Cylinder, {0.0f, tall / 2, 0.0f}, {width, tall, width}, kTrunkColour,
                                    Vec3{0.0f}, true});
  };
  switch (p.tree) {
    case city::TreeShape::Round:
      trunk(0.4f, kCrownBottom + crownTall * 0.3f);
      scene::mesh(e, &tree, "Crown", {MeshShape::Sphere, {0.0f, kCrownBottom + crownTall / 2, 0.0f},
                                      Vec3{std::min(crownTall, 2 * kCrownRadius)}, crown, Vec3{0.0f}, true,
                                      Surface::Grass});
      break;
    case city::TreeShape::Cone:
      trunk(0.35f, kCrownBottom + 0.3f);
      scene::mesh(e, &tree, "Crown", {MeshShape::Cone, {0.0f, kCrownBottom + crownTall / 2, 0.0f},
                                      {1.7f * kCrownRadius, crownTall, 1.7f * kCrownRadius}, crown, Vec3{0.0f}, true,
                                      Surface::Grass});
      break;
    case city::TreeShape::Tall: {
      const float tall = crownTall + 0.5f;
      trunk(0.3f, kCrownBottom + tall * 0.3f);
      scene::mesh(e, &tree, "Crown", {MeshShape::Sphere, {0.0f, kCrownBottom + tall / 2, 0.0f},
                                      {1.1f * kCrownRadius, tall, 1.1f * kCrownRadius}, crown, Vec3{0.0f}, true,
                                      Surface::Grass});
      break;
    }
  }
}

// A pole with an arm reaching over the road and a lit head under its end.
void addLampPost(Engine& e, GameObject& parent, const city::Prop& p) {
  GameObject& lamp = scene::marker(e, &parent, "Lamp Post", p.position);
  lamp.transform().setLocalEulerDegrees({0.0f, p.yawDegrees, 0.0f});
  scene::mesh(e, &lamp, "Pole", {MeshShape::Cylinder, {0.0f, p.height / 2, 0.0f}, {0.18f, p.height, 0.18f},
                                 kLampPole, Vec3{0.0f}, true, Surface::Metal});
  scene::mesh(e, &lamp, "Arm", {MeshShape::Box, {0.0f, p.height - 0.06f, 0.4f}, {0.1f, 0.1f, 0.9f}, kLampPole,
                                Vec3{0.0f}, true, Surface::Metal});
  scene::mesh(e, &lamp, "Lamp", {MeshShape::Box, {0.0f, p.height - 0.18f, 0.72f}, {0.3f, 0.14f, 0.56f}, kLampLight,
                                 Vec3{0.0f}, true, Surface::Glow});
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

// A station: forecourt, pumps, canopy, the dressing that makes it a fuel
// station at a glance, and the volume in which the tank fills.
void addFuelStations(Engine& e, const city::CityLayout& city) {
  city::CityShapes dressing;
  for (const city::FuelStation& station : city.fuelStations) {
    GameObject& root = scene::marker(e, nullptr, station.name);
    flat(e, &root, "Forecourt", station.lot, kLotColour, Surface::Pavement);
    int n = 0;
    for (const city::Box& pump : station.pumps) solid(e, &root, "Pump " + std::to_string(++n), pump, kPumpColour);
    flat(e, &root, "Canopy", station.canopy, {0.95f, 0.95f, 0.95f, 1.0f}, Surface::Roof);
    dressing.clear();
    city::addFuelStationDressing(station, dressing);
    shapes(e, root, dressing);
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
  addStreets(b.engine, city);
  addBuildings(b.engine, city);
  addFireStation(b.engine, city);
  addProps(b.engine, city);
  addFuelStations(b.engine, city);
  addBillboard(b.engine);
  addFacingSign(b.engine, b.gm, city);
}

}  // namespace fc::mission_scene

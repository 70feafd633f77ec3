#pragma once
// The mission scene's city as plain data: ground, roads, buildings, parks,
// props, the garage spawn point, the 26 mission sites, the fuel stations and
// the route points. The scene builder only instantiates what it finds here;
// nothing in it is an engine object.
//
// The city is a grid of two-lane roads 60 m apart, from -300 to +300 on both
// ground axes, with blocks of buildings between them and a large park in the
// middle. Heights are world y, the ground lies at y = 0.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/navigation.h"
#include "sdk/navigation/road_graph.h"

namespace fc::city {

// Road grid: centre lines every kBlockPitch metres from -kCityHalfSize to
// +kCityHalfSize on both axes.
inline constexpr float kCityHalfSize = 300.0f;
inline constexpr float kBlockPitch = 60.0f;
inline constexpr int kRoadsPerAxis = 11;
inline constexpr float kRoadWidth = 12.0f;
inline constexpr int kLanesPerRoad = 2;

// The reach the mission sites are laid out for. The nozzle rig (and the rescue
// basket on it) starts at the camera anchor and can rise up to kRigRise above
// it, sink to the absolute kRigFloor height and move sideways, along its own
// right, while staying within kRigSide of the anchor in world x and z. The
// basket rides kBasketReach ahead of the rig, so a cat is collected from a rig
// position whose forward distance to it is kBasketReach, give or take
// kBasketSlack. A thrown water ball carries 15 to 40 m; fires sit well inside.
inline constexpr float kRigRise = 9.0f;
inline constexpr float kRigFloor = 2.0f;
inline constexpr float kRigSide = 10.0f;
inline constexpr float kBasketReach = 6.2f;
inline constexpr float kBasketSlack = 0.6f;
inline constexpr float kFireNearest = 8.0f;
inline constexpr float kFireFarthest = 25.0f;

// The camera anchor stands on the parked engine's ladder, somewhere above the
// bay's marking, between these heights.
inline constexpr float kAnchorLowest = 4.0f;
inline constexpr float kAnchorHighest = 6.0f;

// The opening view: what the player sees through the nozzle camera at the
// hand-over, looking level along the anchor's forward. Narrower than the
// camera's real field of view, so that it holds on a narrow screen too and
// keeps clear of the controls along the bottom edge.
inline constexpr float kOpeningHalfAcrossDegrees = 30.0f;
inline constexpr float kOpeningHalfUpDegrees = 27.0f;
inline constexpr float kOpeningHalfDownDegrees = 20.0f;
// The nozzle looks level or up: a point below the anchor is only seen within
// this angle under the horizon, once the player has turned towards it.
inline constexpr float kLowestLookDegrees = 27.0f;

// An upright box: its centre, its size along its own axes (x across, y up,
// z along its heading) and its heading in degrees about the vertical (0 faces
// +z, 90 faces +x).
struct Box {
  Vec3 centre;
  Vec3 size;
  float yawDegrees = 0.0f;

  Quat rotation() const { return eulerDegrees(0.0f, yawDegrees, 0.0f); }
};

struct Ground {
  Vec3 centre;
  Vec2 size;  // x by z
  Color colour;
};

// A straight two-lane road by its centre line on the ground (x, z).
struct Road {
  std::string name;
  Vec2 from;
  Vec2 to;
  float width = kRoadWidth;
  int lanes = kLanesPerRoad;
};

// What a building looks like beyond its block: its colours, ledges and roof
// boxes come from the style's entry in the style table (building_styles.h).
enum class BuildingStyle : uint8_t { Plaster, Brick, Concrete, Offices, Tower, FuelShop, FireStation };

struct Building {
  Box box;  // standing on the ground: centre.y is half its height
  Color colour;
  BuildingStyle style = BuildingStyle::Plaster;
};

struct Park {
  std::string name;
  Box area;  // a thin lawn slab
};

enum class PropKind { Tree, LampPost, WindTurbine, Fountain };

// The kinds of tree in the parks: a broad round crown, a conifer's cone and a
// slim, tall poplar.
enum class TreeShape : uint8_t { Round, Cone, Tall };

// A decorative object. Wind turbines turn their rotor at spinDegreesPerSecond
// about their heading axis; the other props stand still.
struct Prop {
  PropKind kind;
  Vec3 position;  // foot of the prop
  float yawDegrees = 0.0f;
  float height = 0.0f;
  float spinDegreesPerSecond = 0.0f;
  TreeShape tree = TreeShape::Round;  // trees only
};

// Where the fire engine starts: in front of the fire-station garage, facing
// the road.
struct SpawnPoint {
  Vec3 position;
  float headingDegrees = 0.0f;
};

// A marked parking bay with its two sensors. The sensors are thin slabs
// across the bay's two ends, so a fire engine (about 2.5 m by 8 m) touches
// both only while it stands inside the marking.
struct ParkingBay {
  Vec3 centre;  // on the forecourt's top, where the marking lies
  float headingDegrees = 0.0f;
  Vec2 size;  // across, along
  Box rearSensor;
  Box frontSensor;
};

// The pose from which the nozzle camera works in a mission (the scene's
// GCamKonumlar entry): the rig starts here, looking level along the anchor's
// forward, which is turned towards the middle of the mission's objectives.
struct CameraAnchor {
  Vec3 position;
  Vec3 eulerDegrees;  // pitch, yaw, roll

  Quat rotation() const { return fc::eulerDegrees(eulerDegrees); }
};

struct Fire {
  std::string name;  // "Fire 3.1"
  Vec3 position;     // centre of the flames
  Vec3 size;         // across the wall it burns on, up, out from the wall
  float yawDegrees = 0.0f;  // facing away from that wall
  float outFromWall = 0.0f;  // how far the centre stands in front of the wall
};

// A cat waiting on a ledge high on a building face.
struct Cat {
  std::string name;  // "Cat 14.1"
  Vec3 position;     // where it sits: the middle of the ledge's top
  Box ledge;
};

struct MissionSite {
  int index = 0;
  std::string name;  // "Mission 3", or "Tutorial"
  Box lot;           // the open forecourt holding the bay, kept free of buildings
  ParkingBay bay;
  CameraAnchor anchor;  // above the bay
  std::vector<Fire> fires;
  std::vector<Cat> cats;
};

struct FuelStation {
  std::string name;
  Box lot;      // the forecourt
  Box trigger;  // the volume in which the tank fills, about 6 m by 10 m
  std::vector<Box> pumps;
  Box canopy;
  Box shop;  // the station's shop behind the pumps, also in buildings
};

struct CityLayout {
  Ground ground;
  std::vector<Road> roads;
  std::vector<Building> buildings;
  std::vector<Park> parks;
  std::vector<Prop> props;
  Building garage;  // the fire station the engine starts from, also in buildings
  Box garageApron;  // the concrete in front of its doors, level with the road
  // The raised pavement of each built-up block, a kerb's height above the
  // road, leaving out the forecourts (which lie level with the road).
  std::vector<Box> pavements;
  SpawnPoint spawn;
  std::vector<MissionSite> missions;  // entry m is mission m; 25 is the tutorial
  std::vector<FuelStation> fuelStations;
  std::vector<Vec3> routePoints;  // point n is mission n's bay centre
};

// The city, built on first use and never changed.
const CityLayout& cityLayout();

// The centre lines of the layout's roads, as the road graph reads them.
std::vector<nav::RoadLine> roadLines(const CityLayout& layout);

// The road graph of cityLayout(), built on first use.
const nav::RoadGraph& cityRoadGraph();

// The map of a layout as the navigation shows it: the roads, the buildings,
// parks and forecourts as areas, and the fuel stations.
NavigationMap navigationMap(const CityLayout& layout);

// The navigation map of cityLayout(), built on first use.
const NavigationMap& cityNavigationMap();

}  // namespace fc::city

// The city layout: the road grid, the blocks between the roads, and the lots
// that hold the mission sites, the fuel stations and the garage.
//
// Blocks are named by column (west to east, 0..9) and row (south to north,
// 0..9). A lot block keeps an open forecourt 12 m deep along one of its sides
// and one building behind it, whose face looks over the forecourt at the road.
// A mission's bay lies in that forecourt beside the road, its camera anchor
// rides above the bay, and its fires and cats are on that face: close enough
// for the nozzle rig, in plain view, and clear of every other building.
#include "scenes/city_layout.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace fc::city {

namespace {

enum class Side { North, South, East, West };

struct BlockRef {
  int column;
  int row;
};

// A spot on a lot's building face: metres along the face from the middle of
// the lot (positive to the right when looking at the face), and height.
struct FaceSpot {
  float along;
  float height;
};

struct SitePlan {
  BlockRef block;
  Side side;
  std::vector<FaceSpot> fires;
  std::vector<FaceSpot> cats;
};

struct LotPlan {
  BlockRef block;
  Side side;
};

// Lot geometry, in metres from the road edge (depth) and from the middle of
// the lot's side (along).
constexpr float kBlockSize = kBlockPitch - kRoadWidth;  // 48
constexpr float kSidewalk = 4.0f;
constexpr float kLotDepth = 12.0f;       // where the lot building's face stands
constexpr float kBayDepth = 5.0f;        // bay centre
constexpr Vec2 kBaySize{4.0f, 9.0f};     // across, along
// The sensors lie across the bay's two ends, 1.6 m deep inside the marking:
// an 8 m engine covers both while its centre stands within 1.1 m of the bay's
// centre along the bay and within 2.25 m across it, so a driver stopping
// inside the marking is never asked for more than a car park would.
constexpr float kSensorOffset = 3.7f;    // sensor centres from the bay centre
constexpr Vec3 kSensorSize{2.0f, 1.5f, 1.6f};
constexpr Vec3 kFireSize{2.0f, 2.0f, 1.0f};
constexpr float kFireOut = 0.6f;         // fire centre in front of the face
constexpr Vec3 kLedgeSize{1.2f, 0.3f, 1.6f};  // out from the face, up, along it
constexpr float kLotBuildingMinHeight = 14.0f;

// Which block and side each mission uses, and what burns or waits there. The
// counts match the mission table; platform missions hold the cats.
const std::vector<SitePlan>& sitePlans() {
  static const std::vector<SitePlan> plans = {
      {{3, 6}, Side::East, {{8, 2.5f}}, {}},                                              // 0
      {{6, 3}, Side::North, {}, {{0, 6}}},                                                // 1
      {{3, 3}, Side::South, {{-9, 3}, {10, 6}}, {}},                                      // 2
      {{6, 7}, Side::East, {{-7, 5}}, {}},                                                // 3
      {{2, 5}, Side::West, {{-10, 3}, {11, 4.5f}}, {{2, 7}}},                             // 4
      {{7, 4}, Side::North, {{-12, 2}, {0, 9}, {9, 4}}, {}},                              // 5
      {{4, 8}, Side::South, {{-8, 6}, {7, 2.5f}, {13, 7}}, {}},                           // 6
      {{5, 1}, Side::North, {{-12, 3}, {12, 6}}, {{-4, 5}, {5, 8.5f}}},                   // 7
      {{1, 7}, Side::East, {{9, 2}}, {{-3, 9}}},                                          // 8
      {{8, 6}, Side::South, {{-11, 7}, {6, 3}}, {}},                                      // 9
      {{2, 2}, Side::West, {{-13, 4}, {-6, 8}, {10, 2}}, {}},                             // 10
      {{7, 1}, Side::East, {}, {{4, 4.5f}}},                                              // 11
      {{0, 4}, Side::North, {{-13, 2}, {-8, 7}, {11, 5}}, {{0, 6.5f}}},                   // 12
      {{9, 3}, Side::West, {{-9, 2}, {8, 8}, {14, 3}}, {}},                               // 13
      {{3, 0}, Side::North, {}, {{-6, 10}}},                                              // 14
      {{6, 9}, Side::South, {{-13, 6}, {13, 2.5f}}, {{-5, 4}, {6, 7}}},                   // 15
      {{1, 9}, Side::East, {{-14, 5}, {-7, 2}, {9, 6.5f}}, {}},                           // 16
      {{8, 8}, Side::West, {{-12, 4}, {-6, 2}, {12, 7}}, {{3, 8}}},                       // 17
      {{0, 1}, Side::North, {{-10, 8}, {7, 5}, {12, 2}}, {}},                             // 18
      {{9, 0}, Side::North, {{-13, 2.5f}, {13, 8}}, {{-6, 6}, {6, 6}}},                   // 19
      {{4, 3}, Side::West, {{-11, 6}, {8, 2}, {13, 8.5f}}, {{-2, 5}}},                    // 20
      {{2, 8}, Side::North, {{-14, 2}, {-9, 6}, {0, 9}, {8, 3}, {13, 7}}, {}},            // 21
      {{9, 6}, Side::West,
       {{-14, 3}, {-10, 8}, {-7, 2}, {10, 2.5f}, {13, 6.5f}}, {{-4, 7}, {5, 5}}},         // 22
      {{0, 7}, Side::South, {{-12, 6}, {8, 2}, {12, 7.5f}}, {{0, 9}, {-6, 4.5f}}},        // 23
      {{7, 6}, Side::North, {{-13, 4}, {-7, 7}, {12, 2}}, {{7, 6}}},                      // 24
      {{4, 6}, Side::South, {{-8, 3}}, {}},                                               // 25, tutorial
  };
  return plans;
}

// The fire station, beside the tutorial's block.
constexpr LotPlan kGarageLot{{5, 6}, Side::South};

constexpr std::array<LotPlan, 5> kFuelStationLots = {{
    {{1, 4}, Side::East},
    {{8, 2}, Side::North},
    {{3, 8}, Side::West},
    {{6, 5}, Side::East},
    {{5, 0}, Side::South},
}};

constexpr std::array<BlockRef, 5> kParkBlocks = {{{0, 0}, {9, 9}, {2, 4}, {7, 2}, {8, 5}}};

// The central park covers these four blocks and the roads between them.
bool inCentralPark(BlockRef b) { return (b.column == 4 || b.column == 5) && (b.row == 4 || b.row == 5); }

constexpr std::array<Color, 8> kFacadeColours = {{
    {0.78f, 0.72f, 0.62f, 1},
    {0.60f, 0.62f, 0.66f, 1},
    {0.70f, 0.45f, 0.36f, 1},
    {0.86f, 0.84f, 0.78f, 1},
    {0.45f, 0.52f, 0.60f, 1},
    {0.82f, 0.70f, 0.46f, 1},
    {0.55f, 0.60f, 0.50f, 1},
    {0.66f, 0.58f, 0.70f, 1},
}};

// A fixed integer mix, so the same block always gets the same buildings.
uint32_t mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

uint32_t blockSeed(BlockRef b, uint32_t salt) {
  return mix(static_cast<uint32_t>(b.column * 31 + b.row) * 2654435761U + salt);
}

float roadLine(int i) { return -kCityHalfSize + kBlockPitch * static_cast<float>(i); }

// West and south edges of a block, where the sidewalk meets the road.
Vec2 blockMin(BlockRef b) {
  return {roadLine(b.column) + kRoadWidth / 2, roadLine(b.row) + kRoadWidth / 2};
}

// The frame of one side of a block: the middle of its road edge, the way into
// the block, and the way along the edge to the right of someone looking in.
struct SideFrame {
  Vec2 middle;
  Vec2 inward;
  Vec2 along;
  float inwardYaw;
};

SideFrame sideFrame(BlockRef b, Side side) {
  const Vec2 low = blockMin(b);
  const Vec2 high = low + Vec2{kBlockSize, kBlockSize};
  const Vec2 centre = (low + high) * 0.5f;
  switch (side) {
    case Side::North: return {{centre.x, high.y}, {0, -1}, {-1, 0}, 180.0f};
    case Side::South: return {{centre.x, low.y}, {0, 1}, {1, 0}, 0.0f};
    case Side::East: return {{high.x, centre.y}, {-1, 0}, {0, 1}, 270.0f};
    case Side::West: return {{low.x, centre.y}, {1, 0}, {0, -1}, 90.0f};
  }
  return {};
}

float normalisedYaw(float degrees) {
  while (degrees < 0.0f) degrees += 360.0f;
  while (degrees >= 360.0f) degrees -= 360.0f;
  return degrees;
}

// Heading along the road with the lot on the right, as a vehicle in the
// nearer lane drives past it.
float roadHeading(const SideFrame& f) { return normalisedYaw(f.inwardYaw - 90.0f); }

Vec3 framePoint(const SideFrame& f, float along, float depth, float height) {
  const Vec2 p = f.middle + f.along * along + f.inward * depth;
  return {p.x, height, p.y};
}

// A box lined up with the lot's road: `across` deep into the block, `length`
// along the road, centred at (along, depth, height).
Box frameBox(const SideFrame& f, float along, float depth, float height, float across, float tall, float length) {
  return {framePoint(f, along, depth, height), {across, tall, length}, roadHeading(f)};
}

// A world-aligned building standing on the ground, placed in the side's frame.
Box frameBuilding(const SideFrame& f, float along, float depth, float alongSize, float depthSize, float height) {
  const bool alongX = f.along.x != 0.0f;
  const Vec3 size = alongX ? Vec3{alongSize, height, depthSize} : Vec3{depthSize, height, alongSize};
  return {framePoint(f, along, depth, height / 2), size, 0.0f};
}

Box lotArea(const SideFrame& f) { return frameBox(f, 0, kLotDepth / 2, 0.05f, kLotDepth, 0.1f, kBlockSize); }

ParkingBay parkingBay(const SideFrame& f) {
  ParkingBay bay;
  bay.centre = framePoint(f, 0, kBayDepth, 0);
  bay.headingDegrees = roadHeading(f);
  bay.size = kBaySize;
  // The heading runs opposite to the frame's along axis.
  const float y = kSensorSize.y / 2;
  bay.rearSensor = frameBox(f, kSensorOffset, kBayDepth, y, kSensorSize.x, kSensorSize.y, kSensorSize.z);
  bay.frontSensor = frameBox(f, -kSensorOffset, kBayDepth, y, kSensorSize.x, kSensorSize.y, kSensorSize.z);
  return bay;
}

MissionSite missionSite(int index, const SitePlan& plan) {
  const SideFrame f = sideFrame(plan.block, plan.side);
  MissionSite site;
  site.index = index;
  site.name = index == 25 ? "Tutorial" : "Mission " + std::to_string(index);
  site.lot = lotArea(f);
  site.bay = parkingBay(f);
  site.anchor = {framePoint(f, 0, kBayDepth, kAnchorHeight), {0.0f, f.inwardYaw, 0.0f}};
  int n = 0;
  for (const FaceSpot& spot : plan.fires) {
    site.fires.push_back({"Fire " + std::to_string(index) + "." + std::to_string(++n),
                          framePoint(f, spot.along, kLotDepth - kFireOut, spot.height), kFireSize,
                          normalisedYaw(f.inwardYaw + 180.0f)});
  }
  n = 0;
  for (const FaceSpot& spot : plan.cats) {
    const float depth = kLotDepth - kLedgeSize.x / 2;
    Cat cat;
    cat.name = "Cat " + std::to_string(index) + "." + std::to_string(++n);
    cat.ledge = frameBox(f, spot.along, depth, spot.height, kLedgeSize.x, kLedgeSize.y, kLedgeSize.z);
    cat.position = framePoint(f, spot.along, depth, spot.height + kLedgeSize.y / 2);
    site.cats.push_back(cat);
  }
  return site;
}

// The building behind a lot: its face stands kLotDepth from the road, with a
// sidewalk's width left on the other three sides.
Building lotBuilding(const SideFrame& f, float height, Color colour) {
  const float depthSize = kBlockSize - kSidewalk - kLotDepth;
  const float alongSize = kBlockSize - 2 * kSidewalk;
  return {frameBuilding(f, 0, kLotDepth + depthSize / 2, alongSize, depthSize, height), colour};
}

FuelStation fuelStation(int number, const SideFrame& f) {
  FuelStation station;
  station.name = "Fuel Station " + std::to_string(number);
  station.lot = lotArea(f);
  station.trigger = frameBox(f, 0, kBayDepth, 2.0f, 6.0f, 4.0f, 10.0f);
  for (float along : {-3.0f, 3.0f}) station.pumps.push_back(frameBox(f, along, 9.6f, 0.9f, 1.0f, 1.8f, 1.4f));
  station.canopy = frameBox(f, 0, 6.5f, 5.5f, 10.0f, 0.5f, 16.0f);
  return station;
}

void addRoads(CityLayout& city) {
  // The middle avenue and street stop at the central park.
  const float parkEdge = kBlockPitch;
  for (int i = 0; i < kRoadsPerAxis; ++i) {
    const float c = roadLine(i);
    const std::string avenue = "Avenue " + std::to_string(i + 1);
    const std::string street = "Street " + std::to_string(i + 1);
    if (c == 0.0f) {
      city.roads.push_back({avenue + " South", {c, -kCityHalfSize}, {c, -parkEdge}});
      city.roads.push_back({avenue + " North", {c, parkEdge}, {c, kCityHalfSize}});
      city.roads.push_back({street + " West", {-kCityHalfSize, c}, {-parkEdge, c}});
      city.roads.push_back({street + " East", {parkEdge, c}, {kCityHalfSize, c}});
    } else {
      city.roads.push_back({avenue, {c, -kCityHalfSize}, {c, kCityHalfSize}});
      city.roads.push_back({street, {-kCityHalfSize, c}, {kCityHalfSize, c}});
    }
  }
}

void addBlockBuildings(CityLayout& city, BlockRef b) {
  const Vec2 low = blockMin(b);
  if (blockSeed(b, 7) % 5 == 0) {
    // One tower filling most of the block.
    const float height = 40.0f + static_cast<float>(blockSeed(b, 11) % 21);
    const float half = kBlockSize / 2;
    city.buildings.push_back({{{low.x + half, height / 2, low.y + half}, {32, height, 32}, 0.0f},
                              kFacadeColours[blockSeed(b, 13) % kFacadeColours.size()]});
    return;
  }
  // Four buildings with a sidewalk round the block and a passage between them.
  const float quarter = (kBlockSize - 3 * kSidewalk) / 2;  // 18
  for (int q = 0; q < 4; ++q) {
    const uint32_t seed = blockSeed(b, 100 + static_cast<uint32_t>(q));
    const float inset = static_cast<float>(seed % 3);
    const float width = quarter - inset;
    const float depth = quarter - static_cast<float>((seed >> 4) % 3);
    const float height = 8.0f + static_cast<float>((seed >> 8) % 33);
    const float x = low.x + kSidewalk + static_cast<float>(q % 2) * (quarter + kSidewalk) + quarter / 2;
    const float z = low.y + kSidewalk + static_cast<float>(q / 2) * (quarter + kSidewalk) + quarter / 2;
    city.buildings.push_back({{{x, height / 2, z}, {width, height, depth}, 0.0f},
                              kFacadeColours[(seed >> 16) % kFacadeColours.size()]});
  }
}

void addTrees(CityLayout& city, Vec2 low, float size, float pitch, float keepClearRadius) {
  const Vec2 centre = low + Vec2{size / 2, size / 2};
  for (float x = low.x + pitch / 2; x < low.x + size; x += pitch) {
    for (float z = low.y + pitch / 2; z < low.y + size; z += pitch) {
      if (std::abs(x - centre.x) < keepClearRadius && std::abs(z - centre.y) < keepClearRadius) continue;
      city.props.push_back({PropKind::Tree, {x, 0, z}, 0.0f, 6.0f, 0.0f});
    }
  }
}

void addParks(CityLayout& city) {
  for (size_t i = 0; i < kParkBlocks.size(); ++i) {
    const Vec2 low = blockMin(kParkBlocks[i]);
    const float half = kBlockSize / 2;
    city.parks.push_back({"Park " + std::to_string(i + 1),
                          {{low.x + half, 0.05f, low.y + half}, {kBlockSize, 0.1f, kBlockSize}, 0.0f}});
    addTrees(city, low, kBlockSize, 9.6f, 0.0f);
  }
  // The central park spans four blocks and the crossing between them.
  const float half = kBlockPitch - kRoadWidth / 2;
  city.parks.push_back({"Central Park", {{0, 0.05f, 0}, {2 * half, 0.1f, 2 * half}, 0.0f}});
  addTrees(city, {-half, -half}, 2 * half, 12.0f, 14.0f);
  city.props.push_back({PropKind::Fountain, {0, 0, 0}, 0.0f, 3.0f, 0.0f});
}

void addLampPosts(CityLayout& city, BlockRef b) {
  const Vec2 low = blockMin(b);
  constexpr float kIn = 1.5f;
  for (float x : {low.x + kIn, low.x + kBlockSize - kIn}) {
    for (float z : {low.y + kIn, low.y + kBlockSize - kIn}) {
      city.props.push_back({PropKind::LampPost, {x, 0, z}, 0.0f, 6.0f, 0.0f});
    }
  }
}

void addWindTurbines(CityLayout& city) {
  // A row on each of the east and west fields outside the city, facing in.
  constexpr float kOut = kCityHalfSize + 45.0f;
  for (float z : {-240.0f, -120.0f, 0.0f, 120.0f, 240.0f}) {
    city.props.push_back({PropKind::WindTurbine, {kOut, 0, z}, 270.0f, 35.0f, 36.0f});
    city.props.push_back({PropKind::WindTurbine, {-kOut, 0, z}, 90.0f, 35.0f, 30.0f});
  }
}

bool sameBlock(BlockRef a, BlockRef b) { return a.column == b.column && a.row == b.row; }

CityLayout buildCity() {
  CityLayout city;
  city.ground = {{0, 0, 0}, {2 * kCityHalfSize + 180, 2 * kCityHalfSize + 180}, {0.36f, 0.48f, 0.30f, 1}};
  addRoads(city);

  const auto& plans = sitePlans();
  for (size_t m = 0; m < plans.size(); ++m) {
    const SideFrame f = sideFrame(plans[m].block, plans[m].side);
    city.missions.push_back(missionSite(static_cast<int>(m), plans[m]));
    city.routePoints.push_back(city.missions.back().bay.centre);
    const uint32_t seed = blockSeed(plans[m].block, 3);
    city.buildings.push_back(lotBuilding(f, kLotBuildingMinHeight + static_cast<float>(seed % 12),
                                         kFacadeColours[(seed >> 8) % kFacadeColours.size()]));
  }
  for (size_t i = 0; i < kFuelStationLots.size(); ++i) {
    const SideFrame f = sideFrame(kFuelStationLots[i].block, kFuelStationLots[i].side);
    city.fuelStations.push_back(fuelStation(static_cast<int>(i + 1), f));
    // The station shop, small and set back behind the pumps.
    city.buildings.push_back({frameBuilding(f, 0, 26.0f, 24.0f, 20.0f, 6.0f), {0.92f, 0.92f, 0.90f, 1}});
  }
  {
    const SideFrame f = sideFrame(kGarageLot.block, kGarageLot.side);
    city.garage = {frameBuilding(f, 0, 27.0f, 32.0f, 26.0f, 10.0f), {0.75f, 0.12f, 0.10f, 1}};
    city.buildings.push_back(city.garage);
    const Vec3 spawn = framePoint(f, 0, 6.0f, 0.5f);
    city.spawn = {spawn, normalisedYaw(f.inwardYaw + 180.0f)};
  }

  const auto isLot = [&](BlockRef b) {
    if (sameBlock(b, kGarageLot.block)) return true;
    for (const SitePlan& plan : plans) {
      if (sameBlock(b, plan.block)) return true;
    }
    for (const LotPlan& lot : kFuelStationLots) {
      if (sameBlock(b, lot.block)) return true;
    }
    return false;
  };
  const auto isPark = [](BlockRef b) {
    for (BlockRef park : kParkBlocks) {
      if (sameBlock(b, park)) return true;
    }
    return false;
  };
  for (int column = 0; column < kRoadsPerAxis - 1; ++column) {
    for (int row = 0; row < kRoadsPerAxis - 1; ++row) {
      const BlockRef b{column, row};
      if (inCentralPark(b)) continue;
      addLampPosts(city, b);
      if (!isLot(b) && !isPark(b)) addBlockBuildings(city, b);
    }
  }
  addParks(city);
  addWindTurbines(city);
  return city;
}

}  // namespace

const CityLayout& cityLayout() {
  static const CityLayout city = buildCity();
  return city;
}

std::vector<nav::RoadLine> roadLines(const CityLayout& layout) {
  std::vector<nav::RoadLine> lines;
  lines.reserve(layout.roads.size());
  for (const Road& road : layout.roads) lines.push_back({road.from, road.to});
  return lines;
}

const nav::RoadGraph& cityRoadGraph() {
  static const nav::RoadGraph graph = [] {
    const std::vector<nav::RoadLine> lines = roadLines(cityLayout());
    return nav::RoadGraph::build(lines);
  }();
  return graph;
}

}  // namespace fc::city

// The city layout: the road grid, the blocks between the roads, and the lots
// that hold the mission sites, the fuel stations and the garage.
//
// Blocks are named by column (west to east, 0..9) and row (south to north,
// 0..9). A lot block keeps an open forecourt 12 m deep along one of its sides
// and one building behind it, whose face looks over the forecourt at the road.
// A mission's bay lies in that forecourt beside the road, its camera anchor
// rides above the bay, and its fires and cats are on that face: close enough
// for the nozzle rig, in plain view, and clear of every other building. The
// anchor is the spot on the parked engine's ladder from which the player, at
// the hand-over to the water phase, sees the most of the mission's objectives.
#include "scenes/city_layout.h"

#include "platform/surface_layers.h"
#include "scenes/building_styles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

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
// The forecourt is a paved slab level with the road; the bay's marking lies
// on its own layer just above it.
constexpr float kLotTop = layers::kRoadTop;
constexpr float kBayDepth = 5.0f;        // bay centre
constexpr Vec2 kBaySize{4.0f, 9.0f};     // across, along
// The sensors lie across the bay's two ends, 2.2 m deep inside the marking
// and 3 m wide: an 8 m engine covers both while its centre stands within
// 1.7 m of the bay's centre along the bay and about 2.7 m across it, turned
// up to some 20 degrees, so a driver who stops with the engine in the marking
// is never asked to shuffle a truck back and forth for the last metre.
constexpr float kSensorOffset = 3.4f;    // sensor centres from the bay centre
constexpr Vec3 kSensorSize{3.0f, 1.5f, 2.2f};
constexpr Vec3 kFireSize{2.0f, 2.0f, 1.0f};
constexpr float kFireOut = 0.6f;         // fire centre in front of the face
constexpr Vec3 kLedgeSize{1.2f, 0.3f, 1.6f};  // out from the face, up, along it
constexpr float kLotBuildingMinHeight = 14.0f;

// Which block and side each mission uses, and what burns or waits there. The
// counts match the mission table; platform missions hold the cats.
const std::vector<SitePlan>& sitePlans() {
  static const std::vector<SitePlan> plans = {
      {{3, 6}, Side::East, {{4, 3}}, {}},                                                 // 0
      {{6, 3}, Side::North, {}, {{0, 6}}},                                                // 1
      {{3, 3}, Side::South, {{-3, 3}, {3, 6}}, {}},                                       // 2
      {{6, 7}, Side::East, {{-2, 5}}, {}},                                                // 3
      {{2, 5}, Side::West, {{-6, 3}, {-4, 6.5f}}, {{1, 7}}},                              // 4
      {{7, 4}, Side::North, {{-4, 2.5f}, {0, 8}, {4, 4}}, {}},                            // 5
      {{4, 8}, Side::South, {{-4, 6}, {1, 2.5f}, {5, 7}}, {}},                            // 6
      {{5, 1}, Side::North, {{-7, 3}, {-5, 7}}, {{0, 5}, {2.6f, 8.5f}}},                  // 7
      {{1, 7}, Side::East, {{5, 2.5f}}, {{-1, 8}}},                                       // 8
      {{8, 6}, Side::South, {{-3, 7}, {3, 3}}, {}},                                       // 9
      {{2, 2}, Side::West, {{-5, 4}, {0, 8}, {4, 2.5f}}, {}},                             // 10
      {{7, 1}, Side::East, {}, {{2, 7}}},                                                 // 11
      {{0, 4}, Side::North, {{-8, 3}, {-6, 7}, {-4, 3.5f}}, {{1, 6.5f}}},                 // 12
      {{9, 3}, Side::West, {{-4, 2.5f}, {1, 8}, {5, 3}}, {}},                             // 13
      {{3, 0}, Side::North, {}, {{-2, 9}}},                                               // 14
      {{6, 9}, Side::South, {{5, 6}, {3, 2.5f}}, {{0, 8}, {-2.6f, 4.5f}}},                // 15
      {{1, 9}, Side::East, {{-5, 5}, {-1, 2.5f}, {4, 6.5f}}, {}},                         // 16
      {{8, 8}, Side::West, {{-7, 4}, {-5, 7.5f}, {-4, 2.5f}}, {{1, 8}}},                  // 17
      {{0, 1}, Side::North, {{-4, 7}, {1, 3}, {5, 6}}, {}},                               // 18
      {{9, 0}, Side::North, {{-7, 3}, {-5, 7.5f}}, {{0, 5}, {2.6f, 8}}},                  // 19
      {{4, 3}, Side::West, {{7, 6}, {6, 2.5f}, {4, 8}}, {{-1, 5}}},                       // 20
      {{2, 8}, Side::North, {{-5, 2.5f}, {-3, 7}, {0, 4}, {3, 8}, {6, 3}}, {}},           // 21
      {{9, 6}, Side::West,
       {{-10, 3}, {-9, 7.5f}, {-7, 5}, {-5, 2.5f}, {-4, 8}}, {{0, 5}, {2.6f, 8}}},        // 22
      {{0, 7}, Side::South, {{-8, 6}, {-6, 2.5f}, {-5, 8.5f}}, {{0, 8.5f}, {2.6f, 5}}},   // 23
      {{7, 6}, Side::North, {{7, 4}, {5, 7.5f}, {4, 2.5f}}, {{-1, 6}}},                   // 24
      {{4, 6}, Side::South, {{-3, 3}}, {}},                                               // 25, tutorial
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

// A building's look: its style and one of the style's wall colours.
Building styled(Box box, BuildingStyle style, uint32_t seed) {
  const auto& walls = styleEntry(style).walls;
  return {box, walls[seed % walls.size()], style};
}

// The styles of the blocks' smaller buildings, and of the lots' buildings,
// whose faces hold fires and cats and so stay free of ledges.
constexpr std::array<BuildingStyle, 4> kStreetStyles = {
    {BuildingStyle::Plaster, BuildingStyle::Brick, BuildingStyle::Concrete, BuildingStyle::Offices}};
constexpr std::array<BuildingStyle, 2> kLotStyles = {{BuildingStyle::Concrete, BuildingStyle::Offices}};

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

Box lotArea(const SideFrame& f) {
  return frameBox(f, 0, kLotDepth / 2, kLotTop / 2, kLotDepth, kLotTop, kBlockSize);
}

ParkingBay parkingBay(const SideFrame& f) {
  ParkingBay bay;
  bay.centre = framePoint(f, 0, kBayDepth, layers::kBayTop);
  bay.headingDegrees = roadHeading(f);
  bay.size = kBaySize;
  // The heading runs opposite to the frame's along axis.
  const float y = kSensorSize.y / 2;
  bay.rearSensor = frameBox(f, kSensorOffset, kBayDepth, y, kSensorSize.x, kSensorSize.y, kSensorSize.z);
  bay.frontSensor = frameBox(f, -kSensorOffset, kBayDepth, y, kSensorSize.x, kSensorSize.y, kSensorSize.z);
  return bay;
}

// ---- the camera anchor -----------------------------------------------------------

// Where the anchor may stand: over the bay's marking, half a metre in from its
// ends and a quarter from its sides, in steps along, across and up.
constexpr float kAnchorAlongReach = kBaySize.y / 2 - 0.5f;
constexpr float kAnchorAcrossReach = kBaySize.x / 2 - 0.25f;
constexpr float kAnchorStep = 0.25f;
constexpr float kAnchorHeightStep = 0.5f;
// Kept inside the rig's limits and the throw's range, so that a player who
// turns or moves a little too far still gets there.
constexpr float kReachMargin = 1.0f;
constexpr float kFireRangeMargin = 0.5f;
constexpr float kFireWidestTurnDegrees = 70.0f;
// A cat nearer than this to the basket's starting place (sideways or in
// height) would be collected before the player has done anything.
constexpr float kBasketStartClear = 1.6f;
// The basket takes whichever cat it meets. Between cats of one mission there
// is this much room sideways, beyond the basket's whole way from its start to
// the cat before, so that on the way to one cat it never picks up the next.
constexpr float kBasketPassClear = 2.2f;

// A point as a level pose facing `yawDegrees` sees it: metres ahead and to
// the right on the ground, and above.
struct Seen {
  float ahead;
  float right;
  float above;

  float ground() const { return std::hypot(ahead, right); }
  float acrossDegrees() const { return glm::degrees(std::atan2(std::abs(right), ahead)); }
  float upDegrees() const { return glm::degrees(std::atan2(above, std::max(ahead, 1e-3f))); }
};

Seen seenFrom(Vec3 from, float yawDegrees, Vec3 p) {
  const float yaw = glm::radians(yawDegrees);
  const Vec2 d{p.x - from.x, p.z - from.z};
  return {glm::dot(d, Vec2{std::sin(yaw), std::cos(yaw)}), glm::dot(d, Vec2{std::cos(yaw), -std::sin(yaw)}),
          p.y - from.y};
}

bool inOpeningView(const Seen& s) {
  return s.ahead > 0.0f && s.acrossDegrees() <= kOpeningHalfAcrossDegrees &&
         s.upDegrees() <= kOpeningHalfUpDegrees && s.upDegrees() >= -kOpeningHalfDownDegrees;
}

// The nozzle never looks below level, so what lies lower than the anchor must
// fall inside the view's lower half once the player has turned to it.
bool seenWhenTurnedTo(const Seen& s) {
  return -s.above <= s.ground() * std::tan(glm::radians(kLowestLookDegrees));
}

// Whether the water phase can be played from this pose: every fire within
// throw range and not behind the player's shoulder, every cat where the
// basket reaches it by moving the rig up, down and sideways, and none of them
// hidden below the view.
bool servesEveryObjective(const MissionSite& site, Vec3 from, float yawDegrees) {
  for (const Fire& fire : site.fires) {
    const float distance = glm::distance(from, fire.position);
    if (distance < kFireNearest + kFireRangeMargin || distance > kFireFarthest - kFireRangeMargin) return false;
    const Seen s = seenFrom(from, yawDegrees, fire.position);
    if (s.ahead < s.ground() * std::cos(glm::radians(kFireWidestTurnDegrees))) return false;
    if (!seenWhenTurnedTo(s)) return false;
  }
  const float yaw = glm::radians(yawDegrees);
  const float sideSpread = std::max(std::abs(std::cos(yaw)), std::abs(std::sin(yaw)));
  for (size_t i = 0; i < site.cats.size(); ++i) {
    const Cat& cat = site.cats[i];
    const Seen s = seenFrom(from, yawDegrees, cat.position);
    for (size_t j = 0; j < i; ++j) {
      // The basket's sideways travel to an earlier cat runs from 0 to its side.
      const float before = seenFrom(from, yawDegrees, site.cats[j].position).right;
      const float nearest = std::clamp(s.right, std::min(0.0f, before), std::max(0.0f, before));
      if (std::abs(s.right - nearest) < kBasketPassClear) return false;
    }
    // The rig moves only up and along its own right, so the cat's distance
    // ahead of it is the same from every rig position.
    if (std::abs(s.ahead - kBasketReach) > kBasketSlack) return false;
    if (std::abs(s.right) * sideSpread > kRigSide - kReachMargin) return false;
    if (s.above > kRigRise - kReachMargin || from.y + s.above < kRigFloor + kReachMargin) return false;
    if (std::abs(s.right) < kBasketStartClear && std::abs(s.above) < kBasketStartClear) return false;
    if (!seenWhenTurnedTo(s)) return false;
  }
  return true;
}

std::vector<Vec3> objectiveSpots(const MissionSite& site) {
  std::vector<Vec3> spots;
  for (const Fire& fire : site.fires) spots.push_back(fire.position);
  for (const Cat& cat : site.cats) spots.push_back(cat.position);
  return spots;
}

// How good the opening view from a pose is: above all how many objectives it
// shows; then how little the player has to turn for the farthest one, how
// near the middle of the picture they sit in height, and how far back the
// anchor stands (the more of the building is in the picture, the easier it is
// to see where things are).
float openingViewScore(const std::vector<Vec3>& spots, Vec3 from, float yawDegrees, float back) {
  int shown = 0;
  float widestTurn = 0.0f;
  float height = 0.0f;
  for (Vec3 p : spots) {
    const Seen s = seenFrom(from, yawDegrees, p);
    if (inOpeningView(s)) ++shown;
    widestTurn = std::max(widestTurn, s.acrossDegrees());
    height += std::abs(s.upDegrees());
  }
  return 100.0f * static_cast<float>(shown) - 0.5f * widestTurn - 0.3f * height / static_cast<float>(spots.size()) +
         back;
}

// Level yaw from `from` towards the middle of the objectives on the ground.
float yawTowards(const std::vector<Vec3>& spots, Vec3 from) {
  Vec2 middle{0.0f};
  for (Vec3 p : spots) middle += Vec2{p.x, p.z};
  middle /= static_cast<float>(spots.size());
  return normalisedYaw(glm::degrees(std::atan2(middle.x - from.x, middle.y - from.z)));
}

// The anchor for a site whose objectives are already placed: of all the spots
// on the ladder over the bay, facing the middle of the objectives, the one
// with the best opening view among those from which every objective can be
// dealt with. Without any such spot (a site plan the rig cannot serve) the
// anchor stays over the bay's centre facing the building, and the layout's
// checks report the objective that is out of reach.
CameraAnchor cameraAnchor(const SideFrame& f, const MissionSite& site) {
  CameraAnchor best{framePoint(f, 0, kBayDepth, kAnchorLowest), {0.0f, f.inwardYaw, 0.0f}};
  const std::vector<Vec3> spots = objectiveSpots(site);
  if (spots.empty()) return best;
  std::optional<float> bestScore;
  const int alongSteps = static_cast<int>(std::lround(kAnchorAlongReach / kAnchorStep));
  const int acrossSteps = static_cast<int>(std::lround(kAnchorAcrossReach / kAnchorStep));
  const int heightSteps = static_cast<int>(std::lround((kAnchorHighest - kAnchorLowest) / kAnchorHeightStep));
  for (int i = -alongSteps; i <= alongSteps; ++i) {
    for (int j = -acrossSteps; j <= acrossSteps; ++j) {
      for (int k = 0; k <= heightSteps; ++k) {
        const float across = static_cast<float>(j) * kAnchorStep;
        const Vec3 from = framePoint(f, static_cast<float>(i) * kAnchorStep, kBayDepth + across,
                                     kAnchorLowest + static_cast<float>(k) * kAnchorHeightStep);
        const float yaw = yawTowards(spots, from);
        if (!servesEveryObjective(site, from, yaw)) continue;
        const float score = openingViewScore(spots, from, yaw, -across);
        if (bestScore && score <= *bestScore) continue;
        bestScore = score;
        best = {from, {0.0f, yaw, 0.0f}};
      }
    }
  }
  return best;
}

MissionSite missionSite(int index, const SitePlan& plan) {
  const SideFrame f = sideFrame(plan.block, plan.side);
  MissionSite site;
  site.index = index;
  site.name = index == 25 ? "Tutorial" : "Mission " + std::to_string(index);
  site.lot = lotArea(f);
  site.bay = parkingBay(f);
  int n = 0;
  for (const FaceSpot& spot : plan.fires) {
    site.fires.push_back({"Fire " + std::to_string(index) + "." + std::to_string(++n),
                          framePoint(f, spot.along, kLotDepth - kFireOut, spot.height), kFireSize,
                          normalisedYaw(f.inwardYaw + 180.0f), kFireOut});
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
  site.anchor = cameraAnchor(f, site);
  return site;
}

// The building behind a lot: its face stands kLotDepth from the road, with a
// sidewalk's width left on the other three sides.
Building lotBuilding(const SideFrame& f, float height, uint32_t seed) {
  const float depthSize = kBlockSize - kSidewalk - kLotDepth;
  const float alongSize = kBlockSize - 2 * kSidewalk;
  return styled(frameBuilding(f, 0, kLotDepth + depthSize / 2, alongSize, depthSize, height),
                kLotStyles[(seed >> 4) % kLotStyles.size()], seed >> 8);
}

// The raised pavement of a lot's block: all of it behind the forecourt.
Box pavementBehind(const SideFrame& f) {
  const float depth = kBlockSize - kLotDepth;
  return frameBox(f, 0, kLotDepth + depth / 2, layers::kPavementTop / 2, depth, layers::kPavementTop, kBlockSize);
}

FuelStation fuelStation(int number, const SideFrame& f) {
  FuelStation station;
  station.name = "Fuel Station " + std::to_string(number);
  station.lot = lotArea(f);
  station.trigger = frameBox(f, 0, kBayDepth, 2.0f, 6.0f, 4.0f, 10.0f);
  for (float along : {-3.0f, 3.0f}) station.pumps.push_back(frameBox(f, along, 9.6f, 0.9f, 1.0f, 1.8f, 1.4f));
  station.canopy = frameBox(f, 0, 6.5f, 5.5f, 10.0f, 0.5f, 16.0f);
  // The shop, small and set back behind the pumps.
  station.shop = frameBuilding(f, 0, 26.0f, 24.0f, 20.0f, 6.0f);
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
    city.buildings.push_back(
        styled({{low.x + half, height / 2, low.y + half}, {32, height, 32}, 0.0f}, BuildingStyle::Tower, blockSeed(b, 13)));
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
    city.buildings.push_back(styled({{x, height / 2, z}, {width, height, depth}, 0.0f},
                                    kStreetStyles[(seed >> 12) % kStreetStyles.size()], seed >> 16));
  }
}

void addTrees(CityLayout& city, Vec2 low, float size, float pitch, float keepClearRadius) {
  const Vec2 centre = low + Vec2{size / 2, size / 2};
  for (float x = low.x + pitch / 2; x < low.x + size; x += pitch) {
    for (float z = low.y + pitch / 2; z < low.y + size; z += pitch) {
      if (std::abs(x - centre.x) < keepClearRadius && std::abs(z - centre.y) < keepClearRadius) continue;
      // A mix of kinds and a little of sizes, every crown within the room
      // the chase camera is laid out for (see the tree's drawing).
      const uint32_t seed = mix(static_cast<uint32_t>(static_cast<int>(x * 8.0f)) * 2654435761U ^
                                static_cast<uint32_t>(static_cast<int>(z * 8.0f)) * 40503U);
      const auto shape = static_cast<TreeShape>(seed % 3);
      const float height = 5.6f + static_cast<float>((seed >> 4) % 5) * 0.1f;
      city.props.push_back({PropKind::Tree, {x, 0, z}, 0.0f, height, 0.0f, shape});
    }
  }
}

void addParks(CityLayout& city) {
  for (size_t i = 0; i < kParkBlocks.size(); ++i) {
    const Vec2 low = blockMin(kParkBlocks[i]);
    const float half = kBlockSize / 2;
    city.parks.push_back({"Park " + std::to_string(i + 1),
                          {{low.x + half, layers::kPavementTop / 2, low.y + half},
                           {kBlockSize, layers::kPavementTop, kBlockSize},
                           0.0f}});
    addTrees(city, low, kBlockSize, 9.6f, 0.0f);
  }
  // The central park spans four blocks and the crossing between them.
  const float half = kBlockPitch - kRoadWidth / 2;
  city.parks.push_back(
      {"Central Park", {{0, layers::kPavementTop / 2, 0}, {2 * half, layers::kPavementTop, 2 * half}, 0.0f}});
  addTrees(city, {-half, -half}, 2 * half, 12.0f, 14.0f);
  city.props.push_back({PropKind::Fountain, {0, 0, 0}, 0.0f, 3.0f, 0.0f});
}

void addLampPosts(CityLayout& city, BlockRef b) {
  const Vec2 low = blockMin(b);
  constexpr float kIn = 1.5f;
  for (float x : {low.x + kIn, low.x + kBlockSize - kIn}) {
    // The lamp's arm reaches out over the road nearer in x.
    const float yaw = x < low.x + kBlockSize / 2 ? 270.0f : 90.0f;
    for (float z : {low.y + kIn, low.y + kBlockSize - kIn}) {
      city.props.push_back({PropKind::LampPost, {x, 0, z}, yaw, 6.0f, 0.0f});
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
    city.buildings.push_back(lotBuilding(f, kLotBuildingMinHeight + static_cast<float>(seed % 12), seed));
    city.pavements.push_back(pavementBehind(f));
  }
  for (size_t i = 0; i < kFuelStationLots.size(); ++i) {
    const SideFrame f = sideFrame(kFuelStationLots[i].block, kFuelStationLots[i].side);
    city.fuelStations.push_back(fuelStation(static_cast<int>(i + 1), f));
    city.buildings.push_back(styled(city.fuelStations.back().shop, BuildingStyle::FuelShop, 0));
    city.pavements.push_back(pavementBehind(f));
  }
  {
    const SideFrame f = sideFrame(kGarageLot.block, kGarageLot.side);
    city.garage = styled(frameBuilding(f, 0, 27.0f, 32.0f, 26.0f, 10.0f), BuildingStyle::FireStation, 0);
    city.buildings.push_back(city.garage);
    city.garageApron = lotArea(f);
    city.pavements.push_back(pavementBehind(f));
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
      if (!isLot(b) && !isPark(b)) {
        addBlockBuildings(city, b);
        const Vec2 low = blockMin(b);
        city.pavements.push_back({{low.x + kBlockSize / 2, layers::kPavementTop / 2, low.y + kBlockSize / 2},
                                  {kBlockSize, layers::kPavementTop, kBlockSize},
                                  0.0f});
      }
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

NavigationMap navigationMap(const CityLayout& layout) {
  NavigationMap map;
  for (const Road& road : layout.roads) map.roads.push_back({road.from, road.to, road.width});
  const auto area = [&](NavigationMap::AreaKind kind, const Box& box) {
    map.areas.push_back({kind, {box.centre.x, box.centre.z}, {box.size.x * 0.5f, box.size.z * 0.5f}, box.yawDegrees});
  };
  // Ground first, so that what stands on it is drawn over it.
  for (const Park& park : layout.parks) area(NavigationMap::AreaKind::Park, park.area);
  for (const MissionSite& site : layout.missions) area(NavigationMap::AreaKind::Lot, site.lot);
  for (const FuelStation& station : layout.fuelStations) area(NavigationMap::AreaKind::Lot, station.lot);
  for (const Building& building : layout.buildings) area(NavigationMap::AreaKind::Building, building.box);
  for (const FuelStation& station : layout.fuelStations)
    map.places.push_back({NavigationMap::PlaceKind::FuelStation, {station.trigger.centre.x, station.trigger.centre.z}});
  return map;
}

const NavigationMap& cityNavigationMap() {
  static const NavigationMap map = navigationMap(cityLayout());
  return map;
}

}  // namespace fc::city

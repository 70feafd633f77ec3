#include "scenes/station_dressing.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/surface_layers.h"

namespace fc::city {

namespace {

constexpr Color kDoorColour{0.86f, 0.86f, 0.84f, 1.0f};
constexpr Color kDoorFrame{0.97f, 0.97f, 0.95f, 1.0f};
constexpr Color kSignBoard{1.0f, 0.97f, 0.90f, 1.0f};
constexpr Color kSignBand{0.92f, 0.10f, 0.08f, 1.0f};
constexpr Color kBrand{0.10f, 0.66f, 0.30f, 1.0f};
constexpr Color kBrandBand{1.0f, 0.84f, 0.10f, 1.0f};
constexpr Color kIsland{0.74f, 0.73f, 0.70f, 1.0f};
constexpr Color kPostColour{0.70f, 0.72f, 0.74f, 1.0f};
constexpr Color kShopGlass{0.30f, 0.42f, 0.52f, 1.0f};

// A decal box this thick stands kFaceDecal off the face behind it.
constexpr float kDecalThickness = 0.04f;

Vec2 heading(float yawDegrees) {
  const float r = glm::radians(yawDegrees);
  return {std::sin(r), std::cos(r)};
}

// The frame of a forecourt: the middle of its road edge, the way into the
// block and the way along the road; boxes lined up with the road, sized
// depth (into the block) by height by length (along the road).
struct LotFrame {
  Vec2 edge;
  Vec2 inward;
  Vec2 along;
  float yaw;

  explicit LotFrame(const Box& lot)
      : inward(heading(lot.yawDegrees + 90.0f)), along(heading(lot.yawDegrees)), yaw(lot.yawDegrees) {
    edge = Vec2{lot.centre.x, lot.centre.z} - inward * (lot.size.x / 2);
  }

  Box box(float at, float depth, float y, float depthSize, float tall, float length) const {
    const Vec2 p = edge + along * at + inward * depth;
    return {{p.x, y, p.y}, {depthSize, tall, length}, yaw};
  }

  // How far from the road edge the face of `building` looking at the road stands.
  float faceDepth(const Box& building) const {
    const Vec2 c{building.centre.x, building.centre.z};
    const float half = std::abs(inward.x) > 0.5f ? building.size.x / 2 : building.size.z / 2;
    return glm::dot(c - edge, inward) - half;
  }
  float alongSize(const Box& building) const {
    return std::abs(along.x) > 0.5f ? building.size.x : building.size.z;
  }
  float alongOf(const Box& building) const { return glm::dot(Vec2{building.centre.x, building.centre.z} - edge, along); }
};

// The depth at which a decal `layer` deep (1 the first on the face) lies.
float decalDepth(float face, int layer) {
  return face - static_cast<float>(layer) * (layers::kFaceDecal + kDecalThickness) + kDecalThickness / 2;
}

}  // namespace

Building hoseTower(const CityLayout& city) {
  const LotFrame f(city.garageApron);
  const Box& g = city.garage.box;
  const float face = f.faceDepth(g);
  const float depth = std::abs(f.inward.x) > 0.5f ? g.size.x : g.size.z;
  const float size = 5.0f, height = 19.0f;
  const float at = f.alongOf(g) + f.alongSize(g) / 2 - size / 2 - 0.5f;
  const Box box = f.box(at, face + depth - size / 2 - 0.5f, height / 2, size, height, size);
  return {{box.centre, {size, height, size}, 0.0f}, city.garage.colour, BuildingStyle::FireStation};
}

void addFireStationDressing(const CityLayout& city, CityShapes& out) {
  const LotFrame f(city.garageApron);
  const Box& g = city.garage.box;
  const float face = f.faceDepth(g);
  const float middle = f.alongOf(g);
  // Three bays for the engines, each behind a roller door in a white frame.
  constexpr float kDoorWidth = 6.0f, kDoorHeight = 5.0f, kDoorPitch = 9.0f, kFrame = 0.35f;
  for (int d = -1; d <= 1; ++d) {
    const float at = middle + static_cast<float>(d) * kDoorPitch;
    out.push_back({"Door Frame", MeshShape::Box,
                   f.box(at, decalDepth(face, 1), (kDoorHeight + kFrame) / 2, kDecalThickness, kDoorHeight + kFrame,
                         kDoorWidth + 2 * kFrame),
                   kDoorFrame, Surface::Plain});
    out.push_back({"Door", MeshShape::Box,
                   f.box(at, decalDepth(face, 2), kDoorHeight / 2, kDecalThickness, kDoorHeight, kDoorWidth),
                   kDoorColour, Surface::Metal});
  }
  // The lit sign over the doors, with a red band across it.
  const float signY = kDoorHeight + 2.0f;
  out.push_back({"Station Sign", MeshShape::Box,
                 f.box(middle, decalDepth(face, 1), signY, kDecalThickness, 1.6f, 3 * kDoorPitch - 2.0f), kSignBoard,
                 Surface::Glow});
  out.push_back({"Station Sign Band", MeshShape::Box,
                 f.box(middle, decalDepth(face, 2), signY, kDecalThickness, 0.5f, 3 * kDoorPitch - 3.0f), kSignBand,
                 Surface::Glow});
}

void addFuelStationDressing(const FuelStation& station, CityShapes& out) {
  const LotFrame f(station.lot);
  // The pumps stand on a kerbed island a little longer than their row.
  float first = 1e9f, last = -1e9f, pumpDepth = 0.0f, pumpHalfDepth = 0.0f;
  for (const Box& pump : station.pumps) {
    const float at = f.alongOf(pump);
    first = std::min(first, at - pump.size.z / 2);
    last = std::max(last, at + pump.size.z / 2);
    pumpDepth = glm::dot(Vec2{pump.centre.x, pump.centre.z} - f.edge, f.inward);
    pumpHalfDepth = pump.size.x / 2;
    out.push_back({"Pump Display", MeshShape::Box,
                   f.box(at, decalDepth(pumpDepth - pumpHalfDepth, 1), pump.size.y * 0.7f, kDecalThickness, 0.5f,
                         pump.size.z * 0.6f),
                   kBrandBand, Surface::Glow});
  }
  const float islandLength = last - first + 4.0f;
  const float islandMiddle = (first + last) / 2;
  out.push_back({"Pump Island", MeshShape::Box,
                 f.box(islandMiddle, pumpDepth, layers::kPavementTop / 2, 2 * pumpHalfDepth + 0.8f,
                       layers::kPavementTop, islandLength),
                 kIsland, Surface::Pavement});

  // Posts from the island's ends up into the canopy, and a lit band round
  // the canopy's edge (four strips that only touch at the corners).
  const Box& c = station.canopy;
  const float canopyBottom = c.centre.y - c.size.y / 2, canopyTop = c.centre.y + c.size.y / 2;
  for (float end : {-1.0f, 1.0f}) {
    const float h = c.centre.y;
    out.push_back({"Canopy Post", MeshShape::Box,
                   f.box(islandMiddle + end * (islandLength / 2 - 0.6f), pumpDepth, h / 2, 0.35f, h, 0.35f),
                   kPostColour, Surface::Metal});
  }
  const float canopyDepth = glm::dot(Vec2{c.centre.x, c.centre.z} - f.edge, f.inward);
  const float canopyAlong = f.alongOf(c);
  constexpr float kBand = 0.1f;
  const float bandY = (canopyBottom - 0.1f + canopyTop + 0.05f) / 2;
  const float bandTall = canopyTop + 0.05f - (canopyBottom - 0.1f);
  for (float side : {-1.0f, 1.0f}) {
    out.push_back({"Canopy Fascia", MeshShape::Box,
                   f.box(canopyAlong, canopyDepth + side * (c.size.x + kBand) / 2, bandY, kBand, bandTall,
                         c.size.z + 2 * kBand),
                   kBrand, Surface::Glow});
    out.push_back({"Canopy Fascia", MeshShape::Box,
                   f.box(canopyAlong + side * (c.size.z + kBand) / 2, canopyDepth, bandY, c.size.x, bandTall, kBand),
                   kBrand, Surface::Glow});
  }

  // The sign on its post by the road, turned to the traffic on it, with a
  // yellow band on both faces.
  const float signAt = f.alongOf(station.lot) - station.lot.size.z / 2 + 4.0f;
  constexpr float kSignDepth = 2.0f, kBoardTall = 2.2f, kBoardWide = 2.6f, kBoardThick = 0.3f, kSignTop = 6.5f;
  out.push_back({"Fuel Sign Post", MeshShape::Box,
                 f.box(signAt, kSignDepth, (kSignTop - kBoardTall) / 2, 0.3f, kSignTop - kBoardTall, 0.3f), kPostColour,
                 Surface::Metal});
  const float boardY = kSignTop - kBoardTall / 2;
  out.push_back({"Fuel Sign", MeshShape::Box, f.box(signAt, kSignDepth, boardY, kBoardWide, kBoardTall, kBoardThick),
                 kBrand, Surface::Glow});
  for (float side : {-1.0f, 1.0f}) {
    out.push_back({"Fuel Sign Band", MeshShape::Box,
                   f.box(signAt + side * (kBoardThick / 2 + layers::kFaceDecal + kDecalThickness / 2), kSignDepth,
                         boardY + 0.3f, kBoardWide - 0.4f, 0.6f, kDecalThickness),
                   kBrandBand, Surface::Glow});
  }

  // The shop: a lit band along the top of its face and a shop window.
  const Box& shop = station.shop;
  const float face = f.faceDepth(shop);
  const float shopAlong = f.alongOf(shop), shopLength = f.alongSize(shop);
  const float shopTop = shop.centre.y + shop.size.y / 2;
  out.push_back({"Shop Band", MeshShape::Box,
                 f.box(shopAlong, decalDepth(face, 1), shopTop - 1.4f, kDecalThickness, 0.9f, shopLength - 2.0f),
                 kBrand, Surface::Glow});
  out.push_back({"Shop Window", MeshShape::Box,
                 f.box(shopAlong, decalDepth(face, 1), 1.5f, kDecalThickness, 2.4f, shopLength * 0.6f), kShopGlass,
                 Surface::Glass});
}

}  // namespace fc::city

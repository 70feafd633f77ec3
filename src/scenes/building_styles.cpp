#include "scenes/building_styles.h"

#include <algorithm>
#include <cstdint>

namespace fc::city {

namespace {

constexpr Color c(float r, float g, float b) { return {r, g, b, 1.0f}; }

// Indexed by BuildingStyle.
const std::array<BuildingStyleEntry, 7> kStyles = {{
    {"Plaster",
     {{c(0.88f, 0.80f, 0.66f), c(0.90f, 0.70f, 0.55f), c(0.92f, 0.86f, 0.62f), c(0.86f, 0.84f, 0.78f)}},
     c(0.46f, 0.44f, 0.43f), c(0.97f, 0.95f, 0.90f), 4.0f, 0.0f, 0, true},
    {"Brick",
     {{c(0.66f, 0.34f, 0.26f), c(0.58f, 0.30f, 0.24f), c(0.72f, 0.44f, 0.32f), c(0.55f, 0.38f, 0.32f)}},
     c(0.30f, 0.28f, 0.28f), c(0.90f, 0.86f, 0.78f), 4.0f, 9.0f, 1, false},
    {"Concrete",
     {{c(0.66f, 0.67f, 0.68f), c(0.58f, 0.60f, 0.62f), c(0.74f, 0.73f, 0.70f), c(0.62f, 0.64f, 0.60f)}},
     c(0.50f, 0.50f, 0.50f), c(0.82f, 0.82f, 0.80f), 0.0f, 0.0f, 1, true},
    {"Offices",
     {{c(0.45f, 0.56f, 0.66f), c(0.40f, 0.50f, 0.58f), c(0.55f, 0.62f, 0.68f), c(0.48f, 0.58f, 0.56f)}},
     c(0.35f, 0.37f, 0.40f), c(0.80f, 0.82f, 0.84f), 0.0f, 0.0f, 2, false},
    {"Tower",
     {{c(0.70f, 0.74f, 0.78f), c(0.55f, 0.62f, 0.70f), c(0.80f, 0.76f, 0.70f), c(0.62f, 0.66f, 0.62f)}},
     c(0.38f, 0.40f, 0.42f), c(0.88f, 0.88f, 0.86f), 5.0f, 14.0f, 1, true},
    {"Fuel shop",
     {{c(0.94f, 0.94f, 0.92f), c(0.94f, 0.94f, 0.92f), c(0.94f, 0.94f, 0.92f), c(0.94f, 0.94f, 0.92f)}},
     c(0.45f, 0.45f, 0.45f), c(0.10f, 0.62f, 0.30f), 0.0f, 0.0f, 0, false},
    {"Fire station",
     {{c(0.78f, 0.14f, 0.12f), c(0.78f, 0.14f, 0.12f), c(0.78f, 0.14f, 0.12f), c(0.78f, 0.14f, 0.12f)}},
     c(0.40f, 0.40f, 0.42f), c(0.96f, 0.96f, 0.94f), 0.0f, 0.0f, 0, false},
}};

constexpr Color kUnitColour{0.72f, 0.74f, 0.76f, 1.0f};
// At most this many ledges on one building: they are what a look from the
// street reads as floors, and each costs a box.
constexpr int kMaxLedges = 2;
// Ledges keep this far below the cornice.
constexpr float kLedgeTopClear = 3.0f;
constexpr float kLedgeHeight = 0.25f;
constexpr float kCorniceHeight = 0.35f;
// The cornice ends this far under the cap, so the two never share a face.
constexpr float kCorniceGap = 0.05f;
constexpr float kCapDepth = 0.5f;  // the cap reaches this far down the walls' top
// Roofs narrower than this carry nothing.
constexpr float kSmallestRoofForBoxes = 8.0f;

uint32_t mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// The same building always gets the same roof.
uint32_t seedOf(const Box& b) {
  return mix(static_cast<uint32_t>(static_cast<int>(b.centre.x * 4.0f)) * 73856093U ^
             static_cast<uint32_t>(static_cast<int>(b.centre.z * 4.0f)) * 19349663U);
}

Box around(const Box& b, float overhang, float bottom, float top) {
  return {{b.centre.x, (bottom + top) / 2, b.centre.z},
          {b.size.x + 2 * overhang, top - bottom, b.size.z + 2 * overhang},
          b.yawDegrees};
}

}  // namespace

const BuildingStyleEntry& styleEntry(BuildingStyle style) { return kStyles[static_cast<size_t>(style)]; }

bool hasLedges(BuildingStyle style) { return styleEntry(style).firstLedge > 0.0f; }

void addBuildingDetail(const Building& building, CityShapes& out) {
  const BuildingStyleEntry& style = styleEntry(building.style);
  const Box& b = building.box;
  const float top = b.centre.y + b.size.y / 2;

  // The cap over the walls' top hides it; the cornice under it stands out
  // further, so its light top shows as a line under the roof's edge.
  const float capBottom = top - kCapDepth;
  out.push_back({"Roof", MeshShape::Box, around(b, kCapOverhang, capBottom, top + kCapRise), style.roof,
                 Surface::Roof});
  out.push_back({"Cornice", MeshShape::Box,
                 around(b, kLedgeOverhang, capBottom - kCorniceGap - kCorniceHeight, capBottom - kCorniceGap),
                 style.trim, Surface::Plain});

  if (style.firstLedge > 0.0f) {
    int ledges = 0;
    for (float y = style.firstLedge; y < top - kLedgeTopClear && ledges < kMaxLedges; ++ledges) {
      out.push_back({"Ledge", MeshShape::Box, around(b, kLedgeOverhang, y - kLedgeHeight, y), style.trim,
                     Surface::Plain});
      if (style.ledgeEvery <= 0.0f) break;
      y += style.ledgeEvery;
    }
  }

  if (std::min(b.size.x, b.size.z) < kSmallestRoofForBoxes) return;
  // Each roof box in a quarter of its own, so no two of them meet. From the
  // street a roof is seen only from afar, as an outline: a box or two is
  // all it needs.
  const uint32_t seed = seedOf(b);
  const float roofY = top + kCapRise;
  const float qx = b.size.x / 4, qz = b.size.z / 4;
  const int first = static_cast<int>(seed % 4);
  int quarter = 0;
  const auto spot = [&](int q) {
    const int k = (first + q) % 4;
    const float sx = (k % 2 == 0) ? -1.0f : 1.0f;
    const float sz = (k / 2 == 0) ? -1.0f : 1.0f;
    return Vec2{b.centre.x + sx * qx, b.centre.z + sz * qz};
  };
  if (style.stairHouse) {
    const Vec2 p = spot(quarter++);
    const float h = 2.6f;
    out.push_back({"Stair House", MeshShape::Box, {{p.x, roofY + h / 2, p.y}, {3.0f, h, 3.6f}, b.yawDegrees},
                   building.colour, Surface::Plain});
  }
  for (int u = 0; u < style.roofUnits && quarter < 4; ++u) {
    const Vec2 p = spot(quarter++);
    const float h = 0.9f + 0.1f * static_cast<float>((seed >> (8 + u)) % 4);
    out.push_back({"Roof Unit", MeshShape::Box, {{p.x, roofY + h / 2, p.y}, {1.6f, h, 1.2f}, b.yawDegrees},
                   kUnitColour, Surface::Metal});
  }
}

}  // namespace fc::city

#pragma once
// The city's building styles in one table, and the drawn detail each style
// adds to a building's plain block: a cornice under a roof cap that overhangs
// the walls, ledges between floors, and boxes on the roof (air-conditioning
// units, a stair house). The block itself stays the building's collider and
// is drawn as a façade, whose windows the renderer shades; what shading
// cannot give (edges that stand out of the wall) is geometry here, a few
// boxes per building.
#include <array>
#include <string_view>

#include "scenes/city_layout.h"
#include "scenes/city_shape.h"

namespace fc::city {

struct BuildingStyleEntry {
  std::string_view name;
  std::array<Color, 4> walls;  // the layout picks one per building
  Color roof;                  // the roof cap and the roof boxes' tops
  Color trim;                  // cornice and ledges
  float firstLedge = 0.0f;     // height of the ledge over the ground floor; 0: none
  float ledgeEvery = 0.0f;     // metres between the ledges above it; 0: none
  int roofUnits = 0;           // air-conditioning boxes on the roof
  bool stairHouse = false;     // the box over the stairs on the roof
};

const BuildingStyleEntry& styleEntry(BuildingStyle style);

// Styles whose faces stay flat (no ledges), for the buildings whose faces
// hold fires and cats.
bool hasLedges(BuildingStyle style);

// How far the roof cap stands out of the walls, and how high above the
// walls' top its top lies.
inline constexpr float kCapOverhang = 0.15f;
inline constexpr float kCapRise = 0.3f;
// Ledges and the cornice stand this far out of the walls.
inline constexpr float kLedgeOverhang = 0.25f;

// The cornice, roof cap, ledges and roof boxes of `building`, appended to `out`.
void addBuildingDetail(const Building& building, CityShapes& out);

}  // namespace fc::city

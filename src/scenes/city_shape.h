#pragma once
// One drawn, static piece of the city as plain data: a shape, the box it
// fills, its colour and the kind of surface it is. The city's dressing
// (building trims, street paint, the stations' parts) is made of these, so
// it can be checked without an engine and instantiated in one place.
#include <string_view>
#include <vector>

#include "platform/effects.h"
#include "scenes/city_layout.h"

namespace fc::city {

// The height scale given to a Plane: not 0, which would leave it without a
// normal, and small, so that what measures shapes by their unit box (the
// chase camera's obstacles above knee height) sees it lying flat.
inline constexpr float kPlaneThickness = 0.01f;

struct CityShape {
  std::string_view name;
  MeshShape shape = MeshShape::Box;
  // A Plane lies in the box's ground plane at centre.y, size.x by size.z; its
  // size.y is kPlaneThickness.
  Box box;
  Color colour;
  Surface surface = Surface::Plain;
};

using CityShapes = std::vector<CityShape>;

}  // namespace fc::city

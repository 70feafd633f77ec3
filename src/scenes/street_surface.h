#pragma once
// The drawn surface of the streets, from the layout's road lines: asphalt
// cut at every junction into the stretches between them and one square per
// junction (so no two pieces of asphalt overlap), and the paint on it: a
// dashed centre line, an edge line along each side and a zebra crossing on
// every arm of a junction. All of it is flat planes at the road's and the
// markings' layer heights; the painted pieces never overlap one another.
#include <vector>

#include "scenes/city_layout.h"
#include "scenes/city_shape.h"

namespace fc::city {

// The crossing's stripes run along the road this long, starting this far
// from the junction's square.
inline constexpr float kCrossingLength = 3.0f;
inline constexpr float kCrossingGap = 0.5f;

// Where two or more roads meet, on the ground.
std::vector<Vec2> junctions(const std::vector<Road>& roads);

// The asphalt and the markings of every road, appended to `out`.
void addStreetSurface(const std::vector<Road>& roads, CityShapes& out);

}  // namespace fc::city

#pragma once
// Ground footprints and boxes of the city layout, for the tests' overlap,
// reach and line-of-sight checks.
#include <array>

#include "scenes/city_layout.h"

namespace fc::city::testing {

// A box's outline on the ground: its centre and its two half-axes.
struct Footprint {
  Vec2 centre;
  Vec2 halfAcross;
  Vec2 halfAlong;

  std::array<Vec2, 4> corners() const;
};

Footprint footprint(const Box& box);

// The two outlines share more than `margin` of ground (touching does not count).
bool overlaps(const Footprint& a, const Footprint& b, float margin = 0.01f);

// Whether `p` lies inside the box.
bool contains(const Box& box, Vec3 p);

// Lowest and highest world corner of a box (its bounds).
Vec3 boundsMin(const Box& box);
Vec3 boundsMax(const Box& box);

// Whether the segment from a to b passes through the box, taken axis-aligned.
bool segmentHits(const Box& box, Vec3 a, Vec3 b);

// Distance on the ground from p to the nearest centre line of any road.
float distanceToRoad(const CityLayout& city, Vec2 p);

}  // namespace fc::city::testing

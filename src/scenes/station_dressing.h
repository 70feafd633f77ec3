#pragma once
// What makes the fire station and the fuel stations recognisable from the
// street, as plain shapes added around their layout boxes: the station's big
// doors, its lit sign and its hose tower; a fuel station's pump island, the
// canopy's lit fascia and posts, the displays on the pumps, the sign on its
// post at the roadside and the shop's lit band and window. None of it has a
// collider, and none of it stands where a vehicle drives or fills up.
#include "scenes/city_layout.h"
#include "scenes/city_shape.h"

namespace fc::city {

void addFireStationDressing(const CityLayout& city, CityShapes& out);
void addFuelStationDressing(const FuelStation& station, CityShapes& out);

// The fire station's hose tower, a building of its own standing on the
// station's roof at a back corner.
Building hoseTower(const CityLayout& city);

}  // namespace fc::city

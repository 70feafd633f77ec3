#pragma once
// The navigation drawn over the mission: the guidance arrow that points from
// the camera's heading toward the next waypoint, and the remaining route
// fitted into the map panel. Pure geometry; layer_painter.h draws it.
#include <span>
#include <vector>

#include "frontend/camera.h"
#include "platform/math.h"

namespace fc::frontend {

// The arrow's turn in radians: 0 the waypoint is straight ahead of the
// camera's heading, positive clockwise on screen (the waypoint to the right),
// ±pi behind. Heights are ignored.
float guidanceArrowAngle(const Camera& camera, Vec3 waypoint);

// The route's points (x/z of the world) in the map rectangle, north (+z) up,
// one scale on both axes so the whole remaining route fits inside `margin`
// pixels of the edges. Empty with fewer than two points.
std::vector<Vec2> fitRouteToMap(std::span<const Vec3> route, Vec2 mapMin, Vec2 mapMax, float margin);

}  // namespace fc::frontend

#pragma once
// Whether a player sees something: a box is in view when part of it lies
// inside the camera's view pyramid and short of the fog, and its centre is
// in front of the camera. What is seen has a place in the picture (the
// centre's projection, kept inside the window) and a distance.
#include <optional>

#include "frontend/camera.h"
#include "frontend/static_cells.h"
#include "platform/math.h"

namespace fc::autoplay {

struct ScreenSpot {
  Vec2 pixel{0.0f};       // window pixels, y up, of the box's centre
  float distance = 0.0f;  // metres from the camera to the centre
};

// `window`: the picture's size in pixels.
std::optional<ScreenSpot> spotInView(const frontend::Camera& camera, Vec2 window, const frontend::Bounds& box);

// The box around a centre and a size along the world's axes.
frontend::Bounds boxAround(Vec3 centre, Vec3 size);

}  // namespace fc::autoplay

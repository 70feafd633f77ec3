#pragma once
// Small moving things that come up close to the camera (a thrown water ball
// flying past the nozzle) fade out instead of filling the view. Needs no
// graphics context.
#include "frontend/static_cells.h"

namespace fc::frontend {

// Within this of the camera a small thing is gone; from kNearFadeEnd on it is whole.
inline constexpr float kNearFadeStart = 0.5f;
inline constexpr float kNearFadeEnd = 2.0f;
// Things wider than this (a fire engine the camera stands next to) never fade.
inline constexpr float kNearFadeMaxSize = 1.5f;

// How opaque a shape is drawn: 1 whole, 0 not drawn. `distance` runs from the
// camera to the nearest point of the shape's box.
float nearFade(float distance);
// The same for a dynamic shape of `size` (its world extent) in `box`.
float nearFade(Vec3 eye, const Bounds& box, Vec3 size);

}  // namespace fc::frontend

#pragma once
// Where the sun's shadow map lies this frame: an orthographic box along the
// sun's rays around the ground the camera looks at nearest, its footprint
// moved only in whole texels of the map, so the shadows' edges stay put as
// the camera moves instead of crawling. Needs no graphics context.
#include "frontend/clip_space.h"

namespace fc::frontend {

struct ShadowFrustum {
  Mat4 viewProj{1.0f};   // world to the map's clip space (-1..1 on every axis)
  float texelSize = 0.0f;  // metres of ground one texel covers, across the sun's rays
  Vec3 focus{0.0f};      // the middle of the covered ground, before snapping
};

// `toSun`: unit vector towards the sun; `focus`: the middle of the ground to
// cover; `radius`: half the side of the square covered; `depth`: how far
// along the rays on either side of the focus casters and receivers may be.
ShadowFrustum fitShadowFrustum(Vec3 toSun, Vec3 focus, float radius, int mapSize, float depth = 150.0f);

// The ground a camera at `eye` looking along `forward` sees nearest: a point
// ahead of it on the ground, so the covered square holds the engine and what
// lies just ahead rather than what is behind the camera.
Vec3 shadowFocus(Vec3 eye, Vec3 forward, float radius);

}  // namespace fc::frontend

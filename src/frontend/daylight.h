#pragma once
// The light of the game's one time of day: where the sun stands, its colour,
// the sky's colours from horizon to zenith (the fog is the horizon's colour,
// so far things melt into the sky) and the ambient light the sky and the
// ground throw. The scene, the sky and the shadows all read it from here.
#include "platform/math.h"

namespace fc::frontend::daylight {

// A display (sRGB) colour in linear light, as the shaders light with it:
// squared, the shaders' own stand-in for the sRGB curve (see scene_shaders.h).
inline Vec3 linear(Vec3 display) { return display * display; }

// Towards the sun: high in the south-east, so walls facing two ways are lit
// and shadows fall short and readable.
inline Vec3 toSun() { return glm::normalize(Vec3{0.5f, 0.9f, -0.35f}); }

// Linear light.
inline constexpr Vec3 kSunColor{1.0f, 0.93f, 0.8f};
inline constexpr Vec3 kSkyAmbient{0.42f, 0.47f, 0.56f};
inline constexpr Vec3 kGroundAmbient{0.25f, 0.23f, 0.2f};

// Display colours.
inline constexpr Vec3 kHorizon{0.76f, 0.85f, 0.93f};
inline constexpr Vec3 kZenith{0.29f, 0.53f, 0.86f};
inline Vec3 fogColor() { return kHorizon; }

}  // namespace fc::frontend::daylight

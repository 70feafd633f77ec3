#pragma once
// The number a vertex carries to say how its pixels are shaded: the kind of
// surface (façade, road, paint…) and a small variant that tells one building
// from its neighbour (window style, glass tint). One float per vertex, so a
// cell of many buildings and roads stays one buffer and one draw call.
#include <cstddef>
#include <cstdint>

#include "platform/effects.h"
#include "platform/math.h"

namespace fc::frontend {

// Variants per kind: the shader picks a window style and a tint from it.
inline constexpr uint32_t kSurfaceVariants = 8;

// kind * kSurfaceVariants + variant, exact in a float.
float packSurface(Surface surface, uint32_t variant = 0);
Surface surfaceKind(float code);
uint32_t surfaceVariant(float code);

// Which of the scene's shader programs draws a kind. A software rasteriser
// runs every branch of a shader for every pixel, so each group gets a program
// of its own holding only its kinds' work, and a baked cell keeps its
// triangles sorted by group: one draw per group in view.
enum class ShadeGroup : uint8_t {
  Basic,   // plain, rubber, glow
  Facade,  // walls with windows
  Ground,  // roofs, roads, pavements, grass
  Shiny,   // paint, glass, metal: highlights and the sky's reflection
};
inline constexpr size_t kShadeGroups = 4;
ShadeGroup shadeGroup(Surface surface);

// A building's variant from where it stands: the same building keeps its
// look whenever its cell is built again; neighbours differ.
uint32_t surfaceVariantAt(Vec3 worldCentre);

}  // namespace fc::frontend

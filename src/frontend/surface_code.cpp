/*
 * Packs a surface kind and its variant into one float and unpacks them again, sorts kinds into
 * shade groups, and hashes a position into a variant.
 */
#include "frontend/surface_code.h"

#include <cmath>

namespace fc::frontend {

float packSurface(Surface surface, uint32_t variant) {
  // The variant wraps so it cannot spill into the next kind: kind 2 with variant 11 gives 2 * 8 +
  // 3 = 19.
  return static_cast<float>(static_cast<uint32_t>(surface) * kSurfaceVariants + variant % kSurfaceVariants);
}

Surface surfaceKind(float code) {
  // Rounding first absorbs small float errors: 18.999 becomes 19, and 19 / 8 is kind 2.
  return static_cast<Surface>(static_cast<uint32_t>(std::lround(code)) / kSurfaceVariants);
}

uint32_t surfaceVariant(float code) { return static_cast<uint32_t>(std::lround(code)) % kSurfaceVariants; }

ShadeGroup shadeGroup(Surface surface) {
  switch (surface) {
    case Surface::Facade:
      return ShadeGroup::Facade;
    case Surface::Roof:
    case Surface::Road:
    case Surface::Pavement:
    case Surface::Grass:
      return ShadeGroup::Ground;
    case Surface::Paint:
    case Surface::Glass:
    case Surface::Metal:
      return ShadeGroup::Shiny;
    case Surface::Plain:
    case Surface::Rubber:
    case Surface::Glow:
      break;
  }
  return ShadeGroup::Basic;
}

uint32_t surfaceVariantAt(Vec3 worldCentre) {
  // Whole metres, so a rebuild's rounding never changes a building's look.
  const auto x = static_cast<uint32_t>(static_cast<int32_t>(std::floor(worldCentre.x)));
  // Goes through a signed integer because converting a negative float straight to unsigned is
  // undefined.
  const auto z = static_cast<uint32_t>(static_cast<int32_t>(std::floor(worldCentre.z)));
  uint32_t h = x * 73856093u ^ z * 19349663u;
  // Folds high bits down, since the final remainder by 8 keeps only the lowest three.
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h % kSurfaceVariants;
}

}  // namespace fc::frontend

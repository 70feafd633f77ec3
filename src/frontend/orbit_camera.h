#pragma once
// The default camera when the game supplies none: a slow orbit around a
// point, looking down at it. Used by the demo and by scenes without cameras.
#include "frontend/camera.h"

namespace fc::frontend {

struct OrbitCamera {
  Vec3 target{0.0f};
  float distance = 40.0f;
  float heightDegrees = 30.0f;      // elevation above the horizon
  float degreesPerSecond = 10.0f;   // orbit speed
  float startYawDegrees = 0.0f;

  // The camera at `seconds` of game time.
  Camera at(double seconds) const;
  // A provider that orbits with the engine's clock.
  CameraProvider provider() const;
};

}  // namespace fc::frontend

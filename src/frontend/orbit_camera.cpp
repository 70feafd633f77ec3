/*
 * Circles a target at a steady rate, computing each pose from the engine's time alone.
 */
#include "frontend/orbit_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace fc::frontend {

Camera OrbitCamera::at(double seconds) const {
  const float yaw = startYawDegrees + degreesPerSecond * static_cast<float>(seconds);
  Camera c;
  // Standing behind the target along the yawed forward direction, tilted down.
  c.rotation = eulerDegrees(heightDegrees, yaw, 0.0f);
  c.position = target - (c.rotation * kForward) * distance;
  // Beyond distance 50 the far plane grows: 100 gives 2000.
  c.farPlane = std::max(1000.0f, distance * 20.0f);
  return c;
}

CameraProvider OrbitCamera::provider() const {
  // The lambda holds its own copy, so later changes to this object do not reach it.
  OrbitCamera copy = *this;
  return [copy](Engine& engine, const SceneSnapshot&, float) { return copy.at(engine.time().time); };
}

}  // namespace fc::frontend

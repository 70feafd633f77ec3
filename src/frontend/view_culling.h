#pragma once
// Which boxes the camera can see: the sides of its view pyramid, and the fog,
// beyond whose end everything is the clear colour and need not be drawn.
#include <array>

#include <glm/vec4.hpp>

#include "frontend/clip_space.h"
#include "frontend/static_cells.h"

namespace fc::frontend {

// Where the fog is complete for a camera: nothing beyond it can be seen.
inline float fogEnd(const Camera& camera) { return camera.farPlane * 0.95f; }
// Where the fog begins.
inline float fogStart(const Camera& camera) { return camera.farPlane * 0.35f; }

class ViewCulling {
 public:
  // `viewProj`: world to clip space; `fogEnd`: the distance at which the fog is complete.
  ViewCulling(const Mat4& viewProj, Vec3 cameraPosition, float fogEnd);

  // False only when the whole box is certainly out of sight.
  bool visible(const Bounds& box) const;
  // From the camera to the nearest point of the box; 0 inside it.
  float distanceTo(const Bounds& box) const;

 private:
  // Left, right, bottom, top and near sides; inside where dot(plane, (p, 1)) >= 0.
  std::array<glm::vec4, 5> planes_{};
  Vec3 eye_;
  float fogEnd_;
};

}  // namespace fc::frontend

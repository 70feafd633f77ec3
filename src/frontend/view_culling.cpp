#include "frontend/view_culling.h"

#include <glm/geometric.hpp>

namespace fc::frontend {

ViewCulling::ViewCulling(const Mat4& m, Vec3 cameraPosition, float fogEnd) : eye_(cameraPosition), fogEnd_(fogEnd) {
  // A clip-space point is inside while -w <= x, y, z and x, y <= w; each side
  // is the fourth row of the matrix plus or minus one of the others.
  const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2)};
}

bool ViewCulling::visible(const Bounds& box) const {
  for (const glm::vec4& p : planes_) {
    // The box's corner furthest along the plane's normal.
    const Vec3 corner{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                      p.z >= 0 ? box.max.z : box.min.z};
    if (p.x * corner.x + p.y * corner.y + p.z * corner.z + p.w < 0.0f) return false;
  }
  return distanceTo(box) <= fogEnd_;
}

float ViewCulling::distanceTo(const Bounds& box) const {
  return glm::length(glm::clamp(eye_, box.min, box.max) - eye_);
}

}  // namespace fc::frontend

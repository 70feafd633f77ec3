#include "frontend/world_labels.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "frontend/clip_space.h"

namespace fc::frontend {

void worldLabels(std::span<const TextItem> texts, const Camera& camera, Vec2 win, std::vector<WorldLabel>& out) {
  out.clear();
  const float aspect = win.x / std::max(1.0f, win.y);
  // Pixels per world unit at distance 1.
  const float focal = win.y * 0.5f / std::tan(glm::radians(camera.verticalFovDegrees) * 0.5f);
  for (const TextItem& text : texts) {
    const Vec3 world = text.position;
    // The text is printed on its object's front face (a plate's): from
    // behind the object it is not seen at all.
    if (glm::dot(text.forward, camera.position - world) <= 0.0f) continue;
    const ProjectedPoint p = projectPoint(camera, aspect, world);
    if (!p.inFront || std::abs(p.ndc.x) > 1.1f || std::abs(p.ndc.y) > 1.1f) continue;
    const float distance = glm::length(world - camera.position);
    const float pixels = text.fontSize * kWorldTextUnitsPerPoint * focal / std::max(0.01f, distance);
    if (pixels < kMinLabelPixels) continue;
    WorldLabel l;
    l.text = text.text;
    l.color = text.color;
    l.position = Vec2{(p.ndc.x * 0.5f + 0.5f) * win.x, (p.ndc.y * 0.5f + 0.5f) * win.y};
    l.pixelSize = std::min(pixels, 64.0f);
    l.depth = distance;
    out.push_back(l);
  }
  std::sort(out.begin(), out.end(), [](const WorldLabel& a, const WorldLabel& b) { return a.depth > b.depth; });
}

}  // namespace fc::frontend

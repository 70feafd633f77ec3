/*
 * Turns a box in the world into a place in the picture: culling settles whether part of it can be
 * seen, then its centre is projected and measured from the camera.
 */
#include "app/autoplay/in_view.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "frontend/clip_space.h"
#include "frontend/view_culling.h"

namespace fc::autoplay {

frontend::Bounds boxAround(Vec3 centre, Vec3 size) {
  // A negative size still gives a box whose min lies below its max.
  const Vec3 half = glm::abs(size) * 0.5f;
  return frontend::Bounds{centre - half, centre + half};
}

std::optional<ScreenSpot> spotInView(const frontend::Camera& camera, Vec2 window, const frontend::Bounds& box) {
  const float aspect = window.x / std::max(1.0f, window.y);
  const frontend::ViewCulling culling(frontend::viewProjection(camera, aspect), camera.position,
                                      frontend::fogEnd(camera));
  if (!culling.visible(box)) return std::nullopt;
  const Vec3 centre = (box.min + box.max) * 0.5f;
  const frontend::ProjectedPoint p = frontend::projectPoint(camera, aspect, centre);
  if (!p.inFront) return std::nullopt;
  ScreenSpot spot;
  // Part of a box can show while its centre is outside: an x of 1.3 is held at 1, the window's
  // right edge.
  const Vec2 ndc = glm::clamp(Vec2{p.ndc.x, p.ndc.y}, Vec2{-1.0f}, Vec2{1.0f});
  spot.pixel = (ndc * 0.5f + 0.5f) * window;
  spot.distance = glm::length(centre - camera.position);
  return spot;
}

}  // namespace fc::autoplay

// Minimap: the cell index of the static map and the frame around the vehicle.
#include "sdk/navigation/minimap.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "sdk/navigation/route_track.h"

namespace fc::nav {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;
// The index never grows past this many cells a side, whatever the map.
constexpr int kMostCells = 256;

// A segment whose ends coincide has no direction to project on, so it is measured as a point,
// which also avoids dividing by zero.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  if (lengthSquared <= 0.0f) return glm::distance(p, a);
  const float t = std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
  return glm::distance(p, a + ab * t);
}

}  // namespace

// Measures the box around the whole map, lays the grid over it, then files the index of each area,
// road and place in the cells it touches. A null map is replaced by an empty one, so map_ can be
// dereferenced everywhere else.
Minimap::Minimap(std::shared_ptr<const NavigationMap> map) : map_(std::move(map)) {
  if (!map_) map_ = std::make_shared<const NavigationMap>();
  const NavigationMap& m = *map_;
  Vec2 lo{0.0f}, hi{0.0f};
  bool any = false;
  const auto cover = [&](Vec2 p) {
    // The first point sets the box; starting from the zeros would stretch it to the world origin
    // for a map lying far away.
    lo = any ? glm::min(lo, p) : p;
    hi = any ? glm::max(hi, p) : p;
    any = true;
  };
  for (const auto& r : m.roads) {
    cover(r.from);
    cover(r.to);
  }
  for (const auto& a : m.areas)
    for (Vec2 c : areaCorners(a)) cover(c);
  for (const auto& p : m.places) cover(p.at);
  // A metre of margin on each side keeps the span at 2 m or more, even for an empty map. A map 100
  // m wide spans 102 m and gets ceil(102 / 60) = 2 columns.
  origin_ = lo - Vec2{1.0f};
  const Vec2 span = hi - lo + Vec2{2.0f};
  columns_ = std::clamp(static_cast<int>(std::ceil(span.x / kCellSize)), 1, kMostCells);
  rows_ = std::clamp(static_cast<int>(std::ceil(span.y / kCellSize)), 1, kMostCells);
  cells_.resize(static_cast<size_t>(columns_) * static_cast<size_t>(rows_));

  const auto each = [&](Vec2 a, Vec2 b, auto&& add) {
    int c0, r0, c1, r1;
    cellRange(glm::min(a, b), glm::max(a, b), c0, r0, c1, r1);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) add(cells_[static_cast<size_t>(r * columns_ + c)]);
  };
  for (uint32_t i = 0; i < m.areas.size(); ++i) {
    const auto corners = areaCorners(m.areas[i]);
    Vec2 a = corners[0], b = corners[0];
    for (Vec2 c : corners) {
      a = glm::min(a, c);
      b = glm::max(b, c);
    }
    each(a, b, [&](Cell& cell) { cell.areas.push_back(i); });
  }
  for (uint32_t i = 0; i < m.roads.size(); ++i) {
    const auto& road = m.roads[i];
    const Vec2 half{road.width * 0.5f};
    // The box covers the road's width, which the map's bounds leave out; what sticks out past the
    // grid is clamped into the border cells.
    each(glm::min(road.from, road.to) - half, glm::max(road.from, road.to) + half,
         [&](Cell& cell) { cell.roads.push_back(i); });
  }
  // A place is a single point and so lands in exactly one cell, which is why frame() needs no
  // marks for places.
  for (uint32_t i = 0; i < m.places.size(); ++i)
    each(m.places[i].at, m.places[i].at, [&](Cell& cell) { cell.places.push_back(i); });
  areaSeen_.assign(m.areas.size(), 0);
  roadSeen_.assign(m.roads.size(), 0);
}

// Clamping to the grid means a range wholly outside it still yields border cells, so callers can
// index without checks but must test the real distance themselves.
void Minimap::cellRange(Vec2 lo, Vec2 hi, int& c0, int& r0, int& c1, int& r1) const {
  const auto cell = [&](float v, float o, int n) {
    return std::clamp(static_cast<int>(std::floor((v - o) / kCellSize)), 0, n - 1);
  };
  c0 = cell(lo.x, origin_.x, columns_);
  c1 = cell(hi.x, origin_.x, columns_);
  r0 = cell(lo.y, origin_.y, rows_);
  r1 = cell(hi.y, origin_.y, rows_);
}

// Advances the stamp and writes the marks, so calls on one Minimap must not overlap.
void Minimap::frame(const MinimapView& view, std::span<const Vec3> route, std::optional<Vec3> destination,
                    MinimapFrame& out) {
  const NavigationMap& m = *map_;
  // Room for all of the map once, so that no later frame grows the storage.
  out.areas.clear();
  out.areas.reserve(m.areas.size());
  out.roads.clear();
  out.roads.reserve(m.roads.size());
  out.route.clear();
  out.route.reserve(route.size());
  out.icons.clear();
  out.icons.reserve(m.places.size() + 1);
  out.halfExtent = view.halfExtent;
  out.upHeading = view.orientation == MapOrientation::HeadingUp ? view.vehicleHeading : 0.0f;
  out.vehicleRadians = headingDifference(out.upHeading, view.vehicleHeading);

  // Zero is the value of a mark never set, so the stamp must skip it or unseen items would count
  // as already given out.
  if (++stamp_ == 0) {
    // Once in four billion frames: start the marks afresh.
    std::fill(areaSeen_.begin(), areaSeen_.end(), 0u);
    std::fill(roadSeen_.begin(), roadSeen_.end(), 0u);
    stamp_ = 1;
  }
  // World axes of the panel. At heading 0 up is +z and right is +x; at 90 degrees up is +x and
  // right is -z.
  const Vec2 up{std::sin(out.upHeading), std::cos(out.upHeading)};
  const Vec2 right{up.y, -up.x};
  const auto toMap = [&](Vec2 p) {
    const Vec2 d = p - view.centre;
    return Vec2{glm::dot(d, right), glm::dot(d, up)};
  };
  const auto inside = [&](Vec2 m, float margin) {
    return std::abs(m.x) <= view.halfExtent.x - margin && std::abs(m.y) <= view.halfExtent.y - margin;
  };

  // The panel turned any way fits in a circle of this radius.
  const float radius = glm::length(view.halfExtent);
  int c0, r0, c1, r1;
  cellRange(view.centre - Vec2{radius}, view.centre + Vec2{radius}, c0, r0, c1, r1);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      const Cell& cell = cells_[static_cast<size_t>(r * columns_ + c)];
      for (uint32_t i : cell.areas) {
        if (areaSeen_[i] == stamp_) continue;
        areaSeen_[i] = stamp_;
        const auto& a = m.areas[i];
        // Compares enclosing circles, so it may let through an area just outside the panel but
        // drops none that reaches into it.
        if (glm::distance(a.centre, view.centre) > radius + glm::length(a.halfSize)) continue;
        MinimapFrame::Area& shown = out.areas.emplace_back();
        shown.kind = a.kind;
        const auto corners = areaCorners(a);
        for (size_t k = 0; k < 4; ++k) shown.corners[k] = toMap(corners[k]);
      }
      for (uint32_t i : cell.roads) {
        if (roadSeen_[i] == stamp_) continue;
        roadSeen_[i] = stamp_;
        const auto& road = m.roads[i];
        if (distanceToSegment(view.centre, road.from, road.to) > radius + road.width * 0.5f) continue;
        out.roads.push_back({toMap(road.from), toMap(road.to), road.width});
      }
      for (uint32_t i : cell.places) {
        const Vec2 at = toMap(m.places[i].at);
        if (inside(at, 0.0f)) out.icons.push_back({MinimapFrame::IconKind::FuelStation, at, false});
      }
    }
  }
  for (const Vec3& p : route) out.route.push_back(toMap(Vec2{p.x, p.z}));
  if (destination) {
    Vec2 at = toMap(Vec2{destination->x, destination->z});
    // Tested against the inset edge, so a destination just inside the panel's border is pulled in
    // as well.
    const bool beyond = !inside(at, view.edgeInset);
    if (beyond) {
      // Along the line from the vehicle, to where it meets the inset edge.
      const Vec2 room = glm::max(view.halfExtent - Vec2{view.edgeInset}, Vec2{0.0f});
      // With a half extent of 140 by 110 and an inset of 10, room is 130 by 100. A destination at
      // (260, 50) gives kx 0.5 and ky 2, and is drawn at (130, 25). The huge factor stands in for
      // an axis with almost no offset, which then sets no limit.
      const float kx = std::abs(at.x) > 1e-4f ? room.x / std::abs(at.x) : 1e9f;
      const float ky = std::abs(at.y) > 1e-4f ? room.y / std::abs(at.y) : 1e9f;
      at *= std::min({kx, ky, 1.0f});
    }
    out.icons.push_back({MinimapFrame::IconKind::Destination, at, beyond});
  }
}

std::array<Vec2, 4> areaCorners(const NavigationMap::Area& a) {
  const float yaw = a.yawDegrees * kDegrees;
  const Vec2 along{std::sin(yaw), std::cos(yaw)};
  const Vec2 across{std::cos(yaw), -std::sin(yaw)};
  const Vec2 x = across * a.halfSize.x;
  const Vec2 y = along * a.halfSize.y;
  // The signs change one at a time, which keeps neighbouring corners adjacent round the outline.
  return {a.centre + x + y, a.centre - x + y, a.centre - x - y, a.centre + x - y};
}

Vec2 minimapHalfExtent(Vec2 panelSize, float metresToNearerEdge) {
  // The floor avoids dividing by zero for an empty panel. A 280 by 220 panel with 110 metres to
  // the nearer edge gives 140 by 110.
  const float nearer = std::max(1e-3f, std::min(panelSize.x, panelSize.y) * 0.5f);
  return panelSize * 0.5f * (metresToNearerEdge / nearer);
}

}  // namespace fc::nav

#pragma once
// The minimap: what the map panel shows around the vehicle, worked out in
// map coordinates so that the window paints it and a headless pilot reads the
// very same picture. The static map is indexed once in square cells when the
// scene loads; each frame only the cells around the vehicle are visited, and
// the frame's storage is reused, so a steady frame allocates nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/math.h"
#include "platform/navigation.h"

namespace fc::nav {

enum class MapOrientation {
  HeadingUp,  // the map turns with the vehicle: the way it faces is up
  NorthUp,    // world +z is up, the vehicle's arrow turns instead
};

// One frame of the minimap in map coordinates: metres from the vehicle, x to
// the right of the panel, y up it. Painted in this order: areas, roads, the
// route, the icons, the vehicle's arrow at the centre.
struct MinimapFrame {
  struct Area {
    NavigationMap::AreaKind kind = NavigationMap::AreaKind::Building;
    std::array<Vec2, 4> corners{};  // in order round the rectangle
  };
  struct Road {
    Vec2 from{0.0f};
    Vec2 to{0.0f};
    float width = 0.0f;
  };
  enum class IconKind { Destination, FuelStation };
  struct Icon {
    IconKind kind = IconKind::Destination;
    Vec2 at{0.0f};
    // Outside the panel: drawn at its edge, in the direction where it lies.
    bool atEdge = false;
  };

  // Metres from the centre to the panel's right and top edges.
  Vec2 halfExtent{0.0f};
  // The world heading (radians, 0 along +z, clockwise) that points up the map.
  float upHeading = 0.0f;
  // The vehicle's arrow, radians clockwise from up.
  float vehicleRadians = 0.0f;
  std::vector<Area> areas;
  std::vector<Road> roads;
  std::vector<Vec2> route;  // the route still ahead, from the vehicle
  std::vector<Icon> icons;
};

// Where the vehicle is and how the map around it is to be shown.
struct MinimapView {
  Vec2 centre{0.0f};          // the vehicle on the ground (world x, z)
  float vehicleHeading = 0.0f;  // radians, 0 along +z, clockwise
  MapOrientation orientation = MapOrientation::HeadingUp;
  Vec2 halfExtent{140.0f, 110.0f};  // metres from the centre to the panel's edges
  // Icons outside the panel are pinned this many metres inside its edge.
  float edgeInset = 10.0f;
};

class Minimap {
 public:
  static constexpr float kCellSize = 60.0f;

  explicit Minimap(std::shared_ptr<const NavigationMap> map);

  const NavigationMap& map() const { return *map_; }
  const std::shared_ptr<const NavigationMap>& shared() const { return map_; }

  // Fills `out` (reusing its storage, sized for the whole map on first use)
  // with what the panel shows for `view`:
  // every area and road that reaches into the panel, the remaining route (its
  // world points, as RouteView::remaining), the fuel stations in the panel and
  // the destination, pinned to the edge when it lies beyond.
  void frame(const MinimapView& view, std::span<const Vec3> route, std::optional<Vec3> destination,
             MinimapFrame& out);

 private:
  struct Cell {
    std::vector<uint32_t> areas;
    std::vector<uint32_t> roads;
    std::vector<uint32_t> places;
  };
  void cellRange(Vec2 lo, Vec2 hi, int& c0, int& r0, int& c1, int& r1) const;

  std::shared_ptr<const NavigationMap> map_;
  Vec2 origin_{0.0f};
  int columns_ = 0;
  int rows_ = 0;
  std::vector<Cell> cells_;
  // The frame each area and road was last given out in, so that one lying in
  // several cells is given out once.
  std::vector<uint32_t> areaSeen_;
  std::vector<uint32_t> roadSeen_;
  uint32_t stamp_ = 0;
};

// An area's corners on the ground, in order round its rectangle.
std::array<Vec2, 4> areaCorners(const NavigationMap::Area& area);

// The panel's extent in metres: `metresToNearerEdge` from the centre to the
// nearer pair of edges, one scale on both axes.
Vec2 minimapHalfExtent(Vec2 panelSize, float metresToNearerEdge);

}  // namespace fc::nav

#pragma once
// What the chase camera keeps clear of, taken from what the frame draws, so
// that a tree or a lamp post without a collider stops it as a wall does:
// every drawn shape whose top is above knee height (buildings, trees, lamp
// posts, signs, pumps, the shapes of a fire, other vehicles) and the space
// the particles of every emitter fill (flames, smoke, the fountain's spray),
// except what belongs to the vehicle the camera follows. The shapes that
// stand still are sorted into a grid when they change; the moving ones are
// few, and are tested one by one.
#include <cstdint>
#include <limits>
#include <vector>

#include "app/obstacle_grid.h"
#include "frontend/scene_snapshot.h"

namespace fc {
class GameObject;
}

namespace fc::app {

// Kerbs, road paint, lawns and the bay's marking lie below this; the camera
// never comes down to them, and need not test them.
inline constexpr float kKneeHeight = 0.5f;

class CameraObstacles {
 public:
  // Takes this frame's drawn scene; the shapes of `followed` and of its
  // children are left out. The standing shapes are indexed again only when
  // the scene's static set has changed.
  void update(const frontend::SceneSnapshot& scene, const GameObject* followed);

  // The share (0..1) of the way from `from` to `to` that a sphere of
  // `radius` travels before it touches something; 1 when nothing is in the way.
  float sweep(Vec3 from, Vec3 to, float radius) const;
  // True when nothing comes within `radius` of `point`; with `above`, only
  // what hangs higher than that counts (a crown or a canopy, not a wall).
  bool clearAround(Vec3 point, float radius, float above = -std::numeric_limits<float>::infinity()) const;

  size_t standingCount() const { return grid_.size(); }
  size_t movingCount() const { return moving_.size(); }
  // How often the standing shapes have been indexed.
  int indexBuilds() const { return builds_; }

 private:
  void indexStanding(const std::vector<frontend::MeshItem>& items);
  // Calls `visit(shape)` for the shapes whose boxes may meet the box from `low` to `high`.
  template <class Visit>
  void forEachNear(Vec3 low, Vec3 high, Visit&& visit) const;

  ObstacleGrid grid_;
  std::vector<Obstacle> moving_;
  std::vector<frontend::Bounds> movingBounds_;
  // Reused while indexing, so a new index only allocates when it grows.
  std::vector<Obstacle> standingScratch_;
  std::vector<frontend::Bounds> boundsScratch_;
  uint64_t signature_ = 0;
  bool indexed_ = false;
  int builds_ = 0;
};

}  // namespace fc::app

#pragma once
// What the chase camera keeps clear of, taken from what the frame draws, so
// that a tree or a lamp post without a collider stops it as a wall does:
// every drawn shape whose top is above knee height (buildings, trees, lamp
// posts, signs, pumps, the shapes of a fire, other vehicles) and the space
// the particles of every emitter fill (flames, smoke, the fountain's spray),
// except what belongs to the vehicle the camera follows. The shapes that
// stand still are sorted into a grid when they change; the moving ones are
// few, and are tested one by one.
#include <array>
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
  // `radius` travels before it touches something; 1 when nothing is in the
  // way. (What `from` lies inside cannot be helped and is ignored.) With
  // `fromAbove`, the way starts above the vehicle and the posts it stands in
  // do not count: the camera passes over a trunk as the vehicle passes
  // through it, and does not rise over a lamp post for its pole.
  float sweep(Vec3 from, Vec3 to, float radius, bool fromAbove = false) const;
  // True when nothing comes within `radius` of `point`; with `above`, only
  // what hangs higher than that counts (a crown or a canopy, not a wall).
  bool clearAround(Vec3 point, float radius, float above = -std::numeric_limits<float>::infinity()) const;
  // The same for the point above the vehicle, which the posts the vehicle
  // stands in go through: the point above a vehicle driving through a lamp
  // post is in the pole, which is no reason to rise over the lamp.
  bool clearAbove(Vec3 point, float radius, float above = -std::numeric_limits<float>::infinity()) const;
  // Takes this frame's body of the followed vehicle. The posts it stands in
  // (a trunk or a lamp post it drives through, having no collider) are seen
  // in it wherever the camera stands and are no reason to move: they do not
  // count against a line of sight or the point above the vehicle, until the
  // vehicle has left them (then they are in the way like any other). Until
  // the next update.
  void standsIn(const Obstacle& body);
  // True when a sphere of `radius` goes all the way from `from` to `to`
  // without touching a drawn shape: a line of sight, from a point on the
  // vehicle to the camera. Particles are seen through and do not count, nor
  // does what the vehicle stands in or `from` lies inside.
  bool clearLine(Vec3 from, Vec3 to, float radius) const;
  // How many posts the vehicle stands in this frame.
  size_t stoodInCount() const { return stoodInCount_; }

  size_t standingCount() const { return grid_.size(); }
  size_t movingCount() const { return moving_.size(); }
  // How often the standing shapes have been indexed.
  int indexBuilds() const { return builds_; }

 private:
  void indexStanding(const std::vector<frontend::MeshItem>& items);
  bool stoodIn(const Obstacle& shape) const;
  bool clear(Vec3 point, float radius, float above, bool countStoodIn) const;
  // Calls `visit(shape)` for the shapes whose boxes may meet the box from
  // `low` to `high`; with `particles`, for the emitters' spaces too.
  template <class Visit>
  void forEachNear(Vec3 low, Vec3 high, bool particles, Visit&& visit) const;

  ObstacleGrid grid_;
  // The moving shapes, then the spaces the emitters' particles fill.
  std::vector<Obstacle> moving_;
  std::vector<frontend::Bounds> movingBounds_;
  size_t movingShapes_ = 0;
  // This frame's shapes the vehicle stands in; a vehicle is in a few at most.
  std::array<const Obstacle*, 8> stoodIn_{};
  size_t stoodInCount_ = 0;
  // Reused while indexing, so a new index only allocates when it grows.
  std::vector<Obstacle> standingScratch_;
  std::vector<frontend::Bounds> boundsScratch_;
  uint64_t signature_ = 0;
  bool indexed_ = false;
  int builds_ = 0;
};

}  // namespace fc::app

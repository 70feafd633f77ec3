#pragma once
// What the renderer draws this frame, read from the scene: every active
// MeshRenderer (static ones apart, for batching), sprites lying on the ground,
// and the blob shadows of dynamic objects. Building it needs no graphics
// context, so tests can check what would be drawn.
#include <cstdint>
#include <vector>

#include "frontend/clip_space.h"
#include "platform/effects.h"

namespace fc {
class Engine;
}

namespace fc::frontend {

struct MeshItem {
  MeshShape shape = MeshShape::Box;
  Mat4 model{1.0f};  // local unit shape to world, size and offset included
  Color color;
  bool castShadows = true;
  Vec3 worldCenter{0.0f};
  Vec3 worldSize{1.0f};
};

struct SpriteItem {
  Mat4 model{1.0f};  // a unit plane (x/z) to world
  Color color;
};

struct SceneSnapshot {
  std::vector<MeshItem> staticMeshes;
  std::vector<MeshItem> dynamicMeshes;
  std::vector<SpriteItem> sprites;
  // Changes whenever the static set changes (objects, places, sizes, colours).
  uint64_t staticSignature = 0;
};

SceneSnapshot takeSnapshot(const Engine& engine);
// The same into `into`, whose lists keep their storage from frame to frame:
// a city's thousand-odd static shapes are not allocated anew each frame.
void takeSnapshot(const Engine& engine, SceneSnapshot& into);

}  // namespace fc::frontend

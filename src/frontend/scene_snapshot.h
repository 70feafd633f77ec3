#pragma once
// What the renderer draws this frame, read from the scene: every active
// MeshRenderer (static ones apart, for batching), sprites lying on the ground,
// parking bays' markings with their guides, the blob shadows of dynamic
// objects, the emitters whose particles it simulates and the texts printed
// on objects. One pass over the scene gathers it all. Building it needs
// no graphics context, so tests can check what would be drawn, and the
// chase camera keeps clear of the same shapes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "frontend/clip_space.h"
#include "platform/effects.h"
#include "platform/handle.h"

namespace fc {
class Engine;
}

namespace fc::frontend {

struct MeshItem {
  MeshShape shape = MeshShape::Box;
  Mat4 model{1.0f};  // local unit shape to world, size and offset included
  Color color;
  Surface surface = Surface::Plain;
  bool castShadows = true;
  Vec3 worldCenter{0.0f};
  Vec3 worldSize{1.0f};
  ObjectRef object;  // the object that draws it
};

struct SpriteItem {
  Mat4 model{1.0f};  // a unit plane (x/z) to world
  Color color;
};

// An emitting particle system: where its particles start, the way they leave
// and how fast, and how long each one lives; how many it sends a second, in
// what colour, and what they are. `strength` is how fiercely a fire burns
// (the intensity of a light on the emitter's object, 1 without one).
struct EmitterItem {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};
  float speed = 0.0f;
  float lifetime = 0.0f;
  ObjectRef object;
  float rate = 0.0f;
  Color color;
  ParticleLook look = ParticleLook::Plain;
  float drawSpeedScale = 1.0f;
  float strength = 1.0f;
  const void* system = nullptr;  // tells two emitters on one object apart; never read through
};

// A point light (a fire's glow, a beacon) where it is this frame.
struct LightItem {
  Vec3 position{0.0f};
  Color color;
  float range = 0.0f;
  float intensity = 0.0f;
  ObjectRef object;
};

// A parking bay's marking (a sprite with a BayGuide), drawn with its guides
// (bay_guides.h) instead of as a plain sprite.
struct BayGuideItem {
  Vec3 centre{0.0f};  // the marking's middle, on the surface it lies on
  // Unit vectors in the ground plane: across the bay, and along its forward.
  Vec3 across{1.0f, 0.0f, 0.0f};
  Vec3 along{0.0f, 0.0f, 1.0f};
  Vec2 size{1.0f};  // across, along
  Color color;      // the marking's colour this frame
  float columnHeight = 0.0f;
};

// A text printed on a 3D object rather than on the screen canvas (a Text
// component on an object without a RectTransform, such as a number plate),
// where its object is; world_labels.h makes labels of them. The text is
// the component's own, read in the frame the snapshot was taken.
struct TextItem {
  std::string_view text;
  Color color;
  float fontSize = 0.0f;
  Vec3 position{0.0f};
  Vec3 forward{0.0f, 0.0f, 1.0f};  // the face it is printed on
};

// What each class of component the snapshot meets is to it, remembered by
// the class's type_info. Comparing type_infos compares their names, and a
// frame's pass over the scene asks about thousands of components of a few
// dozen classes: once a class has been told, it is a pointer looked up.
class ComponentKinds {
 public:
  enum Kind : uint8_t { Other, Mesh, Sprite, Particles, Light, Text, CanvasRect };
  Kind of(const std::type_info& type);

 private:
  static Kind classify(const std::type_info& type);
  static constexpr size_t kSlots = 128;  // a power of two, well above the classes there are
  std::array<const std::type_info*, kSlots> types_{};
  std::array<Kind, kSlots> kinds_{};
};

struct SceneSnapshot {
  std::vector<MeshItem> staticMeshes;
  std::vector<MeshItem> dynamicMeshes;
  std::vector<SpriteItem> sprites;
  std::vector<EmitterItem> emitters;
  std::vector<BayGuideItem> bayGuides;
  std::vector<LightItem> lights;  // those switched on (intensity above 0)
  std::vector<TextItem> texts;
  // Changes whenever the static set changes (objects, places, sizes, colours).
  uint64_t staticSignature = 0;
  // Kept from frame to frame with the lists.
  ComponentKinds kinds;
};

SceneSnapshot takeSnapshot(const Engine& engine);
// The same into `into`, whose lists keep their storage from frame to frame:
// a city's thousand-odd static shapes are not allocated anew each frame.
void takeSnapshot(const Engine& engine, SceneSnapshot& into);

}  // namespace fc::frontend
